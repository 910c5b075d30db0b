// The install and copy steps.
#include "operations/install_files.h"

#include "core/ensure_folders.h"
#include "operations/install_record.h"
#include "operations/progress.h"
#include "operations/texts.h"
#include "package/extraction.h"

namespace zebo {
namespace {

// Keeps the trailing backslash: "C:\J\x.jss" gives "C:\J\", and a path without a backslash gives
// "".
std::string FolderPart(const std::string& path) {
  const size_t last = path.rfind('\\');
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

bool RenameAfterWrite(const RunContext& ctx) {
  return (ctx.package.info.Flags & InfoRenameAfterWrite) != 0;
}

}  // namespace

bool InstallFiles(RunContext& ctx, int32_t backup) {
  OperationLog& log = ctx.core.log;
  Files& files = ctx.core.platform.files;
  log.StepLine("");
  log.StepLine(backup ? "* Installer les fichiers apr\xE8s la sauvegarde des anciens scrips"
                      : "* Installer les fichiers");
  bool result = true;
  const std::string destination = ctx.Target().DestinationPath;
  const std::string backupRoot = destination + "Bak\\" + ctx.package.info.ScriptName + "\\";
  const int count = progress::CountFiles(ctx);
  int rank = 0;
  for (const FileListItem& item : ctx.items) {
    const PackageFile* file = ctx.FileOf(item);
    if (!file || file->Group != ctx.group) continue;
    progress::ShowFile(ctx, progress::kInstall, ++rank, count, file->Name);
    const std::string firstLine = "- Fichier " + file->Name;
    std::string status;
    log.LogLine("- " + file->Name + " of Jaws " + ctx.GroupName());
    // A file with an unsafe name is never written, and it fails the step only when the user had it
    // checked.
    if (!IsSafeFileName(file->Name)) {
      log.StepLine(firstLine);
      log.StepLine(texts::kUnsafeName);
      if (item.checked) result = false;
      continue;
    }
    const std::string target = ctx.Resolve(file->TargetPath) + file->Name;
    // The backup is taken whether or not the item is checked, as long as the target exists; a
    // FileSize below 0 means the target is absent.
    if (backup && files.FileSize(target) >= 0) {
      const std::string backupPath =
          JoinFolder(backupRoot, ctx.RelativeFolder(file->TargetPath)) + file->Name;
      if (!EnsureFolders(files, backupPath)) {
        status = "! Le dossier de sauvegarde est inacc\xE9ssible\n";
      } else if (!files.CopyFile(target, backupPath, false)) {
        status =
            "! La sauvegarde a \xE9"
            "chou\xE9"
            "e\n";
      }
    }
    if (item.checked) {
      // BeforeFolders must run before EnsureFolders creates anything, so the record can note which
      // folders this run made.
      if (ctx.recorder) ctx.recorder->BeforeFolders(target);
      if (EnsureFolders(files, target)) {
        if (ctx.recorder) {
          // Before is called ahead of extraction so the record holds the hash of the file being
          // replaced, plus a copy of it when backup is set.
          ctx.recorder->Before(target, RecordKind::File, ctx.GroupName(), backup != 0);
          ctx.recorder->SetPackageName(target, file->Name, file->TargetPath);
        }
        const bool written =
            ExtractFile(ctx.core, ctx.package, target, false, RenameAfterWrite(ctx));
        // After runs even when extraction failed, so the record reflects what is now on disk.
        if (ctx.recorder) ctx.recorder->After(target);
        if (written) {
          status += " Install\xE9 avec succ\xE9s !";
        } else {
          status += "! Erreur durant l'installation fichier";
          result = false;
        }
      } else {
        status = texts::kFolderUnreachable + FolderPart(target);
        result = false;
      }
    } else {
      status = texts::kNotSelectedInstall;
    }
    // Both lines are written only after the work is done, so the status appears directly under its
    // file name in the log.
    log.StepLine(firstLine);
    log.StepLine(status);
  }
  return result;
}

// Extracts the group's checked files into a folder of their own, keeping each file's relative
// folder; nothing is recorded. Returns false when any checked file failed.
bool CopyFiles(RunContext& ctx) {
  OperationLog& log = ctx.core.log;
  Files& files = ctx.core.platform.files;
  bool result = true;
  const PackageInfo& info = ctx.package.info;
  // For application "App", version "2.0 " and group "2020", this gives the destination plus "App
  // Scripts 2.0 Jaws 2020\". No blank is inserted between the version and "Jaws".
  const std::string base = ctx.Target().DestinationPath + info.ApplicationName + " Scripts " +
                           info.ScriptVersion + "Jaws " + ctx.GroupName() + "\\";
  log.LogLine("* Copy file");
  log.LogLine("Base Folder " + base);
  log.StepLine("");
  log.StepLine("* Copier les fichiers dans un dossier");
  const int count = progress::CountFiles(ctx);
  int rank = 0;
  for (const FileListItem& item : ctx.items) {
    const PackageFile* file = ctx.FileOf(item);
    if (!file || file->Group != ctx.group) continue;
    progress::ShowFile(ctx, progress::kCopy, ++rank, count, file->Name);
    log.StepLine("- Fichier " + file->Name);
    // Unchecked files are skipped before the name check, so an unsafe name fails the step only
    // when its file is checked.
    if (!item.checked) {
      log.StepLine(texts::kNotSelectedCopy);
      continue;
    }
    if (!IsSafeFileName(file->Name)) {
      log.StepLine(texts::kUnsafeName);
      result = false;
      continue;
    }
    const std::string target = JoinFolder(base, ctx.RelativeFolder(file->TargetPath)) + file->Name;
    if (!EnsureFolders(files, target)) {
      log.StepLine(texts::kFolderUnreachable + FolderPart(target));
      result = false;
    } else if (ExtractFile(ctx.core, ctx.package, target, false, RenameAfterWrite(ctx))) {
      log.StepLine(" Copi\xE9 avec succ\xE9s !");
    } else {
      log.StepLine("! Erreur durant la copie du fichier");
      result = false;
    }
  }
  return result;
}

}  // namespace zebo
