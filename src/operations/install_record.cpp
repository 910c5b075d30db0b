// The installation record: its text form, its file and its keeping during an install run.
#include "operations/install_record.h"

#include <cstdlib>
#include <string_view>

#include "core/cp1252.h"
#include "core/dates.h"
#include "core/ensure_folders.h"
#include "core/sha256.h"
#include "operations/texts.h"

namespace zebo {
namespace {

// ParseRecord requires this exact text as the first line; any other first line makes the whole
// record unreadable.
constexpr char kFirstLine[] = "ZeBo installation record";

// The last return covers a value outside the four enumerators, which is then written as "file".
const char* KindText(RecordKind kind) {
  switch (kind) {
    case RecordKind::File:
      return "file";
    case RecordKind::Compiled:
      return "compiled";
    case RecordKind::Adapted:
      return "adapted";
    case RecordKind::Aliases:
      return "aliases";
  }
  return "file";
}

// Reverses KindText by trying each enumerator in turn, so writing and reading always use the same
// words.
bool KindFromText(std::string_view text, RecordKind& kind) {
  for (RecordKind k :
       {RecordKind::File, RecordKind::Compiled, RecordKind::Adapted, RecordKind::Aliases}) {
    if (text == KindText(k)) {
      kind = k;
      return true;
    }
  }
  return false;
}

// Accepts only exactly 64 lowercase hex digits, the length of a SHA-256 digest in hex; uppercase
// letters are rejected.
bool IsHash(std::string_view text) {
  if (text.size() != 64) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

// A linear search that compares paths without regard to letter case, so "C:\A.jss" and "c:\a.JSS"
// are one entry. Returns the first match, or nullptr.
RecordEntry* InstallRecord::Find(const std::string& path) {
  const std::string key = LowerCase(path);
  for (RecordEntry& entry : entries) {
    if (LowerCase(entry.path) == key) return &entry;
  }
  return nullptr;
}

// One "key=value" line per fact; a "File=" line opens the facts of one file. Paths are whole and
// never hold "|", which separates the source and the tag of a "Tag=" line.
std::string FormatRecord(const InstallRecord& record) {
  std::string text = std::string(kFirstLine) + "\r\n";
  auto line = [&text](const std::string& key, const std::string& value) {
    text += key + "=" + value + "\r\n";
  };
  line("Scripts", record.scriptName);
  // ParseRecord treats any value other than "existed" as created.
  line("BakFolder", record.bakFolderExisted ? "existed" : "created");
  line("BackupFolder", record.backupFolderExisted ? "existed" : "created");
  line("NextCopy", Decimal(record.nextCopy));
  for (const std::string& alias : record.aliases) line("Alias", alias);
  for (const RecordTag& tag : record.tags) line("Tag", tag.source + "|" + tag.tag);
  for (const std::string& folder : record.folders) line("Folder", folder);
  for (const RecordEntry& entry : record.entries) {
    // A blank line separates the facts of each file. ParseRecord skips blank lines, so the
    // separation matters only to a human reader.
    text += "\r\n";
    line("File", entry.path);
    line("Kind", KindText(entry.kind));
    if (!entry.group.empty()) line("Group", entry.group);
    if (!entry.name.empty()) line("Name", entry.name);
    if (!entry.target.empty()) line("Target", entry.target);
    if (!entry.source.empty()) line("Source", entry.source);
    switch (entry.before) {
      case BeforeKind::Absent:
        line("Before", "absent");
        break;
      case BeforeKind::Copy:
        // BeforeSha256 is written only when the file existed before, and ParseRecord requires it
        // in exactly that case.
        line("Before", "copy " + entry.copy);
        line("BeforeSha256", entry.beforeHash);
        break;
      case BeforeKind::NoCopy:
        line("Before", "replaced without copy");
        line("BeforeSha256", entry.beforeHash);
        break;
    }
    // An empty installed hash, which FileHash gives for an unreadable file, is written as "none"
    // and read back as empty.
    line("InstalledSha256", entry.installedHash.empty() ? "none" : entry.installedHash);
  }
  return text;
}

// Starts from an empty record and rejects the whole text for any of these: a wrong header, a line
// without "=", an unknown key, a file fact before any "File=" line, or a malformed value. It also
// requires that each entry has a path, that each entry not absent before has a hash, and that
// NextCopy is above zero.
bool ParseRecord(const std::string& text, InstallRecord& record) {
  record = InstallRecord();
  size_t start = 0;
  bool first = true;
  RecordEntry* entry = nullptr;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Lines ending in "\n" and in "\r\n" both work, because a trailing '\r' is cut; a last line
    // with no ending is read too.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first) {
      if (line != kFirstLine) return false;
      first = false;
      continue;
    }
    if (line.empty()) continue;
    const size_t equal = line.find('=');
    if (equal == std::string::npos) return false;
    const std::string key = line.substr(0, equal);
    const std::string value = line.substr(equal + 1);
    if (key == "Scripts") {
      record.scriptName = value;
    } else if (key == "BakFolder") {
      record.bakFolderExisted = value == "existed";
    } else if (key == "BackupFolder") {
      record.backupFolderExisted = value == "existed";
    } else if (key == "NextCopy") {
      // Text that is not a number gives 0, which the final check rejects.
      record.nextCopy = static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10));
    } else if (key == "Alias") {
      record.aliases.push_back(value);
    } else if (key == "Tag") {
      const size_t bar = value.find('|');
      if (bar == std::string::npos) return false;
      // Splits at the first bar, so the source cannot contain "|" while the tag can.
      record.tags.push_back({value.substr(0, bar), value.substr(bar + 1)});
    } else if (key == "Folder") {
      // A folder must end in a backslash, which is how BeforeFolders produces them.
      if (value.empty() || value.back() != '\\') return false;
      record.folders.push_back(value);
    } else if (key == "File") {
      record.entries.emplace_back();
      // The pointer is reset after every emplace_back, which may move the entries, and it is only
      // ever used for the newest entry.
      entry = &record.entries.back();
      entry->path = value;
    } else if (entry == nullptr) {
      return false;
    } else if (key == "Kind") {
      if (!KindFromText(value, entry->kind)) return false;
    } else if (key == "Group") {
      entry->group = value;
    } else if (key == "Name") {
      entry->name = value;
    } else if (key == "Target") {
      entry->target = value;
    } else if (key == "Source") {
      entry->source = value;
    } else if (key == "Before") {
      if (value == "absent") {
        entry->before = BeforeKind::Absent;
      } else if (value == "replaced without copy") {
        entry->before = BeforeKind::NoCopy;
      } else if (value.rfind("copy ", 0) == 0 && value.size() > 5) {
        entry->before = BeforeKind::Copy;
        entry->copy = value.substr(5);
        if (entry->copy.find_first_of("\\/:") != std::string::npos) return false;
      } else {
        return false;
      }
    } else if (key == "BeforeSha256") {
      if (!IsHash(value)) return false;
      entry->beforeHash = value;
    } else if (key == "InstalledSha256") {
      if (value != "none" && !IsHash(value)) return false;
      entry->installedHash = value == "none" ? "" : value;
    } else {
      return false;
    }
  }
  // Empty text never gets past the header test, so it is refused.
  if (first) return false;
  for (const RecordEntry& e : record.entries) {
    if (e.path.empty() || (e.before != BeforeKind::Absent && e.beforeHash.empty())) return false;
  }
  return record.nextCopy > 0;
}

bool LoadRecord(Files& files, const std::string& backupFolder, InstallRecord& record) {
  std::string text;
  return ReadWholeFile(files, backupFolder + kRecordName, text) && ParseRecord(text, record);
}

bool SaveRecord(Files& files, const std::string& backupFolder, const InstallRecord& record) {
  const std::string path = backupFolder + kRecordName;
  // The record is written whole to a temporary file and swapped in with ReplaceFile, so a failure
  // leaves the previous record in place. Any leftover temporary file is deleted.
  const std::string temporary = path + ".Tmp";
  if (EnsureFolders(files, path) && files.WriteFile(temporary, FormatRecord(record)) &&
      files.ReplaceFile(temporary, path)) {
    return true;
  }
  if (files.FileSize(temporary) >= 0) (void)files.DeleteFile(temporary);
  return false;
}

std::string CompiledFileOf(const std::string& source) {
  // The extension is replaced only when the last dot comes after the last separator: "C:\a\x.jss"
  // gives "C:\a\x.jsb", but "C:\a.b\x" gives "C:\a.b\x.jsb".
  const size_t dot = source.find_last_of(".\\/");
  if (dot != std::string::npos && source[dot] == '.') return source.substr(0, dot) + ".jsb";
  return source + ".jsb";
}

std::string FileHash(Files& files, const std::string& path) {
  std::string content;
  // An unreadable file gives an empty hash, which FormatRecord writes as "none".
  if (!ReadWholeFile(files, path, content)) return "";
  return DigestHex(Sha256Of(content));
}

InstallRecorder::InstallRecorder(Core& core, std::string destination, std::string scriptName)
    : core_(core), backupFolder_(destination + "Bak\\" + scriptName + "\\") {
  Files& files = core_.platform.files;
  if (!LoadRecord(files, backupFolder_, record_)) {
    record_ = InstallRecord();
    record_.bakFolderExisted = files.FolderExists(destination + "Bak\\");
    record_.backupFolderExisted = files.FolderExists(backupFolder_);
  }
  record_.scriptName = std::move(scriptName);
}

void InstallRecorder::Before(const std::string& path, RecordKind kind, const std::string& group,
                             bool keepCopy) {
  // Only the first call for a path counts, so the entry describes the file as it was before this
  // run first touched it, even when several steps change it.
  if (record_.Find(path)) return;
  Files& files = core_.platform.files;
  RecordEntry entry;
  entry.path = path;
  entry.kind = kind;
  entry.group = group;
  std::string content;
  // Only a file that exists and reads whole gets a before-hash; any other file keeps the entry's
  // default before state.
  if (files.FileSize(path) >= 0 && ReadWholeFile(files, path, content)) {
    entry.before = BeforeKind::NoCopy;
    entry.beforeHash = DigestHex(Sha256Of(content));
    if (keepCopy) {
      // Copy names are the prefix plus the counter, and the counter advances only after a
      // successful write. With nextCopy at 3, the copy is named prefix + "3" and the counter
      // becomes 4; a failed write leaves it at 3.
      const std::string copy = kRecordCopyPrefix + Decimal(record_.nextCopy);
      if (EnsureFolders(files, backupFolder_ + copy) &&
          files.WriteFile(backupFolder_ + copy, content)) {
        ++record_.nextCopy;
        entry.before = BeforeKind::Copy;
        entry.copy = copy;
      } else {
        // When the copy fails, the entry stays NoCopy with its hash, the user is told in the step
        // log, and any partial copy is deleted.
        core_.log.LogLine("! Copy error " + backupFolder_ + copy);
        core_.log.StepLine(texts::kBackupFailed + path.substr(path.find_last_of('\\') + 1));
        if (files.FileSize(backupFolder_ + copy) >= 0) {
          (void)files.DeleteFile(backupFolder_ + copy);
        }
      }
    }
  }
  record_.entries.push_back(std::move(entry));
}

void InstallRecorder::After(const std::string& path) {
  RecordEntry* entry = record_.Find(path);
  // Only paths already noted by Before get an installed hash; other paths are ignored.
  if (entry) entry->installedHash = FileHash(core_.platform.files, path);
}

void InstallRecorder::BeforeFolders(const std::string& path) {
  Files& files = core_.platform.files;
  std::vector<std::string> missing;
  // For "C:\A\B\f.jss" the walk starts at "C:\A\B\". Each turn drops the last folder, giving
  // "C:\A\" next. It stops at an existing folder or at a three-character root such as "C:\".
  std::string folder = path.substr(0, path.find_last_of('\\') + 1);
  while (folder.size() > 3 && !files.FolderExists(folder)) {
    missing.push_back(folder);
    folder = folder.substr(0, folder.find_last_of('\\', folder.size() - 2) + 1);
  }
  // Parents first, so that a removal from the end takes the deepest first.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    bool known = false;
    // Folders already recorded, compared without letter case, are not added again; this matters
    // when a loaded record is being extended.
    for (const std::string& f : record_.folders) known = known || LowerCase(f) == LowerCase(*it);
    if (!known) record_.folders.push_back(*it);
  }
}

void InstallRecorder::SetPackageName(const std::string& path, const std::string& name,
                                     const std::string& target) {
  // Does nothing unless Before has recorded the path.
  if (RecordEntry* entry = record_.Find(path)) {
    entry->name = name;
    entry->target = target;
  }
}

void InstallRecorder::SetSource(const std::string& compiled, const std::string& source) {
  if (RecordEntry* entry = record_.Find(compiled)) entry->source = source;
}

void InstallRecorder::AddTag(const std::string& source, const std::string& tag) {
  // The source is compared without regard to case and the tag exactly; a pair already present is
  // not added again.
  for (const RecordTag& known : record_.tags) {
    if (LowerCase(known.source) == LowerCase(source) && known.tag == tag) return;
  }
  record_.tags.push_back({source, tag});
}

void InstallRecorder::AddAliases(const std::string& aliasText) {
  size_t start = 0;
  // Splits on ';' and trims spaces, so "a; b;;a" gives "a" and "b". The <= lets the piece after
  // the last ';', or an empty text, be handled; empty and repeated names are dropped.
  while (start <= aliasText.size()) {
    size_t end = aliasText.find(';', start);
    if (end == std::string::npos) end = aliasText.size();
    std::string alias = aliasText.substr(start, end - start);
    alias.erase(0, alias.find_first_not_of(' '));
    alias.erase(alias.find_last_not_of(' ') + 1);
    bool known = alias.empty();
    for (const std::string& earlier : record_.aliases) known = known || earlier == alias;
    if (!known) record_.aliases.push_back(alias);
    start = end + 1;
  }
}

bool InstallRecorder::Save() {
  // A record without any file would only keep an empty backup folder alive.
  if (record_.Empty() || SaveRecord(core_.platform.files, backupFolder_, record_)) return true;
  // The failure is logged for the user, and the false result tells the caller.
  core_.log.StepLine(
      "! L'enregistrement de l'installation n'a pas pu \xEAtre \xE9"
      "crit");
  return false;
}

}  // namespace zebo
