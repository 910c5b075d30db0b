// Start-up on the fake platform: the single instance, the package scan and the one exit.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/fatal_error.h"
#include "platform/fake/fake_platform.h"

namespace zebo {
namespace {

// Each test sets fields of `fake` first and then calls Run, so the platform is fully prepared
// before the App is built over it; mainExe and log hold what the finished run left behind.
class Startup : public ::testing::Test {
 protected:
  // Runs the program; the exit code it ended with.
  int Run() {
    // The App is built inside Run, after the test has filled `fake`, so the start-up reads the
    // test's mutexes, windows and files rather than the defaults.
    App app(fake.platform);
    try {
      // On the fake platform the program's exit arrives here as a thrown fake::ProgramExited; a
      // RunProgram that returns normally never reached that exit.
      RunProgram(app);
    } catch (const fake::ProgramExited& exited) {
      // mainExe and the log are copied inside the catch because `app` is destroyed when Run
      // returns, and the tests read both afterwards.
      mainExe = app.core.mainExe;
      log.assign(app.core.log.Detailed().begin(), app.core.log.Detailed().end());
      return exited.code;
    }
    // Reached only when RunProgram returned without throwing; the -1 can never equal the 0 that
    // every test expects, so the test fails twice over.
    ADD_FAILURE() << "the program did not end through its exit";
    return -1;
  }
  fake::FakePlatform fake;
  std::string mainExe;
  std::vector<std::string> log;
};

// The existing "ZeBo" mutex tells start-up that another copy holds the single instance; of the
// three titles only the exact "ZeBo" is brought forward, not the lower-case one or the longer one.
TEST_F(Startup, ASecondCopyBringsTheStartingFirstCopyForwardAndEnds) {
  fake.host.existingMutexes = {"ZeBo"};
  fake.host.windowTitles = {"zebo", "ZeBo pour Word", "ZeBo"};
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(fake.host.broughtForward, std::vector<std::string>{"ZeBo"});
  // The second copy stops before any later step: it creates no mutex, shows no box, reads no
  // package and writes no file.
  EXPECT_TRUE(fake.host.createdMutexes.empty());
  EXPECT_TRUE(fake.ui.messages.empty());
  EXPECT_TRUE(mainExe.empty());  // the package is never read
  EXPECT_TRUE(fake.files.Journal().empty());
}

// With only the longer title open, the first copy counts as past its start, so nothing is brought
// forward and the second copy still ends with code 0 and no box.
TEST_F(Startup, ASecondCopyLeavesAFirstCopyPastItsStartAlone) {
  fake.host.existingMutexes = {"ZeBo"};
  fake.host.windowTitles = {"ZeBo pour Word"};
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(fake.host.broughtForward.empty());
  EXPECT_TRUE(fake.ui.messages.empty());
}

// Failing to create the mutex ends the run like a second copy would: code 0, no box and no package
// read.
TEST_F(Startup, AMutexThatCannotBeMadeEndsWithoutAWord) {
  fake.host.canCreateMutex = false;
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(fake.ui.messages.empty());
  EXPECT_TRUE(mainExe.empty());
}

// The path carries a non-ASCII byte so that the test also shows the exact bytes reach mainExe; the
// file starts like an executable but holds no package.
TEST_F(Startup, AnExecutableWithoutAPackageEndsWithTheErrorBox) {
  fake.host.executablePath =
      "C:\\T\xE9l\xE9"
      "chargements\\Setup.exe";
  fake.files.PutFile(fake.host.executablePath, "MZ no package here");
  EXPECT_EQ(Run(), 0);
  // The mutex is created before the package is read, and mainExe is set even though the read then
  // fails.
  EXPECT_EQ(fake.host.createdMutexes, std::vector<std::string>{"ZeBo"});
  EXPECT_EQ(mainExe, fake.host.executablePath);
  ASSERT_EQ(fake.ui.messages.size(), 1u);
  EXPECT_EQ(fake.ui.messages[0].title, "Erreur");
  EXPECT_EQ(fake.ui.messages[0].text,
            "Les donn\xE9"
            "es du fichier d'installation sont \xE9rron\xE9"
            "es !");
  EXPECT_EQ(fake.ui.messages[0].buttons, MessageButtons::Ok);
  // The error box comes without a sound.
  EXPECT_TRUE(fake.sound.played.empty());
}

// The window is built while the machine is read; what goes wrong is told in the order of a start
// that did one after the other: the script manager first, then the window, then the package.
TEST(StartupFailures, TheWindowsFailureIsToldAfterTheScriptManagerAndBeforeThePackage) {
  // scriptManagerRuns chooses whether a script manager process exists; message is the one box text
  // expected, and nullptr stands for FatalErrorText(0), the window failure.
  struct Case {
    bool scriptManagerRuns;
    const char* message;
  };
  for (const Case& c :
       {Case{true, "Veuillez fermer le gestionnaire de script !"}, Case{false, nullptr}}) {
    SCOPED_TRACE(c.scriptManagerRuns);
    // Each case gets its own platform and App, so the process list and the failing control from
    // one case never reach the other.
    fake::FakePlatform machine;
    if (c.scriptManagerRuns) machine.processes.AddProcess(40, "C:\\JAWS\\JScript.exe");
    machine.ui.failAtControl = 0;  // the main window cannot be made
    App app(machine.platform);
    // A fatal error leaves through the same exit as a normal end, so the fake's ProgramExited is
    // expected here too.
    EXPECT_THROW(RunProgram(app), fake::ProgramExited);
    ASSERT_EQ(machine.ui.messages.size(), 1u);
    // Only one box appears in either case: when the script manager runs, its message is shown
    // instead of the window failure.
    EXPECT_EQ(machine.ui.messages[0].text, c.message ? c.message : FatalErrorText(0));
    const auto& lines = app.core.log.Detailed();
    // The Windows language line is logged only when the script manager does not stop the start, so
    // it counts 0 with it and 1 without.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Lang of Windows = fra"),
              c.scriptManagerRuns ? 0 : 1);
    // rfind with position 0 is a prefix test: no line starting with "* File Scan" means the
    // package scan never began in either case.
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
      return line.rfind("* File Scan", 0) == 0;
    }));
  }
}

// Each LogPackageCreation call appends one detailed line that joins CreatedOn and the package date
// as a day, dropping the time of day.
TEST(PackageCreationLine, JoinsTheTextAndTheDay) {
  fake::FakePlatform fake;
  Core core(fake.platform);
  PackageInfo info;
  info.CreatedOn = "Auteur \xE9";
  info.Date = 1330596000;  // 01/03/2012 10:00
  LogPackageCreation(core, info);
  // An empty CreatedOn and a zero Date are still logged: the text leaves two spaces and zero
  // formats to the epoch day.
  info.CreatedOn.clear();
  info.Date = 0;
  LogPackageCreation(core, info);
  ASSERT_EQ(core.log.Detailed().size(), 2u);
  EXPECT_EQ(core.log.Detailed()[0], "* Created on Auteur \xE9 the 01/03/2012");
  EXPECT_EQ(core.log.Detailed()[1], "* Created on  the 01/01/1970");
}

}  // namespace
}  // namespace zebo
