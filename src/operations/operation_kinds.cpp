// The operation kinds: their item texts and flags.
#include "operations/operation_kinds.h"

#include "operations/operation_flags.h"

namespace zebo {

// Each item text is both what the list shows and the key OperationFlagsFromText matches, so
// changing a text here changes both sides at once.
const char kInstallItem[] = "Installer les fichiers";
const char kInstallAfterBackupItem[] =
    "Installer les fichiers apr\xE8s la sauvegarde des anciens scrips";
const char kCopyItem[] = "Copier les fichiers dans un dossier";
const char kRemoveAdaptationsItem[] = "Retirer les adaptations des fichiers JSS";
const char kUninstallItem[] = "D\xE9sinstaller les scripts";

// The three fixed items always come first. The removal item is added at most once: the loop stops
// at the first adaptation file. The uninstall item comes last. For example, a package with two
// adaptation files and recorded true gives five items, with the removal fourth.
std::vector<std::string> OperationItems(const PackageState& package, bool recorded) {
  std::vector<std::string> items = {kInstallItem, kInstallAfterBackupItem, kCopyItem};
  for (const auto& file : package.files) {
    if (file.Flags & FileAdaptation) {
      items.emplace_back(kRemoveAdaptationsItem);
      break;
    }
  }
  if (recorded) items.emplace_back(kUninstallItem);
  return items;
}

int32_t OperationFlagsFromText(const std::string& text) {
  // The kind follows the text, never the position, in this order of comparison.
  if (text == kCopyItem) return OpCopy;
  if (text == kInstallItem) return OpInstall;
  // The install after backup item sets both bits, and RunOperationSteps reads OpBackup to pass it
  // to InstallFiles and to make the record keep copies.
  if (text == kInstallAfterBackupItem) return OpInstall | OpBackup;
  if (text == kRemoveAdaptationsItem) return OpRemoveAdaptations;
  if (text == kUninstallItem) return OpUninstall;
  return 0;
}

}  // namespace zebo
