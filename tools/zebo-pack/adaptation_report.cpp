// The author's account of an adaptation file, in the tool's English, built on the engine's own
// parse and insertion so that it tells what the installer will do.
#include "tools/zebo-pack/adaptation_report.h"

#include <algorithm>

#include "adaptation/script_scan.h"
#include "core/cp1252.h"

namespace zebo::pack {
namespace {

std::string Utf8(const std::string& cp1252) {
  return Cp1252ToUtf8(cp1252);
}

// Maps the directive kind back to its keyword. Function- and script-level kinds, with or without
// the MergeReplace bit, have their own keywords. Every other kind falls to the default, where
// AtBegin picks between merge_addbegin and merge_addend.
const char* Keyword(const MergeDirective& d) {
  switch (d.DirectiveKind) {
    case MergeFunctionLevel:
      return "merge_addendfunction";
    case MergeScriptLevel:
      return "merge_addendscript";
    case MergeReplace | MergeFunctionLevel:
      return "merge_replacefunction";
    case MergeReplace | MergeScriptLevel:
      return "merge_replacescript";
    default:
      return d.AtBegin ? "merge_addbegin" : "merge_addend";
  }
}

// Example: a function-level replace named Foo gives "merge_replacefunction Foo: ". A directive
// with no block name gives "merge_addend: ".
std::string Label(const MergeDirective& d) {
  std::string label = Keyword(d);
  if (!d.BlockName.empty()) label += " " + Utf8(d.BlockName);
  return label + ": ";
}

std::string LineList(const std::vector<int32_t>& lines) {
  std::string out = lines.size() == 1 ? "line " : "lines ";
  for (size_t i = 0; i < lines.size(); ++i) {
    out += (i ? ", " : "") + std::to_string(lines[i]);
  }
  return out;
}

// Directive lines are recorded by the parser in directive order. An index past them yields 0,
// which NoteLine shows as a note about the whole file.
int32_t LineOf(const AdaptationFileLines& lines, size_t directive) {
  return directive < lines.directives.size() ? lines.directives[directive] : 0;
}

// The lines of a text, without their line feeds.
std::vector<std::string_view> SplitLines(const std::string& text) {
  // Splits at '\n' only, so a CR of a CR LF line stays at the end of its view. A final line feed
  // adds no empty last line, while "a\n\nb" gives "a", "", "b". The views point into `text`, which
  // must outlive them.
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out.emplace_back(text.data() + start, end - start);
    start = end + 1;
  }
  return out;
}

// The tags of the insertion marks ("[ ZeBo-tag ]") and disable marks ("[ ZeBoComment-tag ]") a
// line holds, in lower case.
void MarksOf(std::string_view line, std::vector<std::string>& tags) {
  // Every '[' starts a candidate mark, closed by the next ']'. An unclosed '[' ends the scan of
  // the line. The inside is trimmed of spaces before the prefix test, so "[ ZeBo-Foo ]" adds
  // "foo". A bare "[zebo-]" with nothing after the prefix adds nothing.
  const std::string lower = LowerCase(line);
  for (size_t open = lower.find('['); open != std::string::npos; open = lower.find('[', open + 1)) {
    const size_t close = lower.find(']', open);
    if (close == std::string::npos) return;
    std::string inner = lower.substr(open + 1, close - open - 1);
    const size_t first = inner.find_first_not_of(' ');
    const size_t last = inner.find_last_not_of(' ');
    inner = first == std::string::npos ? "" : inner.substr(first, last - first + 1);
    for (const char* prefix : {"zebocomment-", "zebo-"}) {
      if (inner.rfind(prefix, 0) == 0 && inner.size() > std::string(prefix).size()) {
        tags.push_back(inner.substr(std::string(prefix).size()));
        break;
      }
    }
  }
}

// The tag of another adaptation's disable mark on a header line of the result; empty for none.
std::string OtherReplacement(const std::vector<std::string_view>& result, int32_t header,
                             const std::string& ownTag) {
  // `header` is a 1-based line number of the result. Out-of-range numbers, including 0, give no
  // tag.
  if (header < 1 || static_cast<size_t>(header) > result.size()) return "";
  const std::string line = LowerCase(result[static_cast<size_t>(header) - 1]);
  for (size_t at = line.find("zebocomment-"); at != std::string::npos;
       at = line.find("zebocomment-", at + 1)) {
    // 12 is the length of "zebocomment-". The tag runs to the next ']', or to the end of the line
    // when there is none. Only trailing spaces are trimmed from it.
    const size_t start = at + 12;
    const size_t end = line.find(']', start);
    std::string tag =
        line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    while (!tag.empty() && tag.back() == ' ') tag.pop_back();
    // Returns the first disable-mark tag that is not this adaptation's own. A header disabled only
    // by the own tag yields "".
    if (tag != ownTag) return tag;
  }
  return "";
}

// Refuses an empty name, a leading or trailing slash or backslash, control bytes, and the
// characters : * ? " < > |. A ':' covers drive letters, so "C:\x.jss" is refused while "sub\x.jss"
// passes.
bool IsRelativeFileName(const std::string& name) {
  if (name.empty() || name.front() == '\\' || name.front() == '/' || name.back() == '\\' ||
      name.back() == '/') {
    return false;
  }
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
           c == '|';
  });
}

}  // namespace

void ParsePackagedAdaptation(Files& files, const std::string& content, const std::string& name,
                             AdaptationState& state, AdaptationFileLines& lines) {
  // Works on a copy so the caller's content keeps its NUL bytes. Each NUL becomes a line feed, as
  // a line end.
  std::string text = content;
  for (char& c : text) {
    if (c == '\0') c = '\n';
  }
  // Empty content never reaches the parser. The three state fields are cleared, and the line
  // record is reset to its defaults.
  if (text.empty()) {
    state.MergeDirectives.clear();
    state.AdaptationTag.clear();
    state.FileToAdapt.clear();
    lines = AdaptationFileLines{};
    return;
  }
  (void)ParseAdaptationFile(files, state, name, text, &lines);
}

// Each ignored line becomes a problem note at its own line, but never an error, since the
// installer goes on past it.
std::vector<AdaptationNote> IgnoredLineNotes(const AdaptationFileLines& lines) {
  std::vector<AdaptationNote> notes;
  for (const IgnoredDirectiveLine& ignored : lines.ignored) {
    const std::string word = Utf8(ignored.keyword);
    std::string text;
    switch (ignored.why) {
      case IgnoredDirectiveLine::Why::TabBeforeSemicolon:
        text = word + ": a tab before the \";\" makes the installer ignore this line";
        break;
      case IgnoredDirectiveLine::Why::TabAfterKeyword:
        text =
            word + ": a tab after the keyword makes the installer ignore this line (use a space)";
        break;
      case IgnoredDirectiveLine::Why::UnknownKeyword:
        text = word + ": not a directive the installer knows; the line is ignored";
        break;
      case IgnoredDirectiveLine::Why::MissingNameOrText:
        text = word + ": needs a name and a text; the line adds nothing";
        break;
      case IgnoredDirectiveLine::Why::Repeated:
        text = word + ": replaced by a later " + word + " line; this one does not count";
        break;
    }
    notes.push_back({ignored.line, true, text});
  }
  return notes;
}

std::vector<AdaptationNote> InstallRefusals(const AdaptationState& state,
                                            const AdaptationFileLines& lines) {
  std::vector<AdaptationNote> notes;
  // A merge_file line that names nothing and a missing merge_file line give different texts.
  // lines.fileLine is 0 when the line is absent, so that note is about the whole file.
  if (state.FileToAdapt.empty()) {
    notes.push_back({lines.fileLine, true,
                     lines.fileLine ? "merge_file names no file"
                                    : "no merge_file line: the installer stops at this file",
                     true});
  } else if (!IsRelativeFileName(state.FileToAdapt)) {
    notes.push_back({lines.fileLine, true,
                     "merge_file \"" + Utf8(state.FileToAdapt) +
                         "\" is not a file name relative to the adaptation file's folder",
                     true});
  }
  if (state.AdaptationTag.empty()) {
    notes.push_back({lines.tagLine, true,
                     lines.tagLine ? "merge_tag names no tag"
                                   : "no merge_tag line: the installer stops at this file",
                     true});
  }
  // directiveOf runs parallel to errors. A negative entry marks an error about the tag rather than
  // a directive.
  std::vector<int> directiveOf;
  const std::vector<std::string> errors = AdaptationInputErrors(state, &directiveOf);
  for (size_t i = 0; i < errors.size(); ++i) {
    if (directiveOf[i] < 0) {
      // An empty tag already has its own note above, so only a non-empty refused tag is reported
      // here.
      if (!state.AdaptationTag.empty()) {
        notes.push_back({lines.tagLine, true,
                         "merge_tag \"" + Utf8(state.AdaptationTag) +
                             "\" is refused: no \"[\", \"]\" or blank at its end",
                         true});
      }
      continue;
    }
    notes.push_back({LineOf(lines, static_cast<size_t>(directiveOf[i])), true,
                     "refused by the installer: " + Utf8(errors[i]), true});
  }
  return notes;
}

std::vector<AdaptationNote> InsertionNotes(const AdaptationState& state,
                                           const AdaptationFileLines& lines,
                                           const InsertionReport& report) {
  std::vector<AdaptationNote> notes;
  const std::vector<std::string_view> result = SplitLines(state.ScriptText);
  const std::string ownTag = LowerCase(state.AdaptationTag);
  // Directives and report entries are matched by index. The loop stops at the shorter of the two.
  for (size_t k = 0; k < state.MergeDirectives.size() && k < report.directives.size(); ++k) {
    const MergeDirective& d = state.MergeDirectives[k];
    const DirectiveOutcome& outcome = report.directives[k];
    const int32_t at = LineOf(lines, k);
    // The low byte holds the level; MergeReplace is a flag outside it.
    const int32_t level = d.DirectiveKind & 0xFF;
    const bool replace = (d.DirectiveKind & MergeReplace) != 0;
    const char* block = level == MergeScriptLevel ? "script" : "function";
    const char* end = level == MergeScriptLevel ? "EndScript" : "EndFunction";
    std::string text = Label(d);
    bool problem = false;
    // File-level directives have no block name, so their report lines are where they were added in
    // the result.
    if (level == MergeFileLevel) {
      if (!outcome.lines.empty()) {
        text += "added at " + LineList(outcome.lines);
      } else {
        text +=
            "the source has no script or function header the installer recognises; "
            "nothing added";
        problem = true;
      }
    } else if (replace && !outcome.blocks.empty() && outcome.disabledLines == 0 &&
               !OtherReplacement(result, outcome.blocks.front(), ownTag).empty()) {
      // The conflict itself is told by ConflictNotes.
      text += "the " + std::string(block) + " at " + LineList(outcome.blocks) +
              " is already replaced by the adaptation \"" +
              Utf8(OtherReplacement(result, outcome.blocks.front(), ownTag)) +
              "\"; nothing replaced";
    } else if (!outcome.lines.empty()) {
      if (replace) {
        text += "replaced the " + std::string(block) + " at " + LineList(outcome.blocks) + " (" +
                std::to_string(outcome.disabledLines) + " lines disabled); its line added at " +
                LineList(outcome.lines);
      } else {
        text += "added at " + LineList(outcome.lines);
      }
      // More than one block of the name means the text went in several times, which is reported as
      // a problem.
      if (outcome.lines.size() > 1) {
        text += " (the source has " + std::to_string(outcome.lines.size()) + " " + block +
                "s of that name)";
        problem = true;
      }
    } else if (!outcome.blocks.empty()) {
      text += "the " + std::string(block) + " at " + LineList(outcome.blocks) + " has no " + end +
              " the installer recognises; nothing added";
      if (outcome.disabledLines > 0) {
        text += ", and " + std::to_string(outcome.disabledLines) +
                " lines disabled to the end of the source";
      }
      problem = true;
    } else if (outcome.unrecognisedHeader > 0) {
      text += "line " + std::to_string(outcome.unrecognisedHeader) + " names the " + block +
              " but is no header the installer recognises (its return type, or its " +
              "parentheses); nothing " + (replace ? "replaced" : "added");
      problem = true;
    } else {
      text += "no " + std::string(block) + " " + Utf8(d.BlockName) + " in the source; nothing " +
              (replace ? "replaced" : "added");
      problem = true;
    }
    notes.push_back({at, problem, text});

    // A replacement disables what other adaptations added to the block: their lines stop working.
    if (replace && outcome.disabledLines > 0) {
      for (int32_t header : outcome.blocks) {
        std::vector<std::string> tags;
        // `header` is 1-based, so result[header] is the line after the header. The scan covers the
        // disabledLines lines that follow the header, bounded by the end of the result.
        for (int32_t n = header;
             n < header + outcome.disabledLines && static_cast<size_t>(n) < result.size(); ++n) {
          MarksOf(result[static_cast<size_t>(n)], tags);
        }
        // Sorting and removing duplicates gives one note per foreign tag per block, however many
        // lines carry that tag. The own tag is skipped.
        std::sort(tags.begin(), tags.end());
        tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
        for (const std::string& tag : tags) {
          if (tag == ownTag) continue;
          notes.push_back({at, true,
                           Label(d) + "the replaced " + block + " at line " +
                               std::to_string(header) + " holds lines of the adaptation \"" +
                               Utf8(tag) + "\", which stop working"});
        }
      }
    }
  }
  return notes;
}

std::vector<AdaptationNote> ConflictNotes(const AdaptationState& state) {
  std::vector<AdaptationNote> notes;
  for (std::string_view line : SplitLines(state.ConflictMessages)) {
    if (!line.empty()) notes.push_back({0, true, "conflict: " + Utf8(std::string(line))});
  }
  return notes;
}

std::vector<std::string> TagsInSource(const AdaptationState& state) {
  std::vector<std::string> tags;
  // Only lines holding a ';' are searched for marks; other lines are passed over even when they
  // contain a bracketed tag.
  for (std::string_view line : SplitLines(state.ScriptText)) {
    if (line.find(';') != std::string_view::npos) MarksOf(line, tags);
  }
  std::sort(tags.begin(), tags.end());
  tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
  return tags;
}

std::string NoteLine(const std::string& file, const AdaptationNote& note, bool warningWord) {
  std::string out = file + (note.line > 0 ? ":" + std::to_string(note.line) : std::string()) + ": ";
  if (note.problem && warningWord) out += note.error ? "error: " : "warning: ";
  return out + note.text;
}

}  // namespace zebo::pack
