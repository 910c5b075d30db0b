// The adaptation step and the sensitive-function warning.
#include "operations/apply_adaptations.h"

#include <algorithm>

#include "adaptation/adaptation_texts.h"
#include "adaptation/alias_update.h"
#include "adaptation/directives.h"
#include "adaptation/insertion.h"
#include "adaptation/script_scan.h"
#include "core/cp1252.h"
#include "jaws/compiler.h"
#include "operations/compile_scripts.h"
#include "operations/install_record.h"
#include "operations/progress.h"
#include "operations/texts.h"
#include "package/extraction.h"

namespace zebo {
namespace {

// Trims only spaces, not tabs or line breaks. For "  ab " the first kept index is 2 and the last
// is 3, so substr(2, 2) gives "ab"; an empty or all-blank text gives "".
std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A tag the removal can find again: not empty, no bracket or line break, no final blank.
bool TagUsable(const std::string& tag) {
  // tag.back() is read only after the emptiness test has passed. A tag that fails here is never
  // used to remove or insert blocks, and is never recorded.
  return !tag.empty() && tag.find_first_of("[]\r\n") == std::string::npos && tag.back() != ' ';
}

// Bundles the backup folder, derived from the target's destination and the package's script name,
// with the JAWS user and all-users folders. The adaptation step, the alias update and the
// failed-backup check all use this same place.
BackupPlace BackupPlaceOf(const RunContext& ctx) {
  return {BackupFolderOf(ctx.Target().DestinationPath, ctx.package.info.ScriptName),
          ctx.jaws.folders.User, ctx.jaws.folders.AllUsers};
}

// Accepts either kind of slash, so "C:\a/b.jss" gives "b.jss"; a path with neither is returned
// whole.
std::string FilePart(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The backup of a settings file reports its trouble to the detailed log only; the user is told
// here when the copy that would let them go back is missing or differs from the file as it was.
void ReportFailedBackup(RunContext& ctx, const std::string& path, const std::string& before) {
  std::string copy;
  // Looks for the copy by bare file name in the backup folder. An unreadable copy counts as
  // missing, and any byte difference from the text read earlier counts as differing.
  const std::string backup = BackupPlaceOf(ctx).backupFolder + FilePart(path);
  if (!ReadWholeFile(ctx.core.platform.files, backup, copy) || copy != before) {
    ctx.core.log.StepLine(texts::kBackupFailed + FilePart(path));
  }
}

}  // namespace

// Walks the group's adaptation files in list order and returns false at the first hard failure.
// Files that are deselected or flagged FileNoAdapt are logged and skipped. With removeOnly set, it
// only takes the tagged blocks out; otherwise old tagged blocks are removed before the new ones
// are inserted.
bool ApplyAdaptations(RunContext& ctx, int32_t removeOnly) {
  OperationLog& log = ctx.core.log;
  Files& files = ctx.core.platform.files;
  AdaptationState& state = ctx.adaptation;
  log.LogLine(texts::kSearchMerge);
  // Counts only the files flagged FileAdaptation, so rank and count in the progress display follow
  // this loop.
  const int count = progress::CountFiles(ctx, FileAdaptation);
  int rank = 0;
  for (const FileListItem& item : ctx.items) {
    const PackageFile* file = ctx.FileOf(item);
    if (!file || file->Group != ctx.group || !(file->Flags & FileAdaptation)) continue;
    progress::ShowFile(ctx, removeOnly ? progress::kRemoveAdaptation : progress::kAdapt, ++rank,
                       count, file->Name);
    const std::string folder = ctx.Resolve(file->TargetPath);
    const std::string mergeFile = folder + file->Name;
    log.StepLine("- Fichier d'adaptation " + file->Name);
    log.LogLine("- MergeFile " + mergeFile);
    if (!item.checked || (file->Flags & FileNoAdapt)) {
      log.StepLine(" Fichier d\xE9s\xE9lectionn\xE9 par l'utilisateur");
      continue;
    }
    // The name check runs before anything is opened. ParseAdaptationFile reads the merge file from
    // its path here, since the text argument is empty, and fills state with the file to adapt, the
    // tag and the directives.
    if (!IsSafeFileName(file->Name) || !ParseAdaptationFile(files, state, mergeFile, {})) {
      log.StepLine("! Le fichier d'adaptation n'est pas acc\xE9ssible !");
      return false;
    }
    log.LogLine(texts::kFileToAdapt + state.FileToAdapt);
    log.StepLine(" Nom du fichier \xE0 adapter : " + state.FileToAdapt);
    log.StepLine(texts::kAdaptationTag + state.AdaptationTag);
    if (state.FileToAdapt.empty()) {
      log.StepLine("! Le nom du fichier \xE0 adapter n'est pas correct");
      return false;
    }
    if (!TagUsable(state.AdaptationTag)) {
      log.StepLine(texts::kBadTag);
      return false;
    }
    // The name given in the adaptation file is relative to the adaptation file's own folder. From
    // here on, FileToAdapt holds the full path, and that is what AdaptationInputErrors and the
    // later steps see.
    const std::string source = folder + state.FileToAdapt;
    state.FileToAdapt = source;
    if (!removeOnly) {
      const std::vector<std::string> errors = AdaptationInputErrors(state);
      if (!errors.empty()) {
        for (const std::string& error : errors) log.StepLine(error);
        return false;
      }
      // The record takes its snapshot of the source, with a kept copy, before the backup and
      // before any change to the file.
      if (ctx.recorder) ctx.recorder->Before(source, RecordKind::Adapted, "", true);
      std::string before;
      // The text is read before BackupFile runs, so that ReportFailedBackup can compare the backup
      // with the file as it was. A source that did not exist has nothing to compare against.
      const bool existed = ReadWholeFile(files, source, before);
      (void)BackupFile(ctx.core, BackupPlaceOf(ctx), source);
      if (existed) ReportFailedBackup(ctx, source, before);
      if (!LoadScriptText(files, state, source)) {
        log.StepLine(texts::kLoadFailed);
        return false;
      }
      // Removing blocks that carry this tag first means applying the same adaptation again
      // replaces them instead of adding a second set.
      RemoveAdaptations(state, state.AdaptationTag);
      InsertAdaptations(state);
      if (!state.ConflictMessages.empty()) {
        std::string conflicts = state.ConflictMessages;
        // Trailing line breaks are cut so the log shows no empty line after the last conflict. The
        // source is not saved when any conflict was found.
        while (!conflicts.empty() && (conflicts.back() == '\n' || conflicts.back() == '\r')) {
          conflicts.pop_back();
        }
        log.StepLine(conflicts);
        return false;
      }
      log.StepLine(" L'adaptation a \xE9t\xE9 effectu\xE9 avec succ\xE9s !");
    } else {
      // In removal mode, an unreachable source is only logged and the loop moves on to the next
      // file instead of failing the step.
      if (!LoadScriptText(files, state, source)) {
        log.StepLine(texts::kSourceUnreachable);
        continue;
      }
      RemoveAdaptations(state, state.AdaptationTag);
      log.StepLine(texts::kAdaptationRemoved);
    }
    // The source changes only by one replacing rename of the complete new text, so an
    // interruption leaves either the old or the new source, never a part of one.
    const bool saved = ReplaceScriptFile(files, state, source);
    // After is called even when the save failed, so the record holds the hash of whatever is on
    // disk. The tag is recorded only for a saved source.
    if (ctx.recorder) {
      ctx.recorder->After(source);
      if (saved) ctx.recorder->AddTag(source, state.AdaptationTag);
    }
    if (!saved) {
      log.StepLine(texts::kSaveFailed);
      return false;
    }
    log.StepLine(texts::kFileSaved);
    // The adapted source counts as shared, so its compiled file is recorded with a kept copy
    // whatever recordCopies says.
    if (!CompileRecorded(ctx, source, true)) {
      log.StepLine(texts::kCompileFailed);
      return false;
    }
    log.StepLine(texts::kCompileDone);
  }
  return true;
}

// Returns whether AliasUpdate reported success. The record is only kept when installing (remove is
// zero) and the alias text holds something other than spaces.
bool UpdateAliases(RunContext& ctx, int32_t remove) {
  progress::ShowText(ctx, progress::kAliases);
  const std::string aliasFile = ctx.Resolve(ctx.Target().DestinationPath) + "ConfigNames.Ini";
  const bool hasAliases = !TrimBlanks(ctx.aliasText).empty();
  if (ctx.recorder && hasAliases && !remove) {
    ctx.recorder->Before(aliasFile, RecordKind::Aliases, "", true);
  }
  std::string before;
  // The file is read only when there are aliases. Its text from before the update is compared with
  // the backup once AliasUpdate has run.
  const bool backedUp = hasAliases && ReadWholeFile(ctx.core.platform.files, aliasFile, before);
  const int result = AliasUpdate(ctx.core, remove, aliasFile, ctx.aliasText,
                                 ctx.package.info.ScriptName, BackupPlaceOf(ctx));
  if (backedUp) ReportFailedBackup(ctx, aliasFile, before);
  if (ctx.recorder && hasAliases && !remove) {
    ctx.recorder->After(aliasFile);
    if (result) ctx.recorder->AddAliases(ctx.aliasText);
  }
  return result != 0;
}

// Looks at the checked adaptation files of the group as the package holds them, not on disk. It
// shows a single warning box at the end if any of them adds a KeyPressedEvent block.
void CheckSensitiveFunctions(RunContext& ctx) {
  OperationLog& log = ctx.core.log;
  bool found = false;
  for (const FileListItem& item : ctx.items) {
    const PackageFile* file = ctx.FileOf(item);
    if (!file || file->Group != ctx.group || !item.checked || !(file->Flags & FileAdaptation)) {
      continue;
    }
    if (!ExtractFile(ctx.core, ctx.package, "", true, false)) continue;
    // A negative declared size becomes 0, and the length never exceeds the buffer: a Size of 500
    // with a 300-byte buffer reads 300 bytes.
    const size_t size =
        std::min(static_cast<size_t>(std::max(file->Size, 0)), ctx.package.fileBuffer.size());
    std::string text(reinterpret_cast<const char*>(ctx.package.fileBuffer.data()), size);
    // The text stops at the first NUL byte; when there is none, find returns npos and substr keeps
    // the whole text.
    text = text.substr(0, text.find('\0'));
    (void)ParseAdaptationFile(ctx.core.platform.files, ctx.adaptation, "", text);
    std::string report;
    for (const MergeDirective& directive : ctx.adaptation.MergeDirectives) {
      // Only directives of kind 1 are reported, and only those whose block name, trimmed of spaces
      // and lowercased, is keypressedevent. Each match adds one line.
      if (directive.DirectiveKind == 1 &&
          LowerCase(TrimBlanks(directive.BlockName)) == "keypressedevent") {
        report += "Function KeyPressedEvent\n";
      }
    }
    if (report.empty()) continue;
    log.StepLine("");
    log.StepLine(
        "- Adaptation de fonctions sensible \xE0 la s\xE9"
        "curit\xE9 par " +
        file->Name);
    report.pop_back();  // one entry of lines: no empty line after the last one
    log.StepLine(report);
    found = true;
  }
  // The box appears once for all files, after every log line has been written.
  if (found) {
    ctx.core.platform.ui.MessageBox("Attention",
                                    "Detection de l'utilisation de fonction sensible \xE0 la s\xE9"
                                    "curit\xE9.\n"
                                    "Etes-vous sur de l'int\xE9grit\xE9 de ces scripts ?",
                                    MessageButtons::Ok, MessageIcon::Warning);
  }
}

}  // namespace zebo
