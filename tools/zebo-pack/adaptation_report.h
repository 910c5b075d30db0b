// What an adaptation file does, told to its author: the directive lines the installer passes
// over, what each directive did to a source, and what would stop the installer.
#pragma once

#include <string>
#include <vector>

#include "adaptation/directives.h"
#include "adaptation/insertion.h"

namespace zebo::pack {

// One line of the report about an adaptation file. Texts are UTF-8.
struct AdaptationNote {
  int32_t line = 0;      // the adaptation file's line; 0 when the note is about the whole file
  bool problem = false;  // a warning or an error; false for a plain account of what was done
  std::string text;
  bool error = false;  // the installer would stop at the file
};

// Parses the content of an adaptation file as the installer reads it once installed (a NUL byte
// ends a line). An empty content gives no directives, no tag and no file to adapt.
void ParsePackagedAdaptation(Files& files, const std::string& content, const std::string& name,
                             AdaptationState& state, AdaptationFileLines& lines);

// The directive lines the installer passes over without a word.
std::vector<AdaptationNote> IgnoredLineNotes(const AdaptationFileLines& lines);

// What keeps the installer from using the parsed file: no merge_file or merge_tag, a merge_file
// that is no relative file name, a refused tag or directive text.
std::vector<AdaptationNote> InstallRefusals(const AdaptationState& state,
                                            const AdaptationFileLines& lines);

// What each directive did to the source, from the engine's report.
std::vector<AdaptationNote> InsertionNotes(const AdaptationState& state,
                                           const AdaptationFileLines& lines,
                                           const InsertionReport& report);

// The conflicts the insertion found, one note each.
std::vector<AdaptationNote> ConflictNotes(const AdaptationState& state);

// The tags of other adaptations that a prepared source carries, in lower case, sorted.
std::vector<std::string> TagsInSource(const AdaptationState& state);

// "FILE:LINE: " (or "FILE: "), then, when asked, "error: " or "warning: " before a problem's text.
std::string NoteLine(const std::string& file, const AdaptationNote& note, bool warningWord);

}  // namespace zebo::pack
