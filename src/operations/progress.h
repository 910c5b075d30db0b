// Where a run is, in the status bar: screen readers read it on a key (JAWS Insert+PageDown, NVDA
// Insert+End), so a user can ask during a long compilation which step and file are under way.
#pragma once

#include <cstdint>
#include <string>

#include "operations/run_context.h"

namespace zebo::progress {

// Phase names, followed in the status bar by the file's rank, the count and its name.
inline constexpr char kCopy[] = "Copie";
inline constexpr char kInstall[] = "Installation";
inline constexpr char kAdapt[] = "Adaptation";
inline constexpr char kRemoveAdaptation[] = "Retrait d'adaptation";
inline constexpr char kCompile[] = "Compilation";
inline constexpr char kUninstall[] = "D\xE9sinstallation";
inline constexpr char kAliases[] = "Mise \xE0 jour des alias : ConfigNames.ini";
inline constexpr char kRestart[] = "Rechargement de JAWS";
// The outcome, once every step has run.
inline constexpr char kSucceeded[] =
    "Op\xE9rations termin\xE9"
    "es avec succ\xE8s";
inline constexpr char kFailed[] =
    "Op\xE9rations termin\xE9"
    "es avec des erreurs";

// Shows "<phase> <index>/<count> : <file>" in the status bar.
void ShowFile(RunContext& ctx, const char* phase, int index, int count, const std::string& file);
// Shows a text of its own (a step without files, the outcome).
void ShowText(RunContext& ctx, const std::string& text);
// How many items of the run's group a step walks: all of them, or those whose flags hold `flag`.
int CountFiles(const RunContext& ctx, int32_t flag = 0);

}  // namespace zebo::progress
