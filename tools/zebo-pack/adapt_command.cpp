// `zebo-pack adapt`: applies or removes one adaptation file on a script source the way an
// installation does, so an author can see beforehand what happens to Default.jss.
#include "tools/zebo-pack/adapt_command.h"

#include <algorithm>
#include <cstdio>

#include "adaptation/directives.h"
#include "adaptation/insertion.h"
#include "adaptation/script_scan.h"
#include "core/cp1252.h"
#include "tools/zebo-pack/adaptation_report.h"

namespace zebo::pack {
namespace {

constexpr char kUsage[] =
    "usage: zebo-pack adapt apply|remove ADAPTATION SOURCE [-o OUT] [--strict]\n"
    "  apply     remove the adaptation's earlier changes from SOURCE, then make them anew,\n"
    "            telling for each directive where its lines went (lines of the result)\n"
    "  remove    only remove them\n"
    "  -o OUT    write the result to OUT; without it SOURCE is replaced\n"
    "  --strict  a directive that does nothing is an error (exit 1, nothing written),\n"
    "            not only a warning\n"
    "Lines end with CR LF, as the installer writes them. Conflicts leave SOURCE untouched.\n";

// Wrong usage: prints the message and then the whole usage text to stderr, and returns 2, the
// tool's exit code for a bad command line.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "zebo-pack adapt: %s\n%s", message.c_str(), kUsage);
  return 2;
}

// Bad input or a failed step: prints only the message and returns 1, so the caller can return the
// result directly.
int Failure(const std::string& message) {
  std::fprintf(stderr, "zebo-pack adapt: %s\n", message.c_str());
  return 1;
}

// The engine's own lines are Windows-1252; the terminal gets UTF-8.
void PrintLines(std::FILE* stream, const std::string& text) {
  std::string out = Cp1252ToUtf8(text);
  // Adds a line feed only when one is missing. Conflict messages that already end with a line feed
  // are not followed by an empty line.
  if (!out.empty() && out.back() != '\n') out += '\n';
  std::fputs(out.c_str(), stream);
}

}  // namespace

int RunAdaptCommand(Files& files, const std::vector<std::string>& args) {
  // Help is also looked for among the later arguments (see the loop), so `adapt apply --help`
  // prints the usage before any operand is checked.
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (args.empty()) return UsageError("missing apply or remove");
  const std::string& mode = args[0];
  if (mode != "apply" && mode != "remove") return UsageError("unknown mode '" + mode + "'");
  std::vector<std::string> paths;
  std::string out;
  bool hasOut = false;
  bool strict = false;
  // Options and operands may come in any order. A lone "-" is not taken as an option (size check
  // below), so it counts as a path.
  for (size_t k = 1; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "-o" || arg == "--output") {
      if (hasOut) return UsageError("-o given twice");
      // A missing or empty file name after -o is refused here, so the target can never be an empty
      // path.
      if (k + 1 >= args.size() || args[k + 1].empty()) return UsageError("-o needs a file name");
      out = args[++k];
      hasOut = true;
    } else if (arg == "--strict") {
      strict = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return UsageError("unknown option '" + arg + "'");
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.size() != 2) return UsageError("expected ADAPTATION and SOURCE");
  const std::string& adaptation = paths[0];
  const std::string& source = paths[1];

  AdaptationState state;
  AdaptationFileLines lines;
  if (!ParseAdaptationFile(files, state, adaptation, "", &lines)) {
    return Failure("cannot read the adaptation file " + adaptation);
  }
  // With no file to adapt, the installer's own Windows-1252 message is printed (converted to
  // UTF-8) before the tool's English one.
  if (state.FileToAdapt.empty()) {
    PrintLines(stderr, "! Le nom du fichier \xE0 adapter n'est pas correct");
    return Failure(adaptation + " has no merge_file line");
  }
  // Refused directive texts stop the command before the source is even read. Each refusal line is
  // printed first.
  const std::vector<std::string> errors = AdaptationInputErrors(state);
  if (!errors.empty()) {
    for (const std::string& line : errors) PrintLines(stderr, line);
    return Failure("the adaptation file " + adaptation + " is refused");
  }
  if (!LoadScriptText(files, state, source)) return Failure("cannot read the source " + source);
  // Both modes first strip whatever an earlier run with this tag put in. For `remove` this is the
  // whole change; `apply` then inserts afresh, so applying twice gives the same result as applying
  // once.
  RemoveAdaptations(state, state.AdaptationTag);
  // Every directive's account on stdout; what did nothing also on stderr, as a warning.
  std::vector<AdaptationNote> notes = IgnoredLineNotes(lines);
  if (mode == "apply") {
    InsertionReport report;
    InsertAdaptations(state, &report);
    // Conflicts are found during insertion. The command returns before ReplaceScriptFile, so
    // neither SOURCE nor -o OUT is written.
    if (!state.ConflictMessages.empty()) {
      PrintLines(stderr, state.ConflictMessages);
      return Failure("conflicts: " + source + " is left as it was");
    }
    const std::vector<AdaptationNote> done = InsertionNotes(state, lines, report);
    notes.insert(notes.end(), done.begin(), done.end());
    std::stable_sort(
        notes.begin(), notes.end(),
        [](const AdaptationNote& a, const AdaptationNote& b) { return a.line < b.line; });
  }
  // Problem notes are counted and go to stderr with a "warning:"/"error:" word. Plain accounts go
  // to stdout without it.
  int warnings = 0;
  for (const AdaptationNote& note : notes) {
    if (note.problem) {
      ++warnings;
      std::fprintf(stderr, "%s\n", NoteLine(adaptation, note, true).c_str());
    } else {
      std::printf("%s\n", NoteLine(adaptation, note, false).c_str());
    }
  }
  // Flushes stdout so the accounts already printed appear before the stderr message that may
  // follow.
  std::fflush(stdout);
  // Under --strict the notes are still all printed first. Only the write is skipped, and the exit
  // code is 1.
  if (strict && warnings > 0) {
    return Failure(std::to_string(warnings) +
                   " warning(s) with --strict: " + (hasOut ? out : source) + " is not written");
  }
  const std::string& target = hasOut ? out : source;
  if (!ReplaceScriptFile(files, state, target)) return Failure("cannot write " + target);
  std::printf("%s %s: tag %s, %s%s\n", mode == "apply" ? "applied" : "removed", adaptation.c_str(),
              Cp1252ToUtf8(state.AdaptationTag).c_str(), target.c_str(),
              warnings > 0 ? (" (" + std::to_string(warnings) + " warning(s))").c_str() : "");
  // InlineInsertions counts insertions that split a source line. Removing the adaptation later
  // does not join those lines again.
  if (state.InlineInsertions > 0) {
    std::printf(
        "note: %d insertion(s) fell inside a line; each starts a new line there, which stays "
        "when the adaptation is removed\n",
        static_cast<int>(state.InlineInsertions));
  }
  return 0;
}

}  // namespace zebo::pack
