// `zebo-pack adapt` on the build machine's file system.
#include "tools/zebo-pack/adapt_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/host_files.h"

namespace zebo {
namespace {

namespace fs = std::filesystem;

// Fixture: every test gets its own temporary directory holding MyApp.jss (tag MyApp, one
// add-at-end for AutoStartEvent) and Default.jss with kSource, and runs the real command on the
// host file system with both output streams captured.
class AdaptCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name joins gtest's random seed to the test's name, so tests and repeated runs never
    // share files; remove_all first clears what an interrupted run left behind.
    dir_ = fs::temp_directory_path() /
           ("zebo-adapt-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Write("MyApp.jss",
          "; merge_file Default.jss\n; merge_tag MyApp\n"
          "; merge_addendfunction AutoStartEvent MyStart ()\n");
    Write("Default.jss", kSource);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& content) const {
    std::ofstream(Path(name), std::ios::binary) << content;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Returns the command's exit code as it is: the tests expect 0 on success, 1 for bad input,
  // missing files or conflicts, and 2 for wrong arguments.
  int Run(std::vector<std::string> args) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = pack::RunAdaptCommand(files_, args);
    err_ = ::testing::internal::GetCapturedStderr();
    out_ = ::testing::internal::GetCapturedStdout();
    return code;
  }

  // LF line ends and no last line end: the outputs below show CR LF and a final line end, the form
  // the engine saves, so even a removal does not give these bytes back.
  static constexpr char kSource[] = "Function AutoStartEvent ()\n  Return\nEndFunction";
  host::HostFiles files_;
  fs::path dir_;
  std::string err_;
  std::string out_;
};

TEST_F(AdaptCommand, AppliesAndRemovesInPlaceOrToAnotherFile) {
  ASSERT_EQ(Run({"apply", Path("MyApp.jss"), Path("Default.jss"), "-o", Path("Out.jss")}), 0);
  EXPECT_EQ(Read("Default.jss"), kSource);
  const std::string applied =
      "Function AutoStartEvent ()\r\nMyStart () ; [ ZeBo-MyApp ]\r\n  Return\r\nEndFunction\r\n";
  EXPECT_EQ(Read("Out.jss"), applied);
  EXPECT_NE(out_.find("applied"), std::string::npos);

  // In place, apply then remove leaves the source in saved form (CR LF, last line end added), and
  // the temporary .Tmp beside it must be gone.
  ASSERT_EQ(Run({"apply", Path("MyApp.jss"), Path("Default.jss")}), 0);
  EXPECT_EQ(Read("Default.jss"), applied);
  ASSERT_EQ(Run({"remove", Path("MyApp.jss"), Path("Default.jss")}), 0);
  EXPECT_EQ(Read("Default.jss"), "Function AutoStartEvent ()\r\n  Return\r\nEndFunction\r\n");
  EXPECT_FALSE(fs::exists(Path("Default.jss.Tmp")));
}

TEST_F(AdaptCommand, ConflictsAndBadInputLeaveTheSourceAlone) {
  // The script is already disabled under the tag "other", so a replace under MyApp conflicts: exit
  // 1, and the source keeps its bytes.
  const std::string taken = "Script SayLine (); [ ZeBoComment-other ]\r\nEndScript\r\n";
  Write("Default.jss", taken);
  Write("Replace.jss",
        "; merge_file Default.jss\n; merge_tag MyApp\n"
        "; merge_replacescript SayLine MySayLine ()\n");
  EXPECT_EQ(Run({"apply", Path("Replace.jss"), Path("Default.jss")}), 1);
  // On stderr the accented letters are expected as UTF-8 byte pairs.
  EXPECT_NE(err_.find("Le script \"sayline\" est d\xC3\xA9ja utilis\xC3\xA9 par other"),
            std::string::npos);
  EXPECT_EQ(Read("Default.jss"), taken);

  // A "]" in the tag is refused before anything is written, since the tag sits inside the
  // bracketed marks.
  Write("BadTag.jss", "; merge_file Default.jss\n; merge_tag My]App\n");
  EXPECT_EQ(Run({"apply", Path("BadTag.jss"), Path("Default.jss")}), 1);
  EXPECT_NE(err_.find("! Le nom du tatouage n'est pas correct !"), std::string::npos);
  // A missing adaptation file and a missing source both give 1; the source checked afterwards is
  // still the taken text.
  EXPECT_EQ(Run({"apply", Path("Missing.jss"), Path("Default.jss")}), 1);
  EXPECT_EQ(Run({"remove", Path("MyApp.jss"), Path("Missing.jss")}), 1);
  EXPECT_EQ(Read("Default.jss"), taken);
}

// Every directive tells where its lines went; one that does nothing is a warning, an error with
// --strict (and then nothing is written).
TEST_F(AdaptCommand, ReportsEachDirectiveAndWarnsOfThoseThatDoNothing) {
  Write("MyApp.jss",
        "; merge_file Default.jss\n; merge_tag Test\n"
        "; merge_addendfunction AutoStartEvent MyStart ()\n"
        "; merge_addendfunction NoSuchFunction MyOther ()\n"
        "; merge_replacescript NoSuchScript X ()\n");
  ASSERT_EQ(Run({"apply", Path("MyApp.jss"), Path("Default.jss"), "-o", Path("Out.jss")}), 0);
  const std::string file = Path("MyApp.jss");
  EXPECT_NE(out_.find(file + ":3: merge_addendfunction AutoStartEvent: added at line 2\n"),
            std::string::npos)
      << out_;
  EXPECT_NE(err_.find(file + ":4: warning: merge_addendfunction NoSuchFunction: no function "
                             "NoSuchFunction in the source; nothing added\n"),
            std::string::npos)
      << err_;
  EXPECT_NE(err_.find(file + ":5: warning: merge_replacescript NoSuchScript: no script"),
            std::string::npos);
  EXPECT_EQ(out_.find("warning:"), std::string::npos);  // the warnings go to stderr alone
  EXPECT_NE(out_.find(" (2 warning(s))\n"), std::string::npos) << out_;

  // Out.jss is deleted first, so that its absence after the strict run shows nothing was written.
  fs::remove(Path("Out.jss"));
  EXPECT_EQ(
      Run({"apply", Path("MyApp.jss"), Path("Default.jss"), "-o", Path("Out.jss"), "--strict"}), 1);
  EXPECT_NE(err_.find("2 warning(s) with --strict"), std::string::npos) << err_;
  EXPECT_FALSE(fs::exists(Path("Out.jss")));
  EXPECT_EQ(Read("Default.jss"), kSource);

  // A merge_addend always finds its place at the end of the source, so even with --strict it
  // succeeds and stderr stays empty.
  Write("MyApp.jss", "; merge_file Default.jss\n; merge_tag Test\n; merge_addend X ()\n");
  EXPECT_EQ(Run({"apply", Path("MyApp.jss"), Path("Default.jss"), "--strict"}), 0);
  EXPECT_EQ(err_, "");
}

TEST_F(AdaptCommand, UsageErrors) {
  // A missing or unknown subcommand, too few or too many paths, -o without a value, -o given twice
  // and an unknown option: each must give 2 and print the usage.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"merge", "a", "b"},
      {"apply", "a"},
      {"apply", "a", "b", "c"},
      {"apply", "a", "b", "-o"},
      {"apply", "a", "b", "-o", "x", "-o", "y"},
      {"remove", "a", "b", "--force"},
  };
  for (const auto& args : cases) {
    EXPECT_EQ(Run(args), 2) << ::testing::PrintToString(args);
    EXPECT_NE(err_.find("usage: zebo-pack adapt"), std::string::npos);
  }
}

}  // namespace
}  // namespace zebo
