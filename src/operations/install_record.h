// The installation record: what the install runs of one script set changed in a JAWS settings
// folder and what stood there before, kept in the set's backup folder so that an uninstall can
// give the folder back as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/core.h"

namespace zebo {

// The record's name inside the backup folder, and the start of the names of the copies it keeps.
// The install step refuses package file names holding "..", so no package file can take them.
inline constexpr char kRecordName[] = "ZeBo..Installation.txt";
inline constexpr char kRecordCopyPrefix[] = "ZeBo..Avant.";

enum class RecordKind { File, Compiled, Adapted, Aliases };
enum class BeforeKind { Absent, Copy, NoCopy };

// One file that an install run wrote.
struct RecordEntry {
  std::string path;  // full path
  RecordKind kind = RecordKind::File;
  std::string group;   // the script group of the run that wrote it (files and compiled files)
  std::string name;    // a package file's Name and TargetPath, for the file list
  std::string target;  //
  std::string source;  // the compiled source a compiled file belongs to
  BeforeKind before = BeforeKind::Absent;
  std::string copy;           // the copy of the file as it was, in the backup folder (Copy)
  std::string beforeHash;     // SHA-256 of the file as it was (Copy, NoCopy)
  std::string installedHash;  // SHA-256 of what ZeBo wrote last; empty when its write left none
};

struct RecordTag {
  std::string source;  // the adapted script source
  std::string tag;
};

struct InstallRecord {
  std::string scriptName;
  bool bakFolderExisted = false;     // "Bak\" of the destination, before the first installation
  bool backupFolderExisted = false;  // "Bak\<ScriptName>\", before the first installation
  int32_t nextCopy = 1;
  std::vector<std::string> aliases;
  std::vector<RecordTag> tags;
  std::vector<std::string> folders;  // folders the installations created, each ending with "\"
  std::vector<RecordEntry> entries;

  RecordEntry* Find(const std::string& path);
  bool Empty() const {
    return entries.empty() && tags.empty() && aliases.empty() && folders.empty();
  }
};

// The record as text, and back. Parse returns false on a text that is no record.
std::string FormatRecord(const InstallRecord& record);
[[nodiscard]] bool ParseRecord(const std::string& text, InstallRecord& record);

// The record of a backup folder. Load is false when there is none or it cannot be read; Save
// writes it through a temporary file and one replacing rename.
[[nodiscard]] bool LoadRecord(Files& files, const std::string& backupFolder, InstallRecord& record);
[[nodiscard]] bool SaveRecord(Files& files, const std::string& backupFolder,
                              const InstallRecord& record);

// The compiled file the JAWS compiler writes beside a source: its extension becomes ".jsb".
std::string CompiledFileOf(const std::string& source);

// The 64 hexadecimal digits of a file's SHA-256; empty when there is no such file.
std::string FileHash(Files& files, const std::string& path);

// Keeps the record while an install run writes: notes the state before ZeBo's first write of
// each path (keeping a copy when asked) and the digest of what ZeBo wrote.
class InstallRecorder {
 public:
  InstallRecorder(Core& core, std::string destination, std::string scriptName);
  // Before ZeBo writes `path`. Only the first installation's "before" counts: a path the record
  // already holds keeps it.
  void Before(const std::string& path, RecordKind kind, const std::string& group, bool keepCopy);
  void After(const std::string& path);
  // Before ZeBo creates the folders on the way to `path`: notes those that do not exist yet.
  void BeforeFolders(const std::string& path);
  void SetPackageName(const std::string& path, const std::string& name, const std::string& target);
  void SetSource(const std::string& compiled, const std::string& source);
  void AddTag(const std::string& source, const std::string& tag);
  void AddAliases(const std::string& aliasText);
  // Writes the record; false (with a step line) when it could not be written.
  [[nodiscard]] bool Save();

 private:
  Core& core_;
  std::string backupFolder_;
  InstallRecord record_;
};

}  // namespace zebo
