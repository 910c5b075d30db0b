// The uninstall chain: adaptations out, files back, aliases out, record and backups away.
#include "operations/uninstall.h"

#include <algorithm>

#include "adaptation/adaptation_texts.h"
#include "adaptation/alias_update.h"
#include "adaptation/directives.h"
#include "adaptation/script_scan.h"
#include "core/cp1252.h"
#include "jaws/compiler.h"
#include "jaws/languages.h"
#include "operations/progress.h"
#include "operations/texts.h"

namespace zebo {
namespace {

std::string FilePart(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SamePath(const std::string& a, const std::string& b) {
  return LowerCase(a) == LowerCase(b);
}

}  // namespace

std::string RecordFolderOf(const std::string& destinationPath, const std::string& scriptName) {
  return destinationPath + "Bak\\" + scriptName + "\\";
}

std::string FinishingRecordOf(const std::string& destinationPath, const std::string& scriptName) {
  return destinationPath + "ZeBo..Installation." + scriptName + ".txt";
}

bool InstallRecordExists(Files& files, const DestinationList& destinations,
                         const std::string& scriptName) {
  for (const JawsTarget& target : destinations.entries) {
    if (target.Kind == ChosenFolder || target.ScriptBasePath.empty()) continue;
    // Every code of the version's languages is followed by "|".
    size_t start = 0;
    for (size_t bar = target.Languages.find('|'); bar != std::string::npos;
         start = bar + 1, bar = target.Languages.find('|', start)) {
      const std::string code = target.Languages.substr(start, bar - start);
      if (code.empty()) continue;
      const std::string destination = target.ScriptBasePath + code + "\\";
      if (files.FileSize(RecordFolderOf(destination, scriptName) + kRecordName) >= 0 ||
          files.FileSize(FinishingRecordOf(destination, scriptName)) >= 0) {
        return true;
      }
    }
  }
  return false;
}

std::vector<size_t> ListedRecordEntries(const InstallRecord& record, const std::string& group) {
  std::vector<size_t> listed;
  for (size_t i = 0; i < record.entries.size(); ++i) {
    const RecordEntry& entry = record.entries[i];
    if (entry.kind == RecordKind::File && entry.group == group) listed.push_back(i);
  }
  return listed;
}

Uninstaller::Uninstaller(RunContext& ctx)
    : ctx_(ctx),
      destination_(ctx.Target().DestinationPath),
      folder_(RecordFolderOf(destination_, ctx.package.info.ScriptName)) {}

bool Uninstaller::Load() {
  OperationLog& log = ctx_.core.log;
  log.LogLine("* Uninstall");
  log.LogLine(" Record = " + folder_ + kRecordName);
  std::string finishing;
  if (!LoadRecord(ctx_.core.platform.files, folder_, record_) &&
      (!ReadWholeFile(ctx_.core.platform.files,
                      FinishingRecordOf(destination_, ctx_.package.info.ScriptName), finishing) ||
       !ParseRecord(finishing, record_) || !record_.entries.empty())) {
    log.StepLine("");
    log.StepLine(
        "! Aucune installation de ces scripts n'est enregistr\xE9"
        "e dans ce dossier");
    return false;
  }
  finishing_ = !finishing.empty();
  for (const FileListItem& item : ctx_.items) {
    const int32_t index = RecordEntryOfItem(item.fileIndex);
    if (!item.checked || index < 0 || static_cast<size_t>(index) >= record_.entries.size()) {
      continue;
    }
    selected_.push_back(LowerCase(record_.entries[static_cast<size_t>(index)].path));
  }
  return true;
}

bool Uninstaller::Selected(const RecordEntry& entry) const {
  return std::find(selected_.begin(), selected_.end(), LowerCase(entry.path)) != selected_.end();
}

Uninstaller::State Uninstaller::StateOf(const RecordEntry& entry) {
  Files& files = ctx_.core.platform.files;
  const std::string now = FileHash(files, entry.path);
  // A file that is there but cannot be read is not known to be as installed: it stays.
  if (now.empty() && files.FileSize(entry.path) >= 0) return State::Unreadable;
  if (entry.before == BeforeKind::Absent ? now.empty() : now == entry.beforeHash) {
    return State::Back;
  }
  return now == entry.installedHash ? State::Installed : State::Changed;
}

// Gives one installed file its state from before the first installation: deleted when it did not
// exist, or its copy put in its place through a temporary file and one replacing rename, so that
// it holds either what was installed or what was there before, never a part of either.
bool Uninstaller::Restore(const RecordEntry& entry) {
  Files& files = ctx_.core.platform.files;
  if (entry.before == BeforeKind::Absent) return files.DeleteFile(entry.path);
  if (entry.before != BeforeKind::Copy) return false;
  const std::string copy = folder_ + entry.copy;
  if (FileHash(files, copy) != entry.beforeHash) {
    ctx_.core.log.LogLine("! Copy missing or changed : " + copy);
    return false;
  }
  const std::string temporary = entry.path + ".Tmp";
  if (files.FileSize(temporary) >= 0 && !files.DeleteFile(temporary)) return false;
  if (files.CopyFile(copy, temporary, false) && files.ReplaceFile(temporary, entry.path)) {
    return true;
  }
  if (files.FileSize(temporary) >= 0) (void)files.DeleteFile(temporary);
  return false;
}

bool Uninstaller::Commit() {
  if (SaveRecord(ctx_.core.platform.files, folder_, record_)) return true;
  ctx_.core.log.StepLine("! Erreur durant la mise \xE0 jour de l'enregistrement de l'installation");
  return false;
}

void Uninstaller::Drop(const std::string& path) {
  auto& entries = record_.entries;
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [&](const RecordEntry& e) { return SamePath(e.path, path); }),
                entries.end());
}

bool Uninstaller::RemoveAdaptations() {
  OperationLog& log = ctx_.core.log;
  Files& files = ctx_.core.platform.files;
  std::vector<RecordEntry> adapted;
  for (const RecordEntry& entry : record_.entries) {
    if (entry.kind == RecordKind::Adapted) adapted.push_back(entry);
  }
  // A tag whose source the record no longer lists still has its lines taken out.
  for (const RecordTag& tag : record_.tags) {
    bool listed = false;
    for (const RecordEntry& entry : adapted) listed = listed || SamePath(entry.path, tag.source);
    if (!listed) {
      RecordEntry orphan;
      orphan.path = tag.source;
      orphan.kind = RecordKind::Adapted;
      orphan.before = BeforeKind::NoCopy;
      adapted.push_back(orphan);
    }
  }
  log.LogLine(texts::kSearchMerge);
  if (adapted.empty()) return true;
  log.StepLine("");
  log.StepLine("* Retirer les adaptations des fichiers JSS");
  for (const RecordEntry& entry : adapted) {
    log.StepLine("- Fichier " + FilePart(entry.path));
    log.LogLine(texts::kFileToAdapt + entry.path);
    std::vector<std::string> tags;
    for (const RecordTag& tag : record_.tags) {
      if (SamePath(tag.source, entry.path)) tags.push_back(tag.tag);
    }
    auto forget = [&] {
      Drop(entry.path);
      auto& all = record_.tags;
      all.erase(std::remove_if(all.begin(), all.end(),
                               [&](const RecordTag& t) { return SamePath(t.source, entry.path); }),
                all.end());
    };
    const bool orphan = entry.before == BeforeKind::NoCopy && entry.beforeHash.empty();
    const State state = orphan ? State::Changed : StateOf(entry);
    if (state == State::Back) {
      log.StepLine(texts::kAlreadyBack);
      forget();
      if (!Commit()) return false;
      continue;
    }
    if (state == State::Installed && entry.before != BeforeKind::NoCopy) {
      // Nothing but this script set changed the source: it comes back whole.
      if (!Restore(entry)) {
        log.StepLine(texts::kPutBackFailed);
        return false;
      }
      log.StepLine(entry.before == BeforeKind::Absent ? texts::kDeletedBack : texts::kCopiedBack);
      forget();
      if (!Commit()) return false;
      continue;
    }
    // Changed since by another script set or by the user: only this set's lines go.
    AdaptationState& work = ctx_.adaptation;
    if (!LoadScriptText(files, work, entry.path)) {
      if (files.FileSize(entry.path) >= 0) {
        // There but unreadable: its lines cannot be taken out now; the record keeps them.
        log.StepLine(texts::kLoadFailed);
        return false;
      }
      log.StepLine(texts::kSourceUnreachable);
      forget();
      if (!Commit()) return false;
      continue;
    }
    for (const std::string& tag : tags) {
      log.StepLine(texts::kAdaptationTag + tag);
      zebo::RemoveAdaptations(work, tag);
    }
    log.StepLine(texts::kAdaptationRemoved);
    if (!ReplaceScriptFile(files, work, entry.path)) {
      log.StepLine(texts::kSaveFailed);
      return false;
    }
    log.StepLine(texts::kFileSaved);
    forget();
    if (!Commit()) return false;
    if (!CompileScript(ctx_.core, ctx_.Target(), entry.path)) {
      log.StepLine(texts::kCompileFailed);
      return false;
    }
    log.StepLine(texts::kCompileDone);
    // The compiled file now belongs to the source as it is: nothing of it is to go back.
    for (const RecordEntry& compiled : std::vector<RecordEntry>(record_.entries)) {
      if (compiled.kind == RecordKind::Compiled && SamePath(compiled.source, entry.path)) {
        Drop(compiled.path);
      }
    }
    if (!Commit()) return false;
  }
  return true;
}

bool Uninstaller::PutFilesBack() {
  OperationLog& log = ctx_.core.log;
  log.StepLine("");
  log.StepLine("* D\xE9sinstaller les fichiers");
  bool result = true;
  const std::string group = ctx_.GroupName();
  std::vector<RecordEntry> walked;
  for (const RecordEntry& entry : record_.entries) {
    if (entry.kind != RecordKind::File && entry.kind != RecordKind::Compiled) continue;
    if (entry.kind == RecordKind::File && entry.group != group) continue;
    if (entry.kind == RecordKind::Compiled) {
      // A compiled file goes with its source: it stays while its source stays unselected.
      const RecordEntry* source = record_.Find(entry.source);
      bool follows = true;
      if (source && source->kind == RecordKind::File) {
        follows = source->group == group && Selected(*source);
      } else if (source && source->kind == RecordKind::Adapted) {
        follows = false;
      }
      if (!follows) continue;
    }
    walked.push_back(entry);
  }
  int rank = 0;
  for (const RecordEntry& entry : walked) {
    progress::ShowFile(ctx_, progress::kUninstall, ++rank, static_cast<int>(walked.size()),
                       FilePart(entry.path));
    log.StepLine("- Fichier " + FilePart(entry.path));
    log.LogLine("- Put back " + entry.path);
    if (entry.kind == RecordKind::File && !Selected(entry)) {
      log.StepLine(texts::kNotSelectedCopy);
      continue;
    }
    const State state = StateOf(entry);
    log.LogLine(state == State::Back        ? " State = as before"
                : state == State::Installed ? " State = as installed"
                : state == State::Changed   ? " State = changed since"
                                            : " State = unreadable");
    if (state == State::Unreadable) {
      log.StepLine(texts::kFileUnreachable);
      result = false;
      continue;
    }
    if (state == State::Changed) {
      log.StepLine(texts::kKeptChanged);
      continue;
    }
    if (state == State::Installed && entry.before == BeforeKind::NoCopy) {
      log.StepLine(texts::kKeptNoCopy);
      continue;
    }
    if (state == State::Installed) {
      if (!Restore(entry)) {
        log.StepLine(entry.before == BeforeKind::Absent ? texts::kDeleteFailed
                                                        : texts::kPutBackFailed);
        result = false;
        continue;
      }
      log.StepLine(entry.before == BeforeKind::Absent ? texts::kDeletedBack : texts::kCopiedBack);
      if (entry.before == BeforeKind::Copy) putBack_.push_back(entry.path);
    } else {
      log.StepLine(texts::kAlreadyBack);
    }
    Drop(entry.path);
    if (!Commit()) result = false;
  }
  return result;
}

bool Uninstaller::CompilePutBack() {
  // A source given back whose compiled file could not be given back with it (it was replaced
  // without a copy and is still what ZeBo compiled) is compiled again, so JAWS loads what the
  // source says. Compiled files given back from their copies already match their sources.
  OperationLog& log = ctx_.core.log;
  std::vector<std::pair<std::string, std::string>> work;
  for (const std::string& source : putBack_) {
    for (const RecordEntry& entry : record_.entries) {
      if (entry.kind == RecordKind::Compiled && SamePath(entry.source, source) &&
          entry.before == BeforeKind::NoCopy && StateOf(entry) == State::Installed) {
        work.emplace_back(source, entry.path);
      }
    }
  }
  if (work.empty()) return true;
  log.StepLine("");
  log.StepLine(texts::kCompileHeading);
  bool failed = false;
  int rank = 0;
  for (const auto& [source, compiled] : work) {
    progress::ShowFile(ctx_, progress::kCompile, ++rank, static_cast<int>(work.size()),
                       FilePart(source));
    log.StepLine("- Script " + FilePart(source));
    if (CompileScript(ctx_.core, ctx_.Target(), source)) {
      log.StepLine(texts::kCompileDone);
      Drop(compiled);
      if (!Commit()) failed = true;
    } else {
      log.StepLine(texts::kCompileFailed);
      failed = true;
    }
  }
  return !failed;
}

bool Uninstaller::RemoveAliases() {
  OperationLog& log = ctx_.core.log;
  RecordEntry* entry = nullptr;
  for (RecordEntry& e : record_.entries) {
    if (e.kind == RecordKind::Aliases) entry = &e;
  }
  if (!entry && record_.aliases.empty()) return true;
  progress::ShowText(ctx_, progress::kAliases);
  const RecordEntry copied = entry ? *entry : RecordEntry();
  if (entry) {
    const State state = StateOf(copied);
    if (state == State::Back ||
        (state == State::Installed && copied.before != BeforeKind::NoCopy)) {
      log.StepLine("");
      log.StepLine(texts::kAliasHeading);
      log.StepLine("- Fichier " + FilePart(copied.path));
      if (state == State::Installed && !Restore(copied)) {
        log.StepLine(texts::kPutBackFailed);
        return false;
      }
      log.StepLine(state == State::Back                  ? texts::kAlreadyBack
                   : copied.before == BeforeKind::Absent ? texts::kDeletedBack
                                                         : texts::kCopiedBack);
      Drop(copied.path);
      record_.aliases.clear();
      return Commit();
    }
  }
  // Changed since by another script set or by the user: only this set's alias lines go.
  std::string aliasText;
  for (const std::string& alias : record_.aliases) aliasText += alias + ";";
  const std::string aliasFile =
      entry ? copied.path : ctx_.Resolve(destination_) + "ConfigNames.Ini";
  const BackupPlace place{folder_, ctx_.jaws.folders.User, ctx_.jaws.folders.AllUsers};
  if (!AliasUpdate(ctx_.core, 1, aliasFile, aliasText, record_.scriptName, place)) return false;
  if (entry) Drop(copied.path);
  record_.aliases.clear();
  return Commit();
}

// The folders the installations created go when nothing is left in them; one that holds what the
// user put there since stays, and the record forgets it.
bool Uninstaller::RemoveCreatedFolders() {
  Files& files = ctx_.core.platform.files;
  bool ok = true;
  for (size_t i = record_.folders.size(); i-- > 0;) {
    const std::string folder = record_.folders[i];
    const std::string lower = LowerCase(folder);
    bool drop = !files.FolderExists(folder);
    if (!drop && files.ListFolder(folder).empty()) {
      drop = files.RemoveFolder(folder);
      if (!drop) {
        ctx_.core.log.StepLine("! Erreur durant la suppression du dossier " + folder);
        ok = false;
      }
    } else if (!drop) {
      bool ours = false;
      for (const RecordEntry& entry : record_.entries) {
        ours = ours || LowerCase(entry.path).rfind(lower, 0) == 0;
      }
      for (const std::string& other : record_.folders) {
        ours = ours || (other.size() > folder.size() && LowerCase(other).rfind(lower, 0) == 0);
      }
      drop = !ours;
    }
    if (drop) {
      record_.folders.erase(record_.folders.begin() + static_cast<std::ptrdiff_t>(i));
      if (!record_.Empty() && !Commit()) ok = false;
    }
  }
  return ok;
}

bool Uninstaller::Finish() {
  OperationLog& log = ctx_.core.log;
  log.StepLine("");
  if (!RemoveCreatedFolders()) return false;
  if (!record_.Empty()) {
    log.StepLine(
        " Des fichiers restent install\xE9s, l'enregistrement de l'installation est conserv\xE9");
    return Commit();
  }
  if (!Cleanup()) {
    log.StepLine("! Erreur durant la suppression de l'enregistrement de l'installation");
    return false;
  }
  log.StepLine(
      " Tous les fichiers ont \xE9t\xE9 remis en place, l'enregistrement de l'installation est "
      "supprim\xE9");
  return true;
}

// Everything went back: the backups of the script set go, then the record leaves the backup
// folder for the settings folder while the folders are removed, and goes last; so that a
// failure on the way leaves a record (without files) that a second uninstall can finish.
bool Uninstaller::Cleanup() {
  Files& files = ctx_.core.platform.files;
  const std::string finishing = FinishingRecordOf(destination_, ctx_.package.info.ScriptName);
  if (finishing_) return RemoveBackupFolders() && files.DeleteFile(finishing);
  const std::string record = LowerCase(kRecordName);
  // The copies and the record's temporary file; the other backups only when the folder is ours.
  const std::string prefix = "zebo..";
  std::vector<std::string> pending = {folder_};
  while (!pending.empty()) {
    const std::string folder = pending.back();
    pending.pop_back();
    for (const FolderEntry& found : files.ListFolder(folder)) {
      const std::string lower = LowerCase(found.name);
      if (found.isFolder) {
        if (!record_.backupFolderExisted) pending.push_back(folder + found.name + "\\");
        continue;
      }
      if (folder == folder_ && lower == record) continue;
      const bool ours = folder == folder_ && lower.rfind(prefix, 0) == 0;
      if (!ours && record_.backupFolderExisted) continue;
      if (!files.DeleteFile(folder + found.name)) return false;
    }
  }
  if (!files.ReplaceFile(folder_ + kRecordName, finishing)) return false;
  return RemoveBackupFolders() && files.DeleteFile(finishing);
}

// The backup folder and "Bak\" go when the installations made them, deepest first, and only
// when they are empty.
bool Uninstaller::RemoveBackupFolders() {
  Files& files = ctx_.core.platform.files;
  if (record_.backupFolderExisted) return true;
  std::vector<std::string> folders;
  std::vector<std::string> pending = {folder_};
  while (!pending.empty()) {
    const std::string folder = pending.back();
    pending.pop_back();
    if (!files.FolderExists(folder)) continue;
    folders.push_back(folder);
    for (const FolderEntry& found : files.ListFolder(folder)) {
      if (found.isFolder) pending.push_back(folder + found.name + "\\");
    }
  }
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
    if (!files.RemoveFolder(*it)) return false;
  }
  const std::string bak = destination_ + "Bak\\";
  if (!record_.bakFolderExisted && files.FolderExists(bak) && files.ListFolder(bak).empty() &&
      !files.RemoveFolder(bak)) {
    return false;
  }
  return true;
}

}  // namespace zebo
