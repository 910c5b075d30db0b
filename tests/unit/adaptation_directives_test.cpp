// Reading merge directives, and loading and saving the adapted source.
#include <gtest/gtest.h>

#include "adaptation/directives.h"
#include "platform/fake/fake_files.h"

namespace zebo {
namespace {

// The path matters even though the content is given: a merge_addbegin or merge_addend without text
// becomes an Include of that path's file name.
AdaptationState Parse(std::string_view content, const std::string& path = "C:\\S\\MyApp.jss") {
  fake::FakeFiles files;
  AdaptationState state;
  EXPECT_EQ(ParseAdaptationFile(files, state, path, content), 1);
  return state;
}

TEST(AdaptationDirectives, TagLineForms) {
  struct Case {
    const char* content;
    const char* tag;
  };
  // Blanks may surround the ";" and the keyword, whose case does not count; the rest of the line
  // is the tag, trailing blanks trimmed. A lone CR ends a line, and a later tag line wins.
  const Case cases[] = {
      {";merge_tag MyApp", "MyApp"},
      {"   ;   merge_tag    MyApp   ", "MyApp"},
      {"; Merge_Tag MyApp", "MyApp"},
      {"; MERGE_TAG My App ; x", "My App ; x"},
      {"\t; merge_tag MyApp", ""},  // a tab is no blank before the ";"
      {"; merge_tag\tMyApp", ""},   // nor after the keyword
      {"; merge_tagMyApp", ""},
      {"Let x = 1 ; merge_tag MyApp", ""},
      {"; merge_tag First\r; merge_tag Second", "Second"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.content).AdaptationTag, c.tag) << c.content;
}

TEST(AdaptationDirectives, RecordsInFileOrder) {
  // The second merge_file wins, a directive without text is dropped and an unknown keyword is
  // skipped. In the expected records the low byte of DirectiveKind is 1 for functions, 3 for
  // scripts and 2 for file-level text, with 0x200 added for a replace.
  const AdaptationState state = Parse(
      "; merge_file First.jss\r\n; merge_file Default.jss\r\n"
      "; merge_addendfunction AutoStartEvent   MyStart ()  \n"
      "; merge_addendfunction AutoStartEvent\n"  // no text: nothing
      "; merge_replacescript SayLine MySayLine ()\n"
      "; merge_addendscript SayAll More ()\n"
      "; merge_replacefunction Foo Bar ()\n"
      "; merge_addbegin\n; merge_addend Say (\"x\") ; kept\n; merge_other x y\n");
  EXPECT_EQ(state.FileToAdapt, "Default.jss");
  const std::vector<MergeDirective> expected = {
      {1, 0, "AutoStartEvent", "MyStart ()"},
      {0x203, 0, "SayLine", "MySayLine ()"},
      {3, 0, "SayAll", "More ()"},
      {0x201, 0, "Foo", "Bar ()"},
      {2, 1, "", "Include \"MyApp.jss\""},
      {2, 0, "", "Say (\"x\") ; kept"},
  };
  ASSERT_EQ(state.MergeDirectives.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(state.MergeDirectives[k].DirectiveKind, expected[k].DirectiveKind) << k;
    EXPECT_EQ(state.MergeDirectives[k].AtBegin, expected[k].AtBegin) << k;
    EXPECT_EQ(state.MergeDirectives[k].BlockName, expected[k].BlockName) << k;
    EXPECT_EQ(state.MergeDirectives[k].LineText, expected[k].LineText) << k;
  }
  // Only the file name of the path goes into the Include, with "/" as separator too.
  EXPECT_EQ(Parse("; merge_addend", "/home/a/Other.jss").MergeDirectives[0].LineText,
            "Include \"Other.jss\"");
}

// A missing file gives 0; an empty file gives 1 and clears what the state held before, directives
// and tag included.
TEST(AdaptationDirectives, ReadsTheFileWhenNoContentIsGiven) {
  fake::FakeFiles files;
  AdaptationState state;
  state.MergeDirectives.push_back({1, 0, "Old", "Old ()"});
  state.AdaptationTag = "Old";
  EXPECT_EQ(ParseAdaptationFile(files, state, "C:\\S\\Missing.jss", ""), 0);
  files.PutFile("C:\\S\\Empty.jss", "");
  EXPECT_EQ(ParseAdaptationFile(files, state, "C:\\S\\Empty.jss", ""), 1);
  EXPECT_TRUE(state.MergeDirectives.empty());
  EXPECT_EQ(state.AdaptationTag, "");
  // The tag ends at the NUL, yet the lines after it are still read; the lone CR separates
  // merge_file from merge_addend.
  static constexpr char kWithNul[] = "; merge_tag A\0; merge_file B.jss\r; merge_addend";
  files.PutFile("C:\\S\\A.jss", std::string(kWithNul, sizeof kWithNul - 1));
  EXPECT_EQ(ParseAdaptationFile(files, state, "C:\\S\\A.jss", ""), 1);
  EXPECT_EQ(state.AdaptationTag, "A");
  EXPECT_EQ(state.FileToAdapt, "B.jss");
  ASSERT_EQ(state.MergeDirectives.size(), 1u);
  EXPECT_EQ(state.MergeDirectives[0].LineText, "Include \"A.jss\"");
}

// The author's tool asks where things stand and which directive-like lines do nothing; the parse
// itself is the same.
TEST(AdaptationDirectives, LinesOfTheParsedThingsAndOfIgnoredLines) {
  fake::FakeFiles files;
  AdaptationState state;
  AdaptationFileLines lines;
  const std::string content =
      "; merge_tag Old\r\n; merge_file Default.jss\r\n\r\n; merge_tag New\n"
      "; merge_addendfunction A B ()\r; merge_addendfunction Lonely\r\n"
      "\t; merge_addend X\r\n; merge_tag\tT\r\n; Merge_Addends X\r\n; merge_addend\r\n"
      "; merge_files and more\r\n; not a directive\r\n";
  ASSERT_EQ(ParseAdaptationFile(files, state, "C:\\A.jss", content, &lines), 1);
  EXPECT_EQ(state.AdaptationTag, "New");
  ASSERT_EQ(state.MergeDirectives.size(), 2u);
  EXPECT_EQ(lines.directives, (std::vector<int32_t>{5, 10}));
  EXPECT_EQ(lines.tagLine, 4);
  EXPECT_EQ(lines.fileLine, 2);
  using Why = IgnoredDirectiveLine::Why;
  const std::vector<std::pair<int32_t, Why>> expected = {
      {1, Why::Repeated},        {6, Why::MissingNameOrText}, {7, Why::TabBeforeSemicolon},
      {8, Why::TabAfterKeyword}, {9, Why::UnknownKeyword},    {11, Why::UnknownKeyword}};
  ASSERT_EQ(lines.ignored.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines.ignored[i].line, expected[i].first) << i;
    EXPECT_EQ(lines.ignored[i].why, expected[i].second) << i;
  }
  // The keyword is kept as written, case included.
  EXPECT_EQ(lines.ignored[3].keyword, "merge_tag");
  EXPECT_EQ(lines.ignored[4].keyword, "Merge_Addends");
}

// A file that is there but cannot be read whole is no adaptation file: half of it would lose the
// later directives and report a missing merge_file instead.
TEST(AdaptationDirectives, AFileThatCannotBeReadWholeIsUnreachable) {
  // The tag and merge_file come after the first line, so a partial read would keep only the
  // merge_addend. Both the locked and the broken read must give 0 and no directives.
  const std::string content = "; merge_addend X\r\n; merge_tag T\r\n; merge_file Default.jss\r\n";
  for (const bool locked : {true, false}) {
    fake::FakeFiles files;
    files.PutFile("C:\\S\\A.jss", content);
    if (locked) {
      files.Lock("C:\\S\\A.jss");
    } else {
      files.BreakReads("C:\\S\\A.jss", 20);
    }
    AdaptationState state;
    EXPECT_EQ(ParseAdaptationFile(files, state, "C:\\S\\A.jss", ""), 0) << locked;
    EXPECT_TRUE(state.MergeDirectives.empty());
  }
}

// A failed load leaves ScriptText as it was; a load stops at the first NUL. Saving turns LF into
// CR LF and keeps one line end at most at the close, so "x\n\n" and "x\n" both save as "x\r\n";
// empty stays empty.
TEST(AdaptationDirectives, LoadAndSave) {
  fake::FakeFiles files;
  AdaptationState state;
  state.ScriptText = "kept";
  EXPECT_FALSE(LoadScriptText(files, state, "C:\\S\\Default.jss"));
  EXPECT_EQ(state.ScriptText, "kept");
  files.PutFile("C:\\S\\Default.jss", std::string("a\r\nb\0c", 6));
  ASSERT_TRUE(LoadScriptText(files, state, "C:\\S\\Default.jss"));
  EXPECT_EQ(state.ScriptText, "a\r\nb");

  EXPECT_EQ(SavedScriptBytes("x\n\n"), "x\r\n");
  EXPECT_EQ(SavedScriptBytes("x\n"), "x\r\n");
  EXPECT_EQ(SavedScriptBytes("a\nb"), "a\r\nb");
  EXPECT_EQ(SavedScriptBytes(""), "");
  state.ScriptText = "x\ny\n\n";
  ASSERT_TRUE(SaveScriptText(files, state, "C:\\S\\Out.jss"));
  EXPECT_EQ(*files.Content("C:\\S\\Out.jss"), "x\r\ny\r\n");
}

// On success the source holds the saved bytes, no .Tmp remains, and the journal records no delete.
TEST(AdaptationDirectives, ReplaceScriptFileLeavesOldOrNewSource) {
  AdaptationState state;
  state.ScriptText = "new\n";
  {
    fake::FakeFiles files;
    files.PutFile("C:\\S\\Default.jss", "old\r\n");
    ASSERT_TRUE(ReplaceScriptFile(files, state, "C:\\S\\Default.jss"));
    EXPECT_EQ(*files.Content("C:\\S\\Default.jss"), "new\r\n");
    EXPECT_FALSE(files.Exists("C:\\S\\Default.jss.Tmp"));
    for (const auto& entry : files.Journal()) EXPECT_NE(entry.op, fake::FileOp::Delete);
  }
  // Whichever step fails, the source keeps its old content and no temporary file stays.
  for (int point = 1; point <= 3; ++point) {
    fake::FakeFiles files;
    files.PutFile("C:\\S\\Default.jss", "old\r\n");
    // FailAt makes the point-th file operation fail; points 1 to 3 are each tried in turn.
    files.FailAt(point);
    EXPECT_FALSE(ReplaceScriptFile(files, state, "C:\\S\\Default.jss")) << point;
    EXPECT_EQ(*files.Content("C:\\S\\Default.jss"), "old\r\n") << point;
    EXPECT_FALSE(files.Exists("C:\\S\\Default.jss.Tmp")) << point;
  }
}

}  // namespace
}  // namespace zebo
