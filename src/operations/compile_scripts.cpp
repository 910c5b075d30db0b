// The compilation pass over the run's script sources.
#include "operations/compile_scripts.h"

#include <algorithm>

#include "core/stable_sort.h"
#include "jaws/compiler.h"
#include "operations/install_record.h"
#include "operations/progress.h"
#include "operations/texts.h"

namespace zebo {

// Without a recorder, this is a plain compile. Otherwise, Before snapshots the compiled file
// before CompileScript overwrites it, and After hashes the result whether or not compiling
// succeeded. SetSource links the compiled entry to its source.
bool CompileRecorded(RunContext& ctx, const std::string& source, bool sharedSource) {
  if (!ctx.recorder) return CompileScript(ctx.core, ctx.Target(), source);
  // The compiled file of a shared source is always kept as it was, like the source itself.
  const std::string compiled = CompiledFileOf(source);
  // A shared source gets no group name and always a kept copy; a group's own source keeps a copy
  // only when recordCopies is set.
  ctx.recorder->Before(compiled, RecordKind::Compiled, sharedSource ? "" : ctx.GroupName(),
                       sharedSource || ctx.recordCopies);
  ctx.recorder->SetSource(compiled, source);
  const bool compiledOk = CompileScript(ctx.core, ctx.Target(), source);
  ctx.recorder->After(compiled);
  return compiledOk;
}

bool CompileScripts(RunContext& ctx, int32_t /*afterRemoval*/) {
  OperationLog& log = ctx.core.log;
  // Holds copies rather than pointers, because each adaptation entry has its Name replaced by
  // Default.Jss while keeping the adaptation file's target folder.
  std::vector<PackageFile> candidates;
  log.LogLine("* Search file to compile");
  for (const FileListItem& item : ctx.items) {
    const PackageFile* file = ctx.FileOf(item);
    if (!file || file->Group != ctx.group) continue;
    if (file->Flags & FileCompile) {
      candidates.push_back(*file);
    } else if (file->Flags & FileAdaptation) {
      candidates.push_back(*file);
      candidates.back().Name = "Default.Jss";
    } else {
      continue;
    }
    // The checked state is copied into Selected so that it travels with the candidate through the
    // sort.
    candidates.back().Selected = item.checked ? 1 : 0;
  }
  if (candidates.empty()) return true;
  log.StepLine("");
  log.StepLine(texts::kCompileHeading);
  // The stable sort keeps list order among files that share a CompileOrder.
  StableSort(candidates, [](const PackageFile& a, const PackageFile& b) {
    return a.CompileOrder < b.CompileOrder;
  });
  bool failed = false;
  int rank = 0;
  // A failure marks the pass as failed, but the remaining files are still compiled.
  for (const PackageFile& candidate : candidates) {
    progress::ShowFile(ctx, progress::kCompile, ++rank, static_cast<int>(candidates.size()),
                       candidate.Name);
    log.StepLine("- Script " + candidate.Name);
    if (!candidate.Selected || (candidate.Flags & FileNoCompile) ||
        (candidate.Flags & FileNoAdapt)) {
      log.StepLine(
          " D\xE9s\xE9lectionn\xE9"
          "e par l'utilisateur");
      continue;
    }
    const std::string path = ctx.Resolve(candidate.TargetPath) + candidate.Name;
    if (!IsSafeFileName(candidate.Name) || ctx.core.platform.files.FileSize(path) < 0) {
      log.StepLine(texts::kFileUnreachable);
      failed = true;
    } else if (CompileRecorded(ctx, path, (candidate.Flags & FileCompile) == 0)) {
      log.StepLine(texts::kCompileDone);
    } else {
      log.StepLine(texts::kCompileFailed);
      failed = true;
    }
  }
  return !failed;
}

}  // namespace zebo
