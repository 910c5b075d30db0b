// The uninstall: the steps that give a JAWS settings folder back as it was before a script set
// was installed, following the set's installation record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "jaws/jaws_target.h"
#include "operations/install_record.h"
#include "operations/run_context.h"

namespace zebo {

// The data of a file-list item that names the record's entry `index` (negative, so that the
// routines that take item data for a PackageFile index see no file in it).
constexpr int32_t RecordItemData(size_t index) {
  return -2 - static_cast<int32_t>(index);
}
constexpr int32_t RecordEntryOfItem(int32_t data) {
  return -2 - data;
}

// The backup folder of a script set in a destination.
std::string RecordFolderOf(const std::string& destinationPath, const std::string& scriptName);

// Where the record waits, beside the settings, while the backup folder that held it is removed:
// a name no package file can take either.
std::string FinishingRecordOf(const std::string& destinationPath, const std::string& scriptName);

// True when a settings folder of a discovered JAWS (user or shared, any language) holds a record
// of the script set.
bool InstallRecordExists(Files& files, const DestinationList& destinations,
                         const std::string& scriptName);

// The entries the uninstall file list shows for a group: the files the package installed.
std::vector<size_t> ListedRecordEntries(const InstallRecord& record, const std::string& group);

// The links of the uninstall chain, each true on success. Every file keeps its own lines in the
// step list; the record is rewritten after each file that went back.
class Uninstaller {
 public:
  explicit Uninstaller(RunContext& ctx);
  [[nodiscard]] bool Load();
  [[nodiscard]] bool RemoveAdaptations();
  [[nodiscard]] bool PutFilesBack();
  [[nodiscard]] bool CompilePutBack();
  [[nodiscard]] bool RemoveAliases();
  [[nodiscard]] bool Finish();

 private:
  enum class State { Back, Installed, Changed, Unreadable };
  State StateOf(const RecordEntry& entry);
  bool Restore(const RecordEntry& entry);
  bool Commit();
  void Drop(const std::string& path);
  bool Selected(const RecordEntry& entry) const;
  bool Cleanup();
  bool RemoveCreatedFolders();
  bool RemoveBackupFolders();

  RunContext& ctx_;
  std::string destination_;
  std::string folder_;  // the backup folder, where the record lies
  InstallRecord record_;
  std::vector<std::string> selected_;  // lower-case paths of the checked files
  std::vector<std::string> putBack_;   // sources given back from a copy
  bool finishing_ = false;             // the record lies beside the settings: only folders remain
};

}  // namespace zebo
