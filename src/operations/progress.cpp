// Where a run is, in the status bar.
#include "operations/progress.h"

#include "core/dates.h"
#include "platform/ui.h"

namespace zebo::progress {

// For example, phase "Copie" with index 2, count 5 and file "a.jss" shows "Copie 2/5 : a.jss".
void ShowFile(RunContext& ctx, const char* phase, int index, int count, const std::string& file) {
  ShowText(ctx, std::string(phase) + " " + Decimal(index) + "/" + Decimal(count) + " : " + file);
}

void ShowText(RunContext& ctx, const std::string& text) {
  ctx.core.platform.ui.SetStatusText(text);
}

// The check mark is not looked at. Items whose fileIndex is outside the package's files are
// skipped, and a flag of 0 counts every item of ctx.group.
int CountFiles(const RunContext& ctx, int32_t flag) {
  int count = 0;
  for (const FileListItem& item : ctx.items) {
    if (item.fileIndex < 0 || static_cast<size_t>(item.fileIndex) >= ctx.package.files.size()) {
      continue;
    }
    const PackageFile& file = ctx.package.files[static_cast<size_t>(item.fileIndex)];
    if (file.Group == ctx.group && (flag == 0 || (file.Flags & flag))) ++count;
  }
  return count;
}

}  // namespace zebo::progress
