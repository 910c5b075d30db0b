// The step-list and log lines of the failures that the other tests do not reach: the adaptation
// step's own failures, the runner's error summaries, the copy and the compilation pass.
#include <gtest/gtest.h>

#include <algorithm>

#include "operations/apply_adaptations.h"
#include "operations/operation_flags.h"
#include "tests/unit/operations_fixture.h"

namespace zebo {
namespace {

using testing::kAdaptation;
using testing::kOldDefault;
using testing::kRunControls;
using testing::kSettings;
using testing::OperationsFixture;
using Lines = std::vector<std::string>;

// Matches a whole line exactly; a line that only contains the text does not count.
bool Has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}
// Copies the detailed log into a vector so the tests can use front() and the search helpers on it.
Lines LogOf(const OperationsFixture& f) {
  return {f.core.log.Detailed().begin(), f.core.log.Detailed().end()};
}
// Appends the name directly to kSettings, so the settings folder constant carries its own trailing
// separator.
std::string InSettings(const char* name) {
  return std::string(kSettings) + name;
}

// The adaptation step alone, on a settings folder where the install already put the files.
TEST(StepTexts, AdaptationStepFailures) {
  // removeOnly is passed straight to ApplyAdaptations; spoil damages the fixture after the
  // adaptation file is placed; result is the expected return; stepLine must appear among the
  // steps.
  const struct Case {
    const char* what;
    int32_t removeOnly;
    void (*spoil)(OperationsFixture&);
    bool result;
    const char* stepLine;
    const char* fileToAdapt;  // the value of the "- FileToAdapt " log line; nullptr: none
  } cases[] = {
      {"adaptation file missing", 0,
       [](OperationsFixture& f) { (void)f.fp.files.DeleteFile(InSettings("BlocAdapt.jss")); },
       false, "! Le fichier d'adaptation n'est pas acc\xE9ssible !", nullptr},
      {"adaptation file locked", 0,
       [](OperationsFixture& f) { f.fp.files.Lock(InSettings("BlocAdapt.jss")); }, false,
       "! Le fichier d'adaptation n'est pas acc\xE9ssible !", nullptr},
      {"adaptation file read fails part-way", 1,
       [](OperationsFixture& f) { f.fp.files.BreakReads(InSettings("BlocAdapt.jss"), 30); }, false,
       "! Le fichier d'adaptation n'est pas acc\xE9ssible !", nullptr},
      {"no merge_file", 0,
       [](OperationsFixture& f) {
         // Replaces the adaptation file with one that has a merge_tag line but no merge_file line,
         // so parsing succeeds but names an empty file to adapt.
         f.fp.files.PutFile(InSettings("BlocAdapt.jss"), "; merge_tag Bloc\r\n");
       },
       false, "! Le nom du fichier \xE0 adapter n'est pas correct", ""},
      {"source cannot be loaded", 0,
       [](OperationsFixture& f) { f.fp.files.Lock(InSettings("Default.jss")); }, false,
       "! Erreur durant le chargement", "Default.jss"},
      {"source missing when removing", 1,
       [](OperationsFixture& f) { (void)f.fp.files.DeleteFile(InSettings("Default.jss")); }, true,
       "! Info, le fichier n'est pas acc\xE9ssible !", "Default.jss"},
      {"saved source cannot replace the old one", 0,
       [](OperationsFixture& f) {
         // Only Replace fails: the temporary file is written, but it cannot take the old source's
         // place.
         f.fp.files.FailWhen(
             [](fake::FileOp op, const std::string&) { return op == fake::FileOp::Replace; });
       },
       false, "! Erreur durant l'enregistrement", "Default.jss"},
      {"temporary file cannot be written", 1,
       [](OperationsFixture& f) {
         // Only writes to paths ending in ".Tmp" fail, so the removal case fails before any
         // replace is tried.
         f.fp.files.FailWhen([](fake::FileOp op, const std::string& path) {
           return op == fake::FileOp::Write && path.ends_with(".Tmp");
         });
       },
       false, "! Erreur durant l'enregistrement", "Default.jss"},
  };
  // A fresh fixture for each case keeps locks, deleted files and FailWhen predicates from one case
  // out of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OperationsFixture f;
    f.SetUpFullInstall();
    // The adaptation file is placed before spoil runs, so spoil can delete, lock, break or
    // overwrite it.
    f.fp.files.PutFile(InSettings("BlocAdapt.jss"), kAdaptation);
    c.spoil(f);
    // Every case expects false except the removal with a missing source, which only logs an info
    // line and still succeeds.
    EXPECT_EQ(ApplyAdaptations(f.ctx, c.removeOnly), c.result);
    EXPECT_TRUE(Has(f.Steps(), c.stepLine));
    // The adaptation file's step line is written before it is read, so it appears even when the
    // file cannot be opened.
    EXPECT_TRUE(Has(f.Steps(), "- Fichier d'adaptation BlocAdapt.jss"));
    const Lines log = LogOf(f);
    EXPECT_EQ(log.front(), "* Search Merge Default.Jss");
    EXPECT_TRUE(Has(log, "- MergeFile " + InSettings("BlocAdapt.jss")));
    // A non-null fileToAdapt means the file was read far enough to parse merge_file, which logs
    // exactly one "- FileToAdapt " line; an unreadable file logs none.
    const bool parsed = c.fileToAdapt != nullptr;
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(),
                      [](const std::string& line) { return line.starts_with("- FileToAdapt "); }),
        parsed ? 1 : 0);
    if (parsed) {
      EXPECT_TRUE(Has(log, std::string("- FileToAdapt ") + c.fileToAdapt));
      // Once the file to adapt is known, the failure line is the last step, so nothing runs after
      // it.
      EXPECT_EQ(f.Steps().back(), c.stepLine);  // nothing after the failure
    }
    // The source on disk is the old one or none; never a part.
    const std::string* source = f.File("Default.jss");
    EXPECT_TRUE(!source || *source == kOldDefault);
    EXPECT_EQ(f.File("Default.jss.Tmp"), nullptr);
  }
}

// The runner's error summaries that no other test reaches, and the lines behind them.
TEST(StepTexts, RunnerSummariesCopyAndCompileLines) {
  // flags selects which operations RunOperations runs; summary is the part of the error box
  // specific to the failure; stepLine and logLine are the lines behind it.
  const struct Case {
    const char* what;
    int32_t flags;
    void (*spoil)(OperationsFixture&);
    const char* summary;
    const char* stepLine;
    const char* logLine;
  } cases[] = {
      {"copy fails", OpCopy,
       [](OperationsFixture& f) {
         // Only writes to Bloc.jkm fail, so the copy operation hits an error on that file.
         f.fp.files.FailWhen([](fake::FileOp op, const std::string& path) {
           return op == fake::FileOp::Write && path.ends_with("Bloc.jkm");
         });
       },
       "- Erreur durant la copie des fichiers !\n", "! Erreur durant la copie du fichier",
       "* Copy file"},
      {"JAWS cannot be restarted", OpInstall,
       [](OperationsFixture& f) {
         (void)f.fp.files.DeleteFile(std::string(testing::kProgram) + "Jfw.Exe");
         // Jfw.Exe is deleted and a restart is requested with the target marked in use; the single
         // Yes answers the run's question, so the restart is attempted and fails.
         f.ctx.restartJaws = true;
         f.destinations.entries[0].InUse = 1;
         f.fp.ui.answers = {MessageAnswer::Yes};
       },
       "- Erreur durant le rechargement des scripts par JAWS !\n",
       " Erreur durant la relance de JAWS !", "* Search file to compile"},
      {"adaptation file gone when removing", OpRemoveAdaptations,
       [](OperationsFixture& f) { (void)f.fp.files.DeleteFile(InSettings("BlocAdapt.jss")); },
       "- Erreur durant le retrait des commande d'adaptation !\n",
       "! Le fichier d'adaptation n'est pas acc\xE9ssible !", "* Search Merge Default.Jss"},
      {"alias file gone when removing", OpRemoveAdaptations,
       [](OperationsFixture& f) { (void)f.fp.files.DeleteFile(InSettings("ConfigNames.Ini")); },
       "- Erreur durant le retrait des alias du fichier ConfiName.ini!\n",
       "! Le fichier ConfigNames.Ini ne peut \xEAtre ouvert !", "* Search file to compile"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OperationsFixture f;
    f.SetUpFullInstall();
    // Removing adaptations needs the adaptation file in place; it is put there before spoil so
    // that the "gone" case can delete it again.
    if (c.flags & OpRemoveAdaptations) f.fp.files.PutFile(InSettings("BlocAdapt.jss"), kAdaptation);
    c.spoil(f);
    int32_t done = 0;
    // RunOperations returns kRunControls.stepList in every case here, even though errors occurred.
    EXPECT_EQ(RunOperations(f.ctx, kRunControls, c.flags, done), kRunControls.stepList);
    ASSERT_FALSE(f.fp.ui.messages.empty());
    EXPECT_EQ(f.fp.ui.messages.back().title, "Erreur");
    // Each summary ends in "\n" so that it sits between the fixed header line and the closing
    // warning.
    EXPECT_EQ(f.fp.ui.messages.back().text,
              std::string("Des erreurs se sont produites : \n") + c.summary +
                  "Les scripts risquent de ne pas fonctionner correctement.");
    EXPECT_TRUE(Has(f.Steps(), c.stepLine));
    EXPECT_TRUE(Has(LogOf(f), c.logLine));
  }
}

}  // namespace
}  // namespace zebo
