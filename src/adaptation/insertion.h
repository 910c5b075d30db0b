// Inserting an adaptation's lines into the prepared source: block recognition on the scan copy,
// added lines at block ends and at the start and end of the source, replaced blocks disabled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "adaptation/adaptation_state.h"

namespace zebo {

// What one directive did to the source. Lines are those of the result (ScriptText once inserted,
// as saved), counted from 1.
struct DirectiveOutcome {
  std::vector<int32_t> lines;      // where its text went (once per block of its name)
  std::vector<int32_t> blocks;     // the headers of the blocks it aims at that the engine took
  int32_t disabledLines = 0;       // body lines its replacement disabled
  int32_t unrecognisedHeader = 0;  // a line that names its block but is no header for the engine
};

// What an insertion did, directive by directive, for an author's preview. The installer asks for
// none: the engine inserts the same with or without it.
struct InsertionReport {
  std::vector<DirectiveOutcome> directives;  // one per MergeDirectives record, in order
};

// Inserts the lines of every directive under AdaptationTag, disables replaced blocks and fills
// ConflictMessages. Requires RemoveAdaptations to have prepared ScriptText and ScanText. With a
// report, also tells what each directive did.
void InsertAdaptations(AdaptationState& state);
void InsertAdaptations(AdaptationState& state, InsertionReport* report);

// The lines contributed by the directives whose BlockName equals `name` (case ignored), whose
// kind has `level` as its low byte and whose AtBegin equals `atBegin`: each LineText followed by
// the insertion mark of AdaptationTag and a line feed, in list order.
std::string CollectDirectiveText(const AdaptationState& state, std::string_view name, int32_t level,
                                 int32_t atBegin);

// True when a directive replaces the block `name` with exactly this kind and the header line
// carries no other adaptation's disable mark; on such a mark a conflict line is added to
// ConflictMessages and the result is false.
[[nodiscard]] bool CheckBlockReplacement(AdaptationState& state, std::string_view name,
                                         int32_t kind, std::string_view headerLine);

}  // namespace zebo
