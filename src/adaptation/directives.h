// The adaptation file's merge directives, and loading and saving the script source it adapts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "adaptation/adaptation_state.h"
#include "platform/files.h"

namespace zebo {

// A line of an adaptation file that looks like a directive but that the parser passes over.
struct IgnoredDirectiveLine {
  enum class Why {
    TabBeforeSemicolon,  // the line starts with a tab: not a comment line for the parser
    TabAfterKeyword,     // "merge_tag<tab>x": the keyword is then another word
    UnknownKeyword,      // a word that starts like a directive but is none of the eight
    MissingNameOrText,   // a block directive without its name or its text
    Repeated,            // a later merge_tag or merge_file line replaced this one
  };
  int32_t line = 0;  // from 1
  Why why = Why::UnknownKeyword;
  std::string keyword;  // as written
};

// Where the parsed things stand in the adaptation file, for the author's tool (the installer asks
// for none). Lines count from 1; CR LF, a lone LF and a lone CR each end one line.
struct AdaptationFileLines {
  std::vector<int32_t> directives;  // the line of each MergeDirectives record, in order
  int32_t tagLine = 0;              // the merge_tag line that counts; 0 when there is none
  int32_t fileLine = 0;             // the merge_file line that counts; 0 when there is none
  std::vector<IgnoredDirectiveLine> ignored;
};

// Reads the directives of an adaptation file into `state` (directives, tag, file to adapt). With
// an empty content the file at `path` is read; otherwise `path` only names the include line.
// 0 when the file had to be read and could not be, whole. `lines`, when given, is filled too.
[[nodiscard]] int ParseAdaptationFile(Files& files, AdaptationState& state, const std::string& path,
                                      std::string_view content,
                                      AdaptationFileLines* lines = nullptr);

// Reads the whole source into ScriptText (up to its first NUL byte). False, and ScriptText left
// as it was, when the file cannot be read.
[[nodiscard]] bool LoadScriptText(Files& files, AdaptationState& state, const std::string& path);

// The bytes SaveScriptText writes for a text: LF as CR LF, one of two final line feeds dropped.
std::string SavedScriptBytes(std::string_view text);

// Writes ScriptText to `path` (created or emptied) with CR LF line ends.
[[nodiscard]] bool SaveScriptText(Files& files, const AdaptationState& state,
                                  const std::string& path);

// Replaces the source at `path` in one step: ScriptText goes to `path` + ".Tmp", which is then
// renamed over the source, so an interruption leaves the old or the new source, never a part.
// The temporary file is removed again when anything fails.
[[nodiscard]] bool ReplaceScriptFile(Files& files, const AdaptationState& state,
                                     const std::string& path);

// What makes the parsed adaptation unusable before anything is changed: a tag that is empty or
// holds a bracket or a line break, or a directive text whose line could never be found again by
// the removal. One step-list line each; empty when all is well. `directiveOf`, when given, gets
// for each line the index of the directive it is about (-1 for the tag).
std::vector<std::string> AdaptationInputErrors(const AdaptationState& state,
                                               std::vector<int>* directiveOf = nullptr);

}  // namespace zebo
