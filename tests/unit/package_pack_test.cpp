// zebo-pack: the manifest, and the commands run through their library entry on real files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/md5.h"
#include "package/package_reader.h"
#include "platform/host/host_files.h"
#include "tests/unit/package_fixture.h"
#include "tools/zebo-pack/commands.h"
#include "tools/zebo-pack/manifest.h"

namespace zebo::pack {
namespace {

// Fixed clock handed to every parse and command run, so a manifest without a Date takes this
// moment and can be compared with CalendarSeconds of the same fields.
const LocalTime kNow{2026, 12, 11, 10, 30, 0};

constexpr const char* kMinimal =
    "[package]\nApplicationName = App\nScriptName = S\n"
    "[group]\nName = 2019\n"
    "[file]\nSource = a.jss\nGroup = 2019\n";

// Reads the shipped example and checks the values the parser converts rather than copies: text
// encoding, the date taken from kNow, flag names combined into bits, the password stored only as
// its MD5 hex digest, and group names turned into indexes.
TEST(Manifest, ReadsTheExample) {
  std::ifstream in(std::string(ZEBO_SOURCE_DIR) + "/examples/package.ini", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  Manifest m;
  std::string error;
  ASSERT_TRUE(ParseManifest(text.str(), kNow, m, error)) << error;
  EXPECT_EQ(m.info.ApplicationName, "Bloc-notes Plus");
  EXPECT_EQ(m.info.RecommendedJaws, "2019 \xE0 2025");  // UTF-8 in, Windows-1252 out
  EXPECT_EQ(m.info.Date, CalendarSeconds(2026, 12, 11, 10, 30, 0));
  EXPECT_EQ(m.info.Flags, InfoRestartJaws | InfoVersionButton);
  EXPECT_EQ(m.info.PasswordDigest, Md5Hex("bloc-notes"));
  EXPECT_NE(m.info.Comments.find("document,\r\ndu nom"), std::string::npos);
  EXPECT_EQ(m.groups, (std::vector<std::string>{"2019", "11.0"}));
  // Files keep their manifest order; file 7 belongs to the second group, so its Group is the index
  // 1, while file 11 gets StartSoundGroup instead of a group index.
  ASSERT_EQ(m.files.size(), 12u);
  EXPECT_EQ(m.files[5].record.Name, "BlocNotesPlusExtras.jss");
  EXPECT_EQ(m.files[5].record.Flags, FileCompile | FileOptional);
  EXPECT_EQ(m.files[5].record.CompileOrder, 3);
  EXPECT_EQ(m.files[6].record.Flags, FileCompile | FileProtected);
  EXPECT_EQ(m.files[7].record.Group, 1);
  EXPECT_EQ(m.files[7].record.TargetPath, "%JawsScriptPath%\\");
  EXPECT_EQ(m.files[11].record.Group, StartSoundGroup);
}

TEST(Manifest, DefaultsAndSpellings) {
  Manifest m;
  std::string error;
  // The leading bytes are a UTF-8 byte order mark, which must not break the first section header.
  // The appended keys test other spellings: Name overrides the stored name, Target sets
  // TargetPath, and Flags mixes a prefixed name, a raw hex number and a lowercase name separated
  // by a space and a comma.
  const std::string text = std::string("\xEF\xBB\xBF") + kMinimal +
                           "Name = Autre.jss\nTarget = %User%\\Settings\nFlags = FileAdaptation "
                           "0x1000,noCompile\nCompileOrder = -3\n";
  ASSERT_TRUE(ParseManifest(text, kNow, m, error)) << error;
  // No Date key, so the date is kNow; no Password key, so the digest stays empty.
  EXPECT_EQ(m.info.Date, CalendarSeconds(2026, 12, 11, 10, 30, 0));
  EXPECT_EQ(m.info.PasswordDigest, "");
  EXPECT_EQ(m.files[0].record.Name, "Autre.jss");
  // A trailing backslash is added to a target path that lacks one.
  EXPECT_EQ(m.files[0].record.TargetPath, "%User%\\Settings\\");
  EXPECT_EQ(m.files[0].record.Flags, FileAdaptation | FileNoCompile | 0x1000);
  EXPECT_EQ(m.files[0].record.CompileOrder, -3);
  // CalendarSeconds counts from 1970-01-01. 2000-03-01 is 10957 days (30 years, 7 of them leap)
  // plus 31 + 29 days later, 11017 days in all, and 11017 * 86400 = 951868800, which also shows
  // the leap day of 2000 is counted.
  EXPECT_EQ(CalendarSeconds(1970, 1, 1, 0, 0, 0), 0);
  EXPECT_EQ(CalendarSeconds(2000, 3, 1, 0, 0, 0), 951868800);
}

// Each case holds a manifest with one mistake and the start of the message expected; every message
// opens with the line where the mistake was found. Keys are reported lowercased while flag names
// keep their spelling, a date is refused both for a day that does not exist and for an hour out of
// range, and a missing [file] is reported at the last line read.
TEST(Manifest, MistakesNameTheirLine) {
  const std::string base = kMinimal;
  const std::pair<std::string, std::string> cases[] = {
      {base + "Colour = red\n", "line 9: unknown key \"colour\" in [file]"},
      {base + "[files]\n", "line 9: unknown section [files]"},
      {base + "Group = 2019\n", "line 9: \"Group\" was already given on line 8"},
      {base + "Flags = Compile, Shiny\n", "line 9: unknown file flag \"Shiny\""},
      {"[package]\nDate = 31/02/2026 10:00\n" + base.substr(10), "line 2: Date must be"},
      {"[package]\nDate = 1/1/2026 25:00\n" + base.substr(10), "line 2: Date must be"},
      {"[package]\nApplicationName = \xE4\xB8\xAD\n", "line 2: a character cannot be written"},
      {"[package]\nPassword = a\nPasswordDigest = 0123\n", "line 3: PasswordDigest must be"},
      {base + "Name = ..\\evil.jss\n", "line 6: the file name \"..\\evil.jss\" must be a plain"},
      {base + "[file]\nSource = b.jss\nGroup = 2020\n",
       "line 9: the group \"2020\" is not defined"},
      {base + "[group]\nName = 2019\n", "line 9: the group \"2019\" is defined twice"},
      {base + "just words\n", "line 9: expected \"Key = value\""},
      {"Name = x\n", "line 1: \"name\" comes before any section"},
      {"[package]\nApplicationName = A\nScriptName = S\n[group]\nName = g\n",
       "line 5: the manifest lists no [file]"},
      {base + "[sound]\nSource = s.wav\nGroup = 2019\n",
       "line 11: unknown key \"group\" in [sound]"},
  };
  for (const auto& [text, expected] : cases) {
    Manifest m;
    std::string error;
    EXPECT_FALSE(ParseManifest(text, kNow, m, error)) << expected;
    // rfind with position 0 only matches at the start, so this checks the message begins with the
    // expected text and lets any detail after it vary.
    EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
  }
}

// Runs zebo-pack commands on a fresh folder of the build machine.
class ZeboPackCommand : public ::testing::Test {
 protected:
  // mkdtemp replaces the XXXXXX in place and creates a unique folder. ZeBo.exe is written with an
  // explicit length of 9 so the embedded NUL and the 0xFF byte are kept; builds without --stub put
  // these same bytes at the head of the installer, as BuildListAndExtractTheExample checks.
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zebo-pack-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern + "/";
    Write("ZeBo.exe", std::string("MZ stub\0\xFF", 9));
  }
  // Removes the whole folder, with copied examples, built installers and extracted files.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void Write(const std::string& name, const std::string& content) {
    // Parent folders are created first so names such as "out/0/x" can be written; binary mode
    // keeps bytes and CRLF line ends exact.
    std::filesystem::create_directories(std::filesystem::path(dir_ + name).parent_path());
    std::ofstream(dir_ + name, std::ios::binary) << content;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Both streams are emptied first so each check sees only this run's output; dir_ is passed as
  // the working folder and kNow as the clock.
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    CommandContext context{files_, out_, err_, dir_, kNow};
    return RunZeboPack(context, args);
  }
  // Copies the examples into ex/, makes ex/chime.wav before the build, which packs it (it is
  // extracted later under group -2), then builds Setup.exe and returns the build's exit code.
  int BuildExample() {
    std::filesystem::copy(std::string(ZEBO_SOURCE_DIR) + "/examples", dir_ + "ex",
                          std::filesystem::copy_options::recursive);
    EXPECT_EQ(Run({"make-sound", dir_ + "ex/chime.wav"}), 0);
    return Run({"build", dir_ + "ex/package.ini", "-o", dir_ + "Setup.exe"});
  }

  host::HostFiles files_;
  std::ostringstream out_, err_;
  std::string dir_;
};

TEST_F(ZeboPackCommand, BuildListAndExtractTheExample) {
  ASSERT_EQ(BuildExample(), 0) << err_.str();
  const std::string installer = Read("Setup.exe");
  // The example is what an author should ship: check finds nothing in it.
  Write("Default.jss", "Void Function AutoStartEvent ()\r\n  Return\r\nEndFunction\r\n");
  // --source GROUP=PATH gives check a Default.jss for group "2019" to try the adaptations against;
  // exit 0 means no findings.
  EXPECT_EQ(Run({"check", dir_ + "ex/package.ini", "--source", "2019=" + dir_ + "Default.jss"}), 0)
      << out_.str();
  // The installer starts with the stub's bytes, a newline, the package marker and another newline.
  EXPECT_EQ(installer.rfind(std::string("MZ stub\0\xFF\n", 10) + JoinPackageMarker() + "\n", 0),
            0u);

  ASSERT_EQ(Run({"list", dir_ + "Setup.exe", "--json"}), 0) << err_.str();
  const std::string json = out_.str();
  // list --json writes texts back in UTF-8, although the manifest stores RecommendedJaws in
  // Windows-1252.
  EXPECT_NE(json.find("\"RecommendedJaws\": \"2019 \xC3\xA0 2025\""), std::string::npos);
  EXPECT_NE(json.find("\"Groups\": [\"2019\", \"11.0\"]"), std::string::npos);
  // The JSON escapes the single trailing backslash of the target path as two.
  EXPECT_NE(json.find("\"TargetPath\": \"%JawsScriptPath%\\\\\", \"Group\": 0, "
                      "\"CompileOrder\": 1"),
            std::string::npos);
  EXPECT_NE(json.find("\"Comments\": \"Scripts d'exemple : lecture des statistiques du "
                      "document,\\r\\ndu nom"),
            std::string::npos);
  ASSERT_EQ(Run({"list", dir_ + "Setup.exe"}), 0);
  EXPECT_NE(out_.str().find("Compile, Protected  BlocNotesPlusOutils.jss"), std::string::npos);

  // extract writes each file into a folder named after its group index, so the first group is
  // out/0, the second out/1 and the start sound out/-2.
  ASSERT_EQ(Run({"extract", dir_ + "Setup.exe", dir_ + "out"}), 0) << err_.str();
  EXPECT_EQ(Read("out/0/BlocNotesPlus.jsm"), Read("ex/2019/BlocNotesPlus.jsm"));
  EXPECT_EQ(Read("out/1/BlocNotesPlus_Default.jss"), Read("ex/11.0/BlocNotesPlus_Default.jss"));
  EXPECT_EQ(Read("out/-2/chime.wav"), Read("ex/chime.wav"));
}

// Usage mistakes (no arguments, unknown command, missing -o, too few or too many arguments) exit
// with 2; a file that cannot be read or holds bad content exits with 1.
TEST_F(ZeboPackCommand, ExitCodesAndMessages) {
  EXPECT_EQ(Run({}), 2);
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out_.str().find("zebo-pack build MANIFEST"), std::string::npos);
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(out_.str(), std::string("zebo-pack ") + ZEBO_VERSION + "\n");
  EXPECT_EQ(Run({"frobnicate"}), 2);
  EXPECT_EQ(Run({"build", dir_ + "m.ini"}), 2);  // no -o
  EXPECT_EQ(Run({"list"}), 2);
  EXPECT_EQ(Run({"list", "a", "b"}), 2);
  EXPECT_EQ(Run({"extract", dir_ + "ZeBo.exe"}), 2);

  EXPECT_EQ(Run({"list", dir_ + "missing.exe"}), 1);
  // ZeBo.exe here is only the stub, with no package appended.
  EXPECT_EQ(Run({"list", dir_ + "ZeBo.exe"}), 1);  // no package in it
  EXPECT_NE(err_.str().find("holds no usable package"), std::string::npos);
  EXPECT_EQ(Run({"build", dir_ + "missing.ini", "-o", dir_ + "o.exe"}), 1);

  Write("m.ini", std::string(kMinimal) + "Flags = Sparkly\n");
  Write("a.jss", "x");
  EXPECT_EQ(Run({"build", dir_ + "m.ini", "-o", dir_ + "o.exe"}), 1);
  // Build prefixes manifest errors with the manifest's path before the line number.
  EXPECT_NE(err_.str().find("m.ini:line 9: unknown file flag"), std::string::npos) << err_.str();

  Write("m.ini", kMinimal);
  EXPECT_EQ(Run({"build", dir_ + "m.ini", "-o", dir_ + "o.exe", "--stub", dir_ + "none.exe"}), 1);
  std::filesystem::remove(dir_ + "a.jss");
  EXPECT_EQ(Run({"build", dir_ + "m.ini", "-o", dir_ + "o.exe"}), 1);
  EXPECT_NE(err_.str().find("line 6: cannot read"), std::string::npos) << err_.str();
  EXPECT_FALSE(std::filesystem::exists(dir_ + "o.exe"));
}

TEST_F(ZeboPackCommand, RefusesAStubThatAlreadyHoldsAPackage) {
  Write("m.ini", kMinimal);
  Write("a.jss", "x");
  ASSERT_EQ(Run({"build", dir_ + "m.ini", "-o", dir_ + "first.exe"}), 0) << err_.str();
  // first.exe already carries a package, so using it as a stub is refused rather than stacking a
  // second package on it.
  EXPECT_EQ(Run({"build", dir_ + "m.ini", "-o", dir_ + "second.exe", "--stub", dir_ + "first.exe"}),
            1);
  EXPECT_NE(err_.str().find("already holds a package"), std::string::npos);
}

TEST_F(ZeboPackCommand, ExtractRefusesNamesThatLeaveTheFolder) {
  // MakeInstaller writes the package directly, without the name checks that build applies. Extract
  // refuses "../evil.jss", writing it neither inside out/ nor beside it, still writes good.jss
  // into out/0, and exits with 1 because at least one name was refused.
  std::vector<PackEntry> entries = {
      testing::Entry("..", 0, "up"), testing::Entry("../evil.jss", 0, "evil"),
      testing::Entry("sub\\x.jss", 0, "x"), testing::Entry("good.jss", 0, "good")};
  Write("bad.exe", testing::MakeInstaller(entries).installer);
  EXPECT_EQ(Run({"extract", dir_ + "bad.exe", dir_ + "out"}), 1);
  EXPECT_NE(err_.str().find("refused the name \"../evil.jss\""), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "out/evil.jss"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "evil.jss"));
  EXPECT_EQ(Read("out/0/good.jss"), "good");
}

// Build refuses an adaptation file the installer would stop at, naming the file and the line.
TEST_F(ZeboPackCommand, BuildRefusesAdaptationFilesTheInstallerWouldStopAt) {
  const std::string manifest = std::string(kMinimal) + "Flags = Adaptation\n";
  Write("m.ini", manifest);
  const struct {
    const char* adaptation;
    const char* message;
  } cases[] = {
      {"", "m.ini:line 6: a.jss: no merge_file line"},
      {"; merge_tag T\r\n", "m.ini:line 6: a.jss: no merge_file line"},
      {"; merge_file Default.jss\r\n", "m.ini:line 6: a.jss: no merge_tag line"},
      {"; merge_file Default.jss\r\n\r\n; merge_tag My]Tag\r\n",
       "m.ini:line 6: a.jss:3: merge_tag \"My]Tag\" is refused"},
      {"; merge_file Default.jss\r\n; merge_tag T\r\n; merge_addend Say (\"open\r\n",
       "m.ini:line 6: a.jss:3: refused by the installer: ! Ligne d'adaptation refus\xC3\xA9"
       "e (cha\xC3\xAEne ou commentaire non ferm\xC3\xA9) : Say (\"open"},
      {"; merge_file C:\\Jaws\\Default.jss\r\n; merge_tag T\r\n",
       "m.ini:line 6: a.jss:1: merge_file \"C:\\Jaws\\Default.jss\" is not a file name"},
  };
  // After every refusal o.exe must not exist, so a failed build never leaves an installer.
  for (const auto& c : cases) {
    Write("a.jss", c.adaptation);
    EXPECT_EQ(Run({"build", dir_ + "m.ini", "-o", dir_ + "o.exe"}), 1) << c.adaptation;
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("(the installer would stop at this file)"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir_ + "o.exe"));
  }
  // Directive-like lines that do nothing are the business of check, not a refusal.
  Write("a.jss", "; merge_file Default.jss\r\n; merge_tag T\r\n\t; merge_addend X\r\n");
  // The tab-indented merge_addend is not refused; check warns about it instead, as
  // CheckReportsOneLinePerFinding shows.
  EXPECT_EQ(Run({"build", dir_ + "m.ini", "-o", dir_ + "o.exe"}), 0) << err_.str();
}

TEST_F(ZeboPackCommand, CheckReportsOneLinePerFinding) {
  // a.jss and b.jss are adaptations sharing the tag Mine, gone.jss does not exist, and c.jss holds
  // directives without the Adaptation flag; Default.jss already carries a script tagged Other.
  Write("m.ini", std::string(kMinimal) + "Flags = Adaptation\n" +
                     "[file]\nSource = b.jss\nGroup = 2019\nFlags = Adaptation\n" +
                     "[file]\nSource = gone.jss\nGroup = 2019\n" +
                     "[file]\nSource = c.jss\nGroup = 2019\n");
  Write("c.jss", "; Forgot its flag\r\n; merge_file Default.jss\r\n; merge_tag C\r\n");
  Write("a.jss",
        "; merge_file Default.jss\r\n; merge_tag Mine\r\n"
        "; merge_addendfunction AutoStartEvent MyStart ()\r\n"
        "; merge_addendfunction NoSuchFunction MyOther ()\r\n"
        "; merge_replacescript SayLine MySayLine ()\r\n\t; merge_addend X\r\n");
  Write("b.jss", "; merge_file Default.jss\r\n; merge_tag Mine\r\n");
  Write("Default.jss",
        "Void Function AutoStartEvent ()\r\n  Return\r\nEndFunction\r\n"
        "Script SayLine (); [ ZeBoComment-Other ]\r\nEndScript\r\n");
  // Any finding makes check exit with 1; the report goes to out_, not err_.
  EXPECT_EQ(Run({"check", dir_ + "m.ini", "--source", "2019=" + dir_ + "Default.jss"}), 1);
  const std::string report = out_.str();
  const std::string a = dir_ + "a.jss";
  for (const std::string& line :
       {dir_ + "m.ini:14: error: cannot read " + dir_ + "gone.jss\n",
        a + ":6: warning: merge_addend: a tab before the \";\" makes the installer ignore",
        dir_ + "b.jss:2: error: merge_tag Mine is also the tag of " + a,
        dir_ + "Default.jss: carries the adaptations tagged other\n",
        a + ":3: merge_addendfunction AutoStartEvent: added at line 2\n",
        a + ":4: warning: merge_addendfunction NoSuchFunction: no function NoSuchFunction",
        a + ":5: merge_replacescript SayLine: the script at line 5 is already replaced by the "
            "adaptation \"other\"; nothing replaced\n",
        a + ": error: conflict: Le script \"sayline\" est d\xC3\xA9ja utilis\xC3\xA9 par other\n",
        dir_ + "c.jss:2: warning: merge directives in a file whose Flags lack Adaptation",
        std::string("check: 6 findings\n")}) {
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n---\n" << report;
  }

  // A clean manifest; a manifest mistake; usage.
  Write("m.ini", std::string(kMinimal) + "Flags = Adaptation\n");
  Write("a.jss", "; merge_file Default.jss\r\n; merge_tag Mine\r\n");
  // Without --source nothing is compared with a Default.jss, and a manifest without findings
  // prints only the summary line.
  EXPECT_EQ(Run({"check", dir_ + "m.ini"}), 0) << out_.str();
  EXPECT_EQ(out_.str(), "check: no findings\n");
  Write("m.ini", std::string(kMinimal) + "Flags = Sparkly\n");
  EXPECT_EQ(Run({"check", dir_ + "m.ini"}), 1);
  // check reports manifest mistakes in the same path:line: error: form as its other findings, on
  // out_.
  EXPECT_EQ(out_.str().rfind(dir_ + "m.ini:9: error: unknown file flag", 0), 0u) << out_.str();
  // Missing manifest, extra argument, --source without a value or without "=", and an unknown
  // option each exit with 2.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"check"},
                                               {"check", "a", "b"},
                                               {"check", "m.ini", "--source"},
                                               {"check", "m.ini", "--source", "2019"},
                                               {"check", "m.ini", "--frob"}}) {
    EXPECT_EQ(Run(args), 2) << ::testing::PrintToString(args);
  }
  Write("m.ini", kMinimal);
  // A --source naming a group the manifest does not define is a usage mistake, not a finding.
  EXPECT_EQ(Run({"check", dir_ + "m.ini", "--source", "2018=x.jss"}), 2);
}

TEST_F(ZeboPackCommand, JsonEscapesTexts) {
  PackageState p;
  p.info.ApplicationName = "a\"b\\c\x01\xE9";
  p.groups.push_back({"g"});
  EXPECT_NE(PackageJson(p).find("\"ApplicationName\": \"a\\\"b\\\\c\\u0001\xC3\xA9\""),
            std::string::npos);
}

}  // namespace
}  // namespace zebo::pack
