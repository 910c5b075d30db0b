// The operations of the real installer on real files, driven with the keyboard only, on the
// machine that scripts/jaws-prefix.sh dresses as one with JAWS 2019: an install after backup into
// the running JAWS with its restart, the removal of the adaptations, a copy into a chosen folder,
// and runs that fail. Each test puts the JAWS folders back as it found them.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <tlhelp32.h>
// After windows.h.
#include <commctrl.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness/wizard_driver.h"
#include "tools/zebo-pack/jcalg1_encoder.h"
#include "tools/zebo-pack/package_writer.h"

namespace zebo::e2e {
namespace {

// Waits for the installer's window and for the jfw.exe started by a test; kRunLimit is the wait
// for each message box of a run, which can include compilations and a JAWS restart.
constexpr DWORD kStartLimit = 30000;
constexpr DWORD kRunLimit = 90000;
// Matched by WaitForWindow, so it must follow the ApplicationName written into every package here,
// with its accented first letter.
const wchar_t kTitle[] = L"ZeBo pour \u00C9diteur de notes";
// The folder the restart test starts jfw.exe from, so that the installer finds that JAWS running.
const wchar_t kJawsFolder[] = L"C:\\Program Files\\Freedom Scientific\\JAWS\\2019\\";
// The operation items must match the operation list's texts character for character: ChooseItem
// stops on the item that begins with them, and OperationListItems compares whole items.
const wchar_t kInstallAfterBackup[] =
    L"Installer les fichiers apr\u00E8s la sauvegarde des anciens scrips";
const wchar_t kInstall[] = L"Installer les fichiers";
const wchar_t kCopy[] = L"Copier les fichiers dans un dossier";
const wchar_t kRemove[] = L"Retirer les adaptations des fichiers JSS";
const wchar_t kUninstall[] = L"D\u00E9sinstaller les scripts";
// A destination prefix; the restart test appends " en fonctionnement" to pick the item for the
// running JAWS instead.
const wchar_t kMySettings[] = L"Mes param\u00E8tres de jaws 2019";
const wchar_t kFrench[] = L"Fran\u00E7ais";
// The text of the closing "Info" box after a run without errors.
const wchar_t kAllDone[] =
    L"Toutes les op\u00E9rations ont \u00E9t\u00E9 \u00E9ffectu\u00E9 avec succ\u00E9s !";
// Result lines start with a space and follow the "- Fichier" or "- Script" line they report on.
const wchar_t kInstalled[] = L" Install\u00E9 avec succ\u00E9s !";
const wchar_t kCompiled[] = L" Compilation effectu\u00E9e avec succ\u00E9s !";
// Only a run that reached the ConfigNames.Ini update has this line, so its absence shows where a
// failed run stopped.
const wchar_t kAliasStep[] = L"* Mise \u00E0 jour des alias du ConfigNames.Ini";
// Written when the run ends without restarting JAWS; the restart test expects the restart lines
// instead.
const wchar_t kLaterNotice[] =
    L"Les modifications seront actives aus prochain lancement de JAWS 2019";
const wchar_t kCompilePass[] = L"* Compilation de fichier JSS";
// The status bar texts once a run has ended, with and without errors.
const wchar_t kSucceededStatus[] = L"Op\u00E9rations termin\u00E9es avec succ\u00E8s";
const wchar_t kFailedStatus[] = L"Op\u00E9rations termin\u00E9es avec des erreurs";

// The files of the test package, group 2019: two scripts to compile in an order of their own,
// a header, an adaptation of Default.jss and a text in a sub-folder.
const std::string kNotes =
    "; Notes : les scripts du bloc-notes d'essai.\r\nInclude \"Notes.jsh\"\r\n\r\n"
    "Script NotesTest ()\r\n\tSayString (NotesName)\r\nEndScript\r\n";
// Written into the settings before an install, so the backup and uninstall tests have an earlier
// Notes.jss to keep or bring back.
const std::string kOldNotes = "; Notes, ancienne version.\r\nScript NotesTest ()\r\nEndScript\r\n";
const std::string kNotesHeader = "Const NotesName = \"Notes\"\r\n";
const std::string kNotesTools =
    "Script NotesOutils ()\r\n\tSayString (\"Outils\")\r\nEndScript\r\n";
// The "merge_" header lines drive the adaptation that ExpectAdapted checks: tag Notes becomes the
// "[ ZeBo-Notes ]" marks, AutoStartEvent gains a call to NotesStart and SayTime a call to
// NotesSayTime. The literal is split after \xE9 because a hex escape would otherwise take the
// following 'f' and 'a' as digits too.
const std::string kNotesDefault =
    "; Adaptation du script par d\xE9"
    "faut pour Notes.\r\n"
    "; merge_file Default.jss\r\n; merge_tag Notes\r\n; merge_addend\r\n"
    "; merge_addendfunction AutoStartEvent NotesStart ()\r\n"
    "; merge_replacescript SayTime NotesSayTime ()\r\n\r\n"
    "Void Function NotesStart ()\r\n\tSayString (\"Notes\")\r\nEndFunction\r\n\r\n"
    "Script NotesSayTime ()\r\n\tSayString (\"Heure\")\r\nEndScript\r\n";
const std::string kReadMe = "Notes : mode d'emploi.\r\n";

// One file of a test package; `content` points at a string that must outlive every PackEntries
// call made from it.
struct PackedFile {
  const char* name;
  const char* target;
  int32_t order;
  int32_t flags;
  const std::string* content;
};
// The compile orders put NotesOutils.jss (1) before Notes.jss (2), and the adaptation (3) brings
// Default.jss in last, which is the order CompileCalls must show after an install.
const PackedFile kFiles[] = {
    {"Notes.jss", "%JawsScriptPath%\\", 2, FileCompile, &kNotes},
    {"Notes.jsh", "%JawsScriptPath%\\", 0, 0, &kNotesHeader},
    {"NotesOutils.jss", "%JawsScriptPath%\\", 1, FileCompile, &kNotesTools},
    {"Notes_Default.jss", "%JawsScriptPath%\\", 3, FileAdaptation, &kNotesDefault},
    {"Lisezmoi.txt", "%JawsScriptPath%\\Notes\\", 0, 0, &kReadMe},
};

// The package entries of these files (an array or a vector of them).
template <class Files>
std::vector<pack::PackEntry> PackEntries(const Files& files) {
  // Copies each file's record fields and content into a fresh entry, in the order of `files`.
  std::vector<pack::PackEntry> entries;
  for (const PackedFile& f : files) {
    pack::PackEntry entry;
    entry.record.Name = f.name;
    entry.record.TargetPath = f.target;
    entry.record.CompileOrder = f.order;
    entry.record.Flags = f.flags;
    entry.content = *f.content;
    entries.push_back(entry);
  }
  return entries;
}

// False for a missing path as well as for a file.
bool IsFolder(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Every file under `root` (relative path -> content) and every folder (relative path -> "").
using Tree = std::map<std::wstring, std::optional<std::string>>;
// `root` and `relative` must end with a backslash, since names are joined to them directly. The
// map sorts a folder key before every key below it ("Notes\" comes before "Notes\Lisezmoi.txt"),
// which Restore and RemoveTree rely on when they walk it forwards or backwards.
void ReadTree(const std::wstring& root, const std::wstring& relative, Tree& tree) {
  WIN32_FIND_DATAW found;
  // A folder that cannot be listed adds nothing to the tree.
  HANDLE search = ::FindFirstFileW((root + relative + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    // Skipping the two dot entries keeps the recursion from listing the same folder again.
    if (name == L"." || name == L"..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      tree[relative + name + L"\\"] = std::nullopt;
      ReadTree(root, relative + name + L"\\", tree);
    } else {
      tree[relative + name] = FileBytes(root + relative + name);
    }
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

// `folder` has no trailing backslash; removes everything below it, children before their folders
// since the keys are walked in reverse, and then the folder itself.
void RemoveTree(const std::wstring& folder) {
  Tree tree;
  ReadTree(folder + L"\\", L"", tree);
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    // Read-only files cannot be deleted, so their attributes are cleared first.
    const std::wstring path = folder + L"\\" + it->first;
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (it->second) {
      ::DeleteFileW(path.c_str());
    } else {
      ::RemoveDirectoryW(path.c_str());
    }
  }
  ::RemoveDirectoryW(folder.c_str());
}

// A folder as it was, to be put back after a test changed it.
class FolderSnapshot {
 public:
  // Every file's bytes are read at once, so the snapshot holds the whole folder; `root` must end
  // with a backslash.
  explicit FolderSnapshot(std::wstring root) : root_(std::move(root)) {
    ReadTree(root_, L"", tree_);
  }
  // Compares names and contents only, so attributes and times do not count.
  bool Unchanged() const {
    Tree now;
    ReadTree(root_, L"", now);
    return now == tree_;
  }
  // Two passes: first removes what was added since the snapshot, then brings back missing folders
  // and missing or changed files. Entries present in both are left to the second pass.
  void Restore() const {
    Tree now;
    ReadTree(root_, L"", now);
    // Deepest first, so a folder is empty when its turn comes.
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
      // Kept here even if its content changed; the second pass rewrites it.
      if (tree_.count(it->first)) continue;
      const std::wstring path = root_ + it->first;
      ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (it->second) {
        ::DeleteFileW(path.c_str());
      } else {
        ::RemoveDirectoryW(path.c_str());
      }
    }
    // Forward order creates a folder before the files below it are written.
    for (const auto& [relative, content] : tree_) {
      if (!content) {
        ::CreateDirectoryW((root_ + relative).c_str(), nullptr);
      } else if (now.count(relative) == 0 || now.at(relative) != content) {
        WriteFileBytes(root_ + relative, *content);
      }
    }
  }

 private:
  std::wstring root_;
  Tree tree_;
};

// The French settings of JAWS 2019: the user's own (CSIDL_APPDATA) or the shared ones
// (CSIDL_COMMON_APPDATA).
std::wstring SettingsFolder(int which = CSIDL_APPDATA) {
  // The path ends with a backslash so file names can be appended directly.
  wchar_t appData[MAX_PATH] = {};
  ::SHGetFolderPathW(nullptr, which, nullptr, 0, appData);
  return std::wstring(appData) + L"\\Freedom Scientific\\JAWS\\2019\\Settings\\fra\\";
}

// The ids of every process named jfw.exe in any letter case; empty when no process snapshot can be
// taken.
std::vector<DWORD> RunningJaws() {
  std::vector<DWORD> ids;
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Process32FirstW(snapshot, &entry); more;
       more = ::Process32NextW(snapshot, &entry)) {
    // Each id found is returned, so a test sees every running copy, the one it started as well as
    // one the installer started.
    if (_wcsicmp(entry.szExeFile, L"jfw.exe") == 0) ids.push_back(entry.th32ProcessID);
  }
  ::CloseHandle(snapshot);
  return ids;
}

// Ends the JAWS stand-ins that a test started, or that the installer restarted for it.
void EndJaws() {
  // Waits up to five seconds for each process to end so that the next SetUp's check finds none; a
  // process that cannot be opened is left running.
  for (DWORD id : RunningJaws()) {
    HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
    if (process == nullptr) continue;
    ::TerminateProcess(process, 0);
    ::WaitForSingleObject(process, 5000);
    ::CloseHandle(process);
  }
}

// Used to compare paths without regard to letter case in CompileCalls.
std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(::towlower(c));
  return text;
}

// The restart check box stays checked and the group stays empty, as the packages here have the one
// group "2019".
WalkPlan Plan(const std::wstring& operation, const std::wstring& destination,
              const std::wstring& language, bool browse = false) {
  WalkPlan plan;
  plan.operation = operation;
  plan.destination = destination;
  plan.language = language;
  plan.browseFirstSubfolder = browse;
  return plan;
}

// Each byte becomes one character of the same value; used for the ASCII file names and the compile
// log's text.
std::wstring Wide(const std::string& text) {
  return std::wstring(text.begin(), text.end());
}

// The installer is built once for the suite; each test snapshots the user's JAWS 2019 settings in
// SetUp and puts them back in TearDown, walks the installer with a WizardDriver, and reads the
// settings, the step list, the log and the compile log.
class Operations : public ::testing::Test {
 protected:
  // Builds the installer as the program's own bytes with the package joined to them.
  static void SetUpTestSuite() {
    folder_ = new std::wstring(TestSettings().outDir + L"\\operations");
    ::CreateDirectoryW(folder_->c_str(), nullptr);
    installer_ = new std::wstring(*folder_ + L"\\Notes-Setup.exe");
    const std::optional<std::string> stub = FileBytes(TestSettings().zeboExe);
    // Without the program's bytes nothing is written.
    if (!stub) return;
    PackageInfo info;
    info.Date = 1765449000;
    info.ApplicationName =
        "\xC9"
        "diteur de notes";
    info.ApplicationVersion = "2.0";
    info.ScriptName = "Notes";
    info.ScriptVersion = "1.0";
    info.ScriptAuthor = "Essai";
    // The restart flag makes the installer ask, in an "Info" box, whether to restart JAWS, as the
    // restart test answers. Each alias of "notes; bloc" becomes a ConfigNames.Ini line,
    // "notes=Notes" and "bloc=Notes".
    info.Flags = InfoRestartJaws;
    info.Alias = "notes; bloc";
    std::vector<pack::PackEntry> entries = PackEntries(kFiles);
    // One group, "2019", so the wizard shows no group page.
    const std::string package = pack::WritePackage(info, {"2019"}, entries, pack::Jcalg1Encode);
    // A failed write empties the path, which each SetUp then reports.
    if (!WriteFileBytes(*installer_, pack::JoinInstaller(*stub, package))) installer_->clear();
  }
  static void TearDownTestSuite() {
    delete folder_;
    delete installer_;
  }

  // Runs in this order: no JAWS left running, the settings folder present, the snapshot taken
  // before anything is changed, the original Default.jss and ConfigNames.Ini kept (empty when
  // absent) for later comparisons, then the compile log emptied and named in ZEBO_SCOMPILE_LOG,
  // where CompileCalls reads it.
  void SetUp() override {
    ASSERT_FALSE(TestSettings().outDir.empty());
    ASSERT_FALSE(installer_->empty()) << "the installer could not be written";
    ASSERT_TRUE(RunningJaws().empty()) << "a JAWS stand-in is still running";
    settings_ = SettingsFolder();
    ASSERT_TRUE(IsFolder(settings_)) << "no JAWS 2019 stand-in: run scripts/jaws-prefix.sh";
    snapshot_.emplace(settings_);
    defaultJss_ = FileBytes(settings_ + L"Default.jss").value_or("");
    configNames_ = FileBytes(settings_ + L"ConfigNames.Ini").value_or("");
    compileCalls_ = *folder_ + L"\\scompile-calls.txt";
    ::DeleteFileW(compileCalls_.c_str());
    ::SetEnvironmentVariableW(L"ZEBO_SCOMPILE_LOG", compileCalls_.c_str());
  }

  // Ends the installer and the JAWS processes and clears the compiler variables before the folder
  // is put back, so no process of the test is left to change it afterwards.
  void TearDown() override {
    zebo_.Kill();
    EndJaws();
    ::SetEnvironmentVariableW(L"ZEBO_SCOMPILE_SLEEP_MS", nullptr);
    ::SetEnvironmentVariableW(L"ZEBO_SCOMPILE_SLEEP_ON", nullptr);
    ::SetEnvironmentVariableW(L"ZEBO_SCOMPILE_LOG", nullptr);
    ::SetEnvironmentVariableW(L"ZEBO_SCOMPILE_FAIL", nullptr);
    // Empty when SetUp stopped before taking the snapshot.
    if (snapshot_) {
      snapshot_->Restore();
      EXPECT_TRUE(snapshot_->Unchanged()) << "the JAWS folder could not be put back";
    }
  }

  // Starts the installer (in `folder`, or in the test folder) and walks it to the summary page.
  void WalkTo(const WalkPlan& plan, const std::wstring& name, const std::wstring& folder = L"",
              const std::wstring& installer = L"") {
    // The folder given becomes the installer's start folder; the copy test relies on it being the
    // folder browser's start.
    ASSERT_TRUE(zebo_.Start(installer.empty() ? *installer_ : installer, L"",
                            folder.empty() ? *folder_ : folder));
    const HWND window = zebo_.WaitForWindow(kTitle, L"ZeBoWindow", kStartLimit);
    ASSERT_NE(window, nullptr);
    // Every screenshot and text of this walk is named after `name` in the test folder.
    name_ = *folder_ + L"\\" + name;
    // Each walk replaces the previous driver, so message boxes it returned earlier no longer
    // count.
    driver_.emplace(zebo_, window, name_);
    ASSERT_TRUE(driver_->WalkToSummary(plan)) << driver_->Error();
  }

  // A box that comes up during the run must take the keyboard: the user answers it blind.
  void ExpectForeground(HWND box) {
    // Five seconds for the box to come to the front.
    EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == box; }, 5000))
        << "the box \"" << Utf8(WindowText(box)) << "\" is not in front";
  }

  // Presses the run button and answers the boxes that come: `questions` (titled "Info", answered
  // Yes with Enter), then the closing box, whose text is returned.
  std::wstring Run(const std::wstring& closingTitle, std::vector<std::wstring> questions = {}) {
    // Each question must be titled "Info" and carry exactly the given text. The closing box can
    // have the same title, since NextMessageBox never returns a box it already returned. A missing
    // box ends the run early with an empty text, which fails the caller's comparison.
    EXPECT_TRUE(driver_->PressRun()) << driver_->Error();
    for (const std::wstring& question : questions) {
      const HWND box = driver_->NextMessageBox(L"Info", kRunLimit);
      EXPECT_NE(box, nullptr) << "no question " << Utf8(question);
      if (box == nullptr) return L"";
      EXPECT_EQ(MessageBoxText(box), question);
      ExpectForeground(box);
      SaveScreenshot(box, name_ + L"-question.bmp");
      EXPECT_TRUE(driver_->Answer(box)) << driver_->Error();
    }
    const HWND box = driver_->NextMessageBox(closingTitle, kRunLimit);
    EXPECT_NE(box, nullptr) << "no box titled " << Utf8(closingTitle);
    if (box == nullptr) return L"";
    const std::wstring text = MessageBoxText(box);
    ExpectForeground(box);
    // One picture of the window with the box up, one of the box alone.
    driver_->Shot("closing-box");
    SaveScreenshot(box, name_ + L"-box.bmp");
    EXPECT_TRUE(driver_->Answer(box)) << driver_->Error();
    return text;
  }

  // Whether or not the focus arrives, the picture and the two texts are saved.
  void ExpectFocus(int control) {
    EXPECT_TRUE(WaitUntil([&] { return FocusedControlId(driver_->Window()) == control; }, 10000))
        << "focus on " << FocusedControlId(driver_->Window()) << ", expected " << control;
    driver_->Shot("after-run");
    // The two texts a screen reader user reads after the run, for a look at a failure.
    WriteFileBytes(name_ + L"-steps.txt", Utf8(driver_->StepList()));
    WriteFileBytes(name_ + L"-log.txt", Utf8(driver_->Log()));
  }

  // The wanted lines must come in this order; other lines may come between them.
  void ExpectSteps(const std::vector<std::wstring>& wanted) {
    std::wstring missing;
    EXPECT_TRUE(LinesInOrder(TextLines(driver_->StepList()), wanted, &missing))
        << "missing step line \"" << Utf8(missing) << "\" in:\n"
        << Utf8(driver_->StepList());
  }

  // The sources the stand-in compiler was called for, in order, as paths below the settings
  // folder in lower case.
  std::vector<std::wstring> CompileCalls() {
    // Each logged path below the settings folder is cut to its relative part in lower case,
    // "C:\...\fra\NotesOutils.jss" giving "notesoutils.jss"; other paths are kept whole in lower
    // case. A missing log gives an empty list.
    std::vector<std::wstring> calls;
    for (const std::wstring& line : TextLines(Wide(FileBytes(compileCalls_).value_or("")))) {
      const std::wstring lower = Lower(line);
      const std::wstring base = Lower(settings_);
      // rfind from position 0 tests only whether `lower` begins with `base`.
      calls.push_back(lower.rfind(base, 0) == 0 ? lower.substr(base.size()) : lower);
    }
    return calls;
  }

  // The status bar's text (a status bar answers WM_GETTEXT with its first field).
  std::wstring StatusText() {
    // The first status bar that is a child of the main window.
    return WindowText(::FindWindowExW(driver_->Window(), nullptr, STATUSCLASSNAMEW, nullptr));
  }

  // "<missing>" marks an absent file, which tests compare against.
  std::string Settings(const std::wstring& name) {
    return FileBytes(settings_ + name).value_or("<missing>");
  }

  // Heap strings shared by all tests, created in SetUpTestSuite and freed in TearDownTestSuite.
  static std::wstring* folder_;
  static std::wstring* installer_;
  std::wstring settings_, compileCalls_;
  std::wstring name_;  // the folder and beginning of the current walk's pictures and texts
  std::string defaultJss_, configNames_;
  // Optional because it can only be taken once settings_ is known; driver_ likewise waits for a
  // walk's window.
  std::optional<FolderSnapshot> snapshot_;
  Program zebo_;
  std::optional<WizardDriver> driver_;
};

std::wstring* Operations::folder_ = nullptr;
std::wstring* Operations::installer_ = nullptr;

// The adapted Default.jss: the call added at the end of AutoStartEvent, SayTime replaced (header
// marked, body disabled, the new call before EndScript), the Include appended.
void ExpectAdapted(const std::string& text) {
  // The pieces include lines of the prepared Default.jss around the inserted ones, so they hold
  // only for the Default.jss of the prepared machine.
  for (const char* piece : {
           "\tLet GlobalSpeechCount = 0\r\nNotesStart () ; [ ZeBo-Notes ]\r\nEndFunction\r\n",
           "Script SayTime (); [ ZeBoComment-Notes ]\r\n"
           "; [ ZeBoComment-Notes ]\tSayString (\"Il est l'heure ; d'un test\")\r\n"
           "NotesSayTime () ; [ ZeBo-Notes ]\r\nEndScript\r\n",
       }) {
    EXPECT_NE(text.find(piece), std::string::npos) << "no\n" << piece << "\nin\n" << text;
  }
  // The Include line must end the file; a text shorter than it is compared whole so the failure
  // shows it.
  const std::string include = "\r\nInclude \"Notes_Default.jss\" ; [ ZeBo-Notes ]\r\n";
  EXPECT_EQ(text.size() >= include.size() ? text.substr(text.size() - include.size()) : text,
            include);
}

// An old Notes.jss is backed up, jfw.exe is running, and the package's restart question is
// answered Yes.
TEST_F(Operations, InstallAfterBackupIntoTheRunningJawsThenRestartIt) {
  ASSERT_TRUE(WriteFileBytes(settings_ + L"Notes.jss", kOldNotes));
  Program jaws;
  ASSERT_TRUE(jaws.Start(std::wstring(kJawsFolder) + L"jfw.exe"));
  ASSERT_TRUE(
      WaitUntil([] { return ::FindWindowW(L"ZeBoJawsStandIn", nullptr) != nullptr; }, kStartLimit));
  // Kept to check afterwards that the JAWS running is a new process.
  const DWORD jawsBefore = jaws.Id();

  WalkTo(Plan(kInstallAfterBackup, std::wstring(kMySettings) + L" en fonctionnement", kFrench),
         L"install");
  // The restart question comes first, then the closing box.
  const std::wstring closing =
      Run(L"Info", {L"L'auteur conseille de recharger Jaws pour que les modifications soient "
                    L"prises en compte.\nVoulez-vous red\u00E9marer Jaws 2019 ?"});
  EXPECT_EQ(closing, kAllDone);
  // Control 4 is the close button, whose text is checked below.
  ExpectFocus(4);

  ExpectSteps({L"*** D\u00E9but des op\u00E9rations ",
               L"* Installer les fichiers apr\u00E8s la sauvegarde des anciens scrips",
               L"- Fichier Notes.jsh",
               kInstalled,
               L"- Fichier Notes.jss",
               kInstalled,
               L"- Fichier Lisezmoi.txt",
               kInstalled,
               L"- Fichier Notes_Default.jss",
               kInstalled,
               L"- Fichier NotesOutils.jss",
               kInstalled,
               L"- Fichier d'adaptation Notes_Default.jss",
               L" Nom du fichier \u00E0 adapter : Default.jss",
               L" Tatouage des adaptations : Notes",
               L" L'adaptation a \u00E9t\u00E9 effectu\u00E9 avec succ\u00E9s !",
               L" Fichier enregistr\u00E9 !",
               kCompiled,
               kCompilePass,
               L"- Script NotesOutils.jss",
               kCompiled,
               L"- Script Notes.jss",
               kCompiled,
               L"- Script Default.Jss",
               kCompiled,
               kAliasStep,
               L"* Relancement de JAWS",
               L"* ReStart Jaws ",
               L" Relance de JAWS effectu\u00E9e !",
               L"Toutes les op\u00E9rations se sont termin\u00E9es avec succ\u00E9s ! "});
  // A step line that starts with "!" marks a failure, as the failure cases show.
  for (const std::wstring& line : TextLines(driver_->StepList())) {
    EXPECT_NE(line.rfind(L"!", 0), 0u) << Utf8(line);
  }
  // The log names the adapted Default.jss, the JfwKill.Exe used to stop JAWS, its result 0 and the
  // new launch, in this order.
  const std::vector<std::wstring> log = TextLines(driver_->Log());
  std::wstring missing;
  EXPECT_TRUE(LinesInOrder(
      log,
      {L"*** Begin of process", L" - File = " + settings_ + L"Default.jss", L"* ReStart JAWS",
       L"JawsKill = C:\\Program Files\\Freedom Scientific"
       L"\\RunTime JAWS\\2019\\JfwKill.Exe",
       L" JAWS is killed : 0", L" Launch Jaws !"},
      &missing))
      << Utf8(missing) << "\n"
      << Utf8(driver_->Log());

  // The files, the old ones kept under Bak\Notes\, the compiled ones beside their sources.
  for (const PackedFile& f : kFiles) {
    // "%JawsScriptPath%\" has 17 characters, so the rest of the target is "" or "Notes\", giving
    // "Notes.jss" or "Notes\Lisezmoi.txt" below the settings folder.
    const std::wstring relative = Wide(std::string(f.target).substr(17)) + Wide(f.name);
    EXPECT_EQ(Settings(relative), *f.content) << f.name;
  }
  EXPECT_EQ(Settings(L"Bak\\Notes\\Notes.jss"), kOldNotes);
  EXPECT_EQ(Settings(L"Bak\\Notes\\Default.jss"), defaultJss_);
  EXPECT_EQ(Settings(L"Bak\\Notes\\ConfigNames.Ini"), configNames_);
  for (const wchar_t* compiled : {L"Notes.jsb", L"NotesOutils.jsb", L"Default.jsb"}) {
    EXPECT_NE(Settings(compiled), "<missing>") << Utf8(compiled);
  }
  ExpectAdapted(Settings(L"Default.jss"));
  // The two aliases come first, before the file's earlier entries.
  EXPECT_EQ(Settings(L"ConfigNames.Ini"),
            "[ConfigNames]\r\nnotes=Notes\r\nbloc=Notes\r\nnotepad=Notepad\r\nwordpad=WordPad\r\n"
            "winword=Word\r\n");
  // Default.jss once by the adaptation, then the compile orders 1, 2, 3.
  EXPECT_EQ(CompileCalls(), (std::vector<std::wstring>{L"default.jss", L"notesoutils.jss",
                                                       L"notes.jss", L"default.jss"}));

  // JAWS was stopped and started again.
  const std::vector<DWORD> jawsAfter = RunningJaws();
  // Exactly one jfw.exe runs, the one started here has ended, and the new one has another id.
  EXPECT_EQ(jawsAfter.size(), 1u);
  EXPECT_FALSE(jaws.Running());
  for (DWORD id : jawsAfter) EXPECT_NE(id, jawsBefore);

  // After the run the detailed log can still be read, and coming back from it shows the step
  // list with its lines and nothing but the close button.
  const std::wstring steps = driver_->StepList();
  // Alt+F1 shows the log page (100, focus on 101); Alt+P brings back the summary (97, focus on
  // 99).
  ASSERT_TRUE(driver_->Press(VK_F1, kAlt));
  ASSERT_TRUE(driver_->WaitPage(100, 101, "log-after-run")) << driver_->Error();
  ASSERT_TRUE(driver_->Press('P', kAlt));
  ASSERT_TRUE(driver_->WaitPage(97, 99, "summary-after-run")) << driver_->Error();
  // After the run only the close button (4) is left of the navigation buttons.
  for (int button : {1, 2, 3, 5}) EXPECT_FALSE(ControlShown(driver_->Window(), button)) << button;
  EXPECT_TRUE(ControlShown(driver_->Window(), 4));
  EXPECT_EQ(WindowText(PageControl(driver_->Window(), 4)), L"Fermer");
  // The round trip through the log leaves the step list as it was.
  EXPECT_EQ(driver_->StepList(), steps);
  EXPECT_TRUE(driver_->Close()) << driver_->Error();
}

TEST_F(Operations, RemovalGivesDefaultJssItsLinesBack) {
  // As on most machines, the user has no Default.jss or ConfigNames.Ini of their own yet: the
  // install starts them from the shared settings, which it leaves as they are.
  const std::wstring shared = SettingsFolder(CSIDL_COMMON_APPDATA);
  // Checked at the end: the install and the removal must leave the shared settings as they are.
  const FolderSnapshot sharedBefore(shared);
  const std::string sharedDefault = FileBytes(shared + L"Default.jss").value_or("<missing>");
  const std::string sharedConfigNames =
      FileBytes(shared + L"ConfigNames.Ini").value_or("<missing>");
  // Both files must exist in the prepared user settings for the test to mean anything.
  ASSERT_TRUE(::DeleteFileW((settings_ + L"Default.jss").c_str()));
  ASSERT_TRUE(::DeleteFileW((settings_ + L"ConfigNames.Ini").c_str()));

  WalkTo(Plan(kInstall, kMySettings, kFrench), L"removal-install");
  EXPECT_EQ(Run(L"Info"), kAllDone);
  // The focus settles on Close after the box before the walk tabs there: a Tab sent while it
  // still moves can come after it and leave the step list focused when Space arrives.
  ExpectFocus(4);
  ExpectAdapted(Settings(L"Default.jss"));
  // "[ConfigNames]\r\n" has 15 characters, so the result is that header, the two aliases, then the
  // shared file after its header.
  EXPECT_EQ(Settings(L"ConfigNames.Ini"),
            "[ConfigNames]\r\nnotes=Notes\r\nbloc=Notes\r\n" + sharedConfigNames.substr(15));
  ASSERT_TRUE(driver_->Close()) << driver_->Error();
  ::DeleteFileW(compileCalls_.c_str());

  // The compile log was emptied, so CompileCalls sees only the removal's calls.
  WalkTo(Plan(kRemove, kMySettings, kFrench), L"removal");
  EXPECT_EQ(Run(L"Info"), kAllDone);
  ExpectFocus(4);
  ExpectSteps({L"- Fichier d'adaptation Notes_Default.jss",
               L" Nom du fichier \u00E0 adapter : Default.jss",
               L" Tatouage des adaptations : Notes",
               L" L'adaptation a \u00E9t\u00E9 retir\u00E9 avec succ\u00E9s !",
               L" Fichier enregistr\u00E9 !", kCompiled, kCompilePass, L"- Script Default.Jss",
               kCompiled, kAliasStep, kLaterNotice,
               L"Toutes les op\u00E9rations se sont termin\u00E9es avec succ\u00E9s ! "});
  // Every line comes back; the removal leaves the one empty line its load appended.
  EXPECT_EQ(Settings(L"Default.jss"), sharedDefault + "\r\n");
  // The aliases go and the shared entries stay.
  EXPECT_EQ(Settings(L"ConfigNames.Ini"), sharedConfigNames);
  EXPECT_TRUE(sharedBefore.Unchanged()) << "the shared settings changed";
  // Both compilations are of Default.jss.
  EXPECT_EQ(CompileCalls(), (std::vector<std::wstring>{L"default.jss", L"default.jss"}));
  EXPECT_TRUE(driver_->Close()) << driver_->Error();
}

// The items of the operation list (control 73), as the operation page offers them.
std::vector<std::wstring> OperationListItems(HWND window) {
  // Reads the items as they stand on the page; a list that reports an error count gives no items.
  std::vector<std::wstring> items;
  const HWND list = PageControl(window, 73);
  const LRESULT count = ::SendMessageW(list, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // One more character for the terminator that CB_GETLBTEXT writes; the resize drops it.
    std::wstring text(static_cast<size_t>(::SendMessageW(list, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
    ::SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(wcslen(text.c_str()));
    items.push_back(text);
  }
  return items;
}

// The snapshot is taken with the old Notes.jss in place, so the uninstall must bring that file
// back as well as remove what the install added.
TEST_F(Operations, UninstallGivesTheSettingsBackAsTheyWereBeforeTheInstallation) {
  ASSERT_TRUE(WriteFileBytes(settings_ + L"Notes.jss", kOldNotes));
  const FolderSnapshot before(settings_);
  // Before any install the list has no uninstall item.
  const std::vector<std::wstring> withoutRecord = {kInstall, kInstallAfterBackup, kCopy, kRemove};

  WalkTo(Plan(kInstallAfterBackup, kMySettings, kFrench), L"uninstall-install");
  EXPECT_EQ(OperationListItems(driver_->Window()), withoutRecord);
  EXPECT_EQ(Run(L"Info"), kAllDone);
  EXPECT_EQ(Settings(L"Notes.jss"), kNotes);
  ExpectAdapted(Settings(L"Default.jss"));
  // The install record, which makes the uninstall item appear.
  EXPECT_NE(Settings(L"Bak\\Notes\\ZeBo..Installation.txt"), "<missing>");
  ASSERT_TRUE(driver_->Close()) << driver_->Error();
  ::DeleteFileW(compileCalls_.c_str());

  WalkTo(Plan(kUninstall, kMySettings, kFrench), L"uninstall");
  std::vector<std::wstring> withRecord = withoutRecord;
  withRecord.push_back(kUninstall);
  EXPECT_EQ(OperationListItems(driver_->Window()), withRecord);
  // With the uninstall chosen, the run button (5) carries its name.
  EXPECT_EQ(WindowText(PageControl(driver_->Window(), 5)), L"D\u00E9sinstaller");
  EXPECT_EQ(Run(L"Info"), kAllDone);
  ExpectFocus(4);
  // "back" marks a file restored from its backup, "deleted" one that did not exist before the
  // install, such as the compiled Notes.jsb.
  const wchar_t* back = L" Remis dans son \u00E9tat d'avant l'installation";
  const wchar_t* deleted = L" Supprim\u00E9, il n'existait pas avant l'installation";
  ExpectSteps({L"* D\u00E9sinstaller les scripts", L"*** D\u00E9but des op\u00E9rations ",
               L"* Retirer les adaptations des fichiers JSS", L"- Fichier Default.jss", back,
               L"* D\u00E9sinstaller les fichiers", L"- Fichier Notes.jsh", deleted,
               L"- Fichier Notes.jss", back, L"- Fichier Lisezmoi.txt", deleted,
               L"- Fichier Notes.jsb", deleted, kAliasStep, L"- Fichier ConfigNames.Ini", back,
               L" Tous les fichiers ont \u00E9t\u00E9 remis en place, l'enregistrement de "
               L"l'installation est supprim\u00E9",
               L"Toutes les op\u00E9rations se sont termin\u00E9es avec succ\u00E9s ! "});
  // No line may start with the failure mark "!".
  for (const std::wstring& line : TextLines(driver_->StepList())) {
    EXPECT_NE(line.rfind(L"!", 0), 0u) << Utf8(line);
  }
  // Byte for byte as before the installation, Bak\ included; nothing needed compiling.
  EXPECT_TRUE(before.Unchanged()) << "the settings folder is not as it was";
  EXPECT_TRUE(CompileCalls().empty());
  EXPECT_TRUE(driver_->Close()) << driver_->Error();
}

// Another installer of the same application: another script set or another version of this one,
// with the files given.
std::wstring WriteVariant(const std::wstring& path, const std::string& scriptName,
                          const std::string& version, const std::vector<PackedFile>& files) {
  // Same application, date and version as the suite's installer, so the installer sees it as the
  // same application; no aliases are set.
  const std::optional<std::string> stub = FileBytes(TestSettings().zeboExe);
  if (!stub) return L"";
  PackageInfo info;
  info.Date = 1765449000;
  info.ApplicationName =
      "\xC9"
      "diteur de notes";
  info.ApplicationVersion = "2.0";
  info.ScriptName = scriptName;
  info.ScriptVersion = version;
  info.ScriptAuthor = "Essai";
  info.Flags = InfoRestartJaws;
  std::vector<pack::PackEntry> entries = PackEntries(files);
  const std::string package = pack::WritePackage(info, {"2019"}, entries, pack::Jcalg1Encode);
  // An empty path means the installer could not be written.
  return WriteFileBytes(path, pack::JoinInstaller(*stub, package)) ? path : L"";
}

// Uninstall step results: a file changed since the install, and one replaced by a plain install,
// which kept no copy.
const wchar_t kKeptChanged[] =
    L" Conserv\u00E9, il a \u00E9t\u00E9 modifi\u00E9 depuis l'installation";
const wchar_t kKeptNoCopy[] = L" Conserv\u00E9, il a \u00E9t\u00E9 remplac\u00E9 sans sauvegarde";
// The install record's path below the settings folder.
const wchar_t kRecord[] = L"Bak\\Notes\\ZeBo..Installation.txt";

// The second version changes Notes.jss and adds NotesPlus.jss; one uninstall after both installs
// must bring back the state before the first.
TEST_F(Operations, TwoVersionsInstalledThenOneUninstallGivesBackTheStateBeforeTheFirst) {
  ASSERT_TRUE(WriteFileBytes(settings_ + L"Notes.jss", kOldNotes));
  const FolderSnapshot before(settings_);
  WalkTo(Plan(kInstallAfterBackup, kMySettings, kFrench), L"versions-first");
  EXPECT_EQ(Run(L"Info"), kAllDone);
  ASSERT_TRUE(driver_->Close()) << driver_->Error();

  const std::string notes2 = kNotes + "\r\nScript NotesDeux ()\r\nEndScript\r\n";
  const std::string extra = "Script NotesPlus ()\r\nEndScript\r\n";
  // Copies the suite's files; the pointers go to `notes2` and `extra`, which live until the test
  // ends.
  std::vector<PackedFile> second(std::begin(kFiles), std::end(kFiles));
  second[0].content = &notes2;
  second.push_back({"NotesPlus.jss", "%JawsScriptPath%\\", 4, FileCompile, &extra});
  const std::wstring installer2 =
      WriteVariant(*folder_ + L"\\Notes2-Setup.exe", "Notes", "2.0", second);
  ASSERT_FALSE(installer2.empty());
  WalkTo(Plan(kInstallAfterBackup, kMySettings, kFrench), L"versions-second", L"", installer2);
  EXPECT_EQ(Run(L"Info"), kAllDone);
  EXPECT_EQ(Settings(L"Notes.jss"), notes2);
  ASSERT_TRUE(driver_->Close()) << driver_->Error();

  WalkTo(Plan(kUninstall, kMySettings, kFrench), L"versions-uninstall");
  EXPECT_EQ(Run(L"Info"), kAllDone);
  ExpectFocus(4);
  EXPECT_TRUE(before.Unchanged()) << "the settings folder is not as before the first installation";
  EXPECT_TRUE(driver_->Close()) << driver_->Error();
}

// A Notes.jss edited after the install is kept by the uninstall; the rest goes back and the record
// stays, naming only the files still there.
TEST_F(Operations, AFileChangedSinceTheInstallationSurvivesTheUninstall) {
  const FolderSnapshot before(settings_);
  WalkTo(Plan(kInstallAfterBackup, kMySettings, kFrench), L"changed-install");
  EXPECT_EQ(Run(L"Info"), kAllDone);
  ASSERT_TRUE(driver_->Close()) << driver_->Error();
  const std::string mine = kNotes + "; Ma retouche.\r\n";
  ASSERT_TRUE(WriteFileBytes(settings_ + L"Notes.jss", mine));

  WalkTo(Plan(kUninstall, kMySettings, kFrench), L"changed-uninstall");
  EXPECT_EQ(Run(L"Info"), kAllDone);
  ExpectFocus(4);
  ExpectSteps({L"- Fichier Notes.jss", kKeptChanged});
  EXPECT_EQ(Settings(L"Notes.jss"), mine);
  // The rest went back; the record stays and names what is still there.
  for (const wchar_t* gone : {L"Notes.jsh", L"NotesOutils.jss", L"Notes_Default.jss",
                              L"Notes\\Lisezmoi.txt", L"NotesOutils.jsb"}) {
    // Each of these was created by the install and is gone again.
    EXPECT_EQ(Settings(gone), "<missing>") << Utf8(gone);
  }
  EXPECT_EQ(Settings(L"Default.jss"), defaultJss_);
  EXPECT_EQ(Settings(L"ConfigNames.Ini"), configNames_);
  const std::string record = Settings(kRecord);
  // The record still names the kept Notes.jss but no longer Notes.jsh.
  EXPECT_NE(record.find("Name=Notes.jss\r\n"), std::string::npos) << record;
  EXPECT_EQ(record.find("Name=Notes.jsh\r\n"), std::string::npos) << record;
  EXPECT_TRUE(driver_->Close()) << driver_->Error();
  (void)before;
}

// A plain install over the old Notes.jss keeps no copy of it, so the uninstall keeps the installed
// Notes.jss and says so.
TEST_F(Operations, APlainInstallOverOldFilesThenAnUninstallKeepsTheReplacedFiles) {
  ASSERT_TRUE(WriteFileBytes(settings_ + L"Notes.jss", kOldNotes));
  WalkTo(Plan(kInstall, kMySettings, kFrench), L"plain-install");
  EXPECT_EQ(Run(L"Info"), kAllDone);
  ASSERT_TRUE(driver_->Close()) << driver_->Error();

  WalkTo(Plan(kUninstall, kMySettings, kFrench), L"plain-uninstall");
  EXPECT_EQ(Run(L"Info"), kAllDone);
  ExpectFocus(4);
  ExpectSteps({L"- Fichier Notes.jss", kKeptNoCopy});
  EXPECT_EQ(Settings(L"Notes.jss"), kNotes);
  EXPECT_EQ(Settings(L"Notes.jsh"), "<missing>");
  EXPECT_EQ(Settings(L"Default.jss"), defaultJss_);
  EXPECT_EQ(Settings(L"ConfigNames.Ini"), configNames_);
  EXPECT_TRUE(driver_->Close()) << driver_->Error();
}

// Another package adapts Default.jss after ours; uninstalling ours removes only the lines marked
// Notes, keeps those marked Autre and compiles Default.jss once.
TEST_F(Operations, AnotherAdaptationMadeAfterOursStaysAndStillCompiles) {
  WalkTo(Plan(kInstallAfterBackup, kMySettings, kFrench), L"other-first");
  EXPECT_EQ(Run(L"Info"), kAllDone);
  ASSERT_TRUE(driver_->Close()) << driver_->Error();

  // Its merge_tag is Autre, so its lines carry "[ ZeBo-Autre ]" marks, distinct from ours.
  const std::string otherAdaptation =
      "; merge_file Default.jss\r\n; merge_tag Autre\r\n"
      "; merge_addendfunction AutoStartEvent AutreStart ()\r\n\r\n"
      "Void Function AutreStart ()\r\nEndFunction\r\n";
  const std::vector<PackedFile> other = {
      {"Autre_Default.jss", "%JawsScriptPath%\\", 1, FileAdaptation, &otherAdaptation}};
  const std::wstring installer2 =
      WriteVariant(*folder_ + L"\\Autre-Setup.exe", "Autre", "1.0", other);
  ASSERT_FALSE(installer2.empty());
  WalkTo(Plan(kInstallAfterBackup, kMySettings, kFrench), L"other-second", L"", installer2);
  EXPECT_EQ(Run(L"Info"), kAllDone);
  ASSERT_TRUE(driver_->Close()) << driver_->Error();
  ::DeleteFileW(compileCalls_.c_str());

  WalkTo(Plan(kUninstall, kMySettings, kFrench), L"other-uninstall");
  EXPECT_EQ(Run(L"Info"), kAllDone);
  ExpectFocus(4);
  ExpectSteps({L"- Fichier Default.jss", L" Tatouage des adaptations : Notes",
               L" L'adaptation a \u00E9t\u00E9 retir\u00E9 avec succ\u00E9s !",
               L" Fichier enregistr\u00E9 !", kCompiled});
  const std::string adapted = Settings(L"Default.jss");
  // Neither of our marks is left.
  EXPECT_EQ(adapted.find("ZeBo-Notes"), std::string::npos) << adapted;
  EXPECT_EQ(adapted.find("ZeBoComment-Notes"), std::string::npos) << adapted;
  EXPECT_NE(adapted.find("AutreStart () ; [ ZeBo-Autre ]"), std::string::npos) << adapted;
  EXPECT_EQ(CompileCalls(), (std::vector<std::wstring>{L"default.jss"}));
  EXPECT_NE(Settings(L"Default.jsb"), "<missing>");
  EXPECT_TRUE(driver_->Close()) << driver_->Error();
}

// Without an install record the list offers the four operations and no uninstall; the walk stops
// at the description page.
TEST_F(Operations, WithoutAnInstallationTheUninstallIsNotOffered) {
  ASSERT_TRUE(zebo_.Start(*installer_, L"", *folder_));
  const HWND window = zebo_.WaitForWindow(kTitle, L"ZeBoWindow", kStartLimit);
  ASSERT_NE(window, nullptr);
  driver_.emplace(zebo_, window, *folder_ + L"\\no-record");
  ASSERT_TRUE(driver_->WaitPage(6, 2, "description")) << driver_->Error();
  EXPECT_EQ(OperationListItems(window),
            (std::vector<std::wstring>{kInstall, kInstallAfterBackup, kCopy, kRemove}));
  EXPECT_TRUE(driver_->Close()) << driver_->Error();
}

TEST_F(Operations, CopyIntoAChosenFolder) {
  // On C: rather than in the build tree: Wine's folder browser does not open at a folder of its
  // Z: drive (the Linux root), and the walk picks the first sub-folder of the start folder.
  const std::wstring parent = L"C:\\zebo-copie";
  // The only sub-folder of the start folder, so the folder browser's first entry picks it; the
  // accent checks the path handling.
  const std::wstring chosen = parent + L"\\Scripts copi\u00E9s\\";
  // Also removed at the end; an earlier run can have left the folder behind.
  RemoveTree(parent);  // nothing from an earlier run
  ::CreateDirectoryW(parent.c_str(), nullptr);
  ::CreateDirectoryW(chosen.c_str(), nullptr);

  // No language and browsing on: the chosen-folder entry, with `parent` as the start folder.
  WalkTo(Plan(kCopy, L"Choix d'un dossier", L"", true), L"copy", parent);
  EXPECT_EQ(Run(L"Info"), kAllDone);
  ExpectFocus(4);
  const wchar_t* copied = L" Copi\u00E9 avec succ\u00E9s !";
  ExpectSteps({L"* Copier les fichiers dans un dossier", L"- Fichier Notes.jsh", copied,
               L"- Fichier Notes.jss", copied, L"- Fichier Lisezmoi.txt", copied,
               L"- Fichier Notes_Default.jss", copied, L"- Fichier NotesOutils.jss", copied,
               L"Toutes les op\u00E9rations se sont termin\u00E9es avec succ\u00E9s ! "});
  const std::vector<std::wstring> steps = TextLines(driver_->StepList());
  // A copy neither compiles nor announces a JAWS change.
  EXPECT_FALSE(HasLine(steps, kLaterNotice));
  EXPECT_FALSE(HasLine(steps, kCompilePass));

  Tree tree;
  ReadTree(chosen, L"", tree);
  // Named after the application, the scripts' version and the group, accents and all.
  const std::wstring base = L"\u00C9diteur de notes Scripts 1.0Jaws 2019\\";
  // The copy makes a folder named after the package, and inside it the files with their
  // sub-folders, each with its packaged bytes.
  Tree expected{{base, std::nullopt}, {base + L"Notes\\", std::nullopt}};
  for (const PackedFile& f : kFiles) {
    expected[base + Wide(std::string(f.target).substr(17)) + Wide(f.name)] = *f.content;
  }
  EXPECT_EQ(tree, expected);
  // The copy leaves the JAWS settings as they were.
  EXPECT_TRUE(snapshot_->Unchanged()) << "the copy touched the JAWS folder";
  EXPECT_TRUE(CompileCalls().empty());
  EXPECT_TRUE(driver_->Close()) << driver_->Error();
  RemoveTree(parent);
}

// Each case makes one link of the run fail: the compilation of NotesOutils.jss, the copy of
// Notes.jsh onto a folder of that name, or the adaptation of a Default.jss whose SayTime is marked
// by another package. The run must report only that link and skip the links after it.
TEST_F(Operations, AFailedLinkEndsItsChainAndIsTheOnlyOneReported) {
  const std::string replacedElsewhere = [&] {
    std::string text = defaultJss_;
    const std::string header = "Script SayTime ()\r\n";
    const size_t at = text.find(header);
    // Inserted before the "\r\n" of the header, giving "Script SayTime (); [ ZeBoComment-Autre ]";
    // a Default.jss without that header stays as it is.
    if (at != std::string::npos) text.insert(at + header.size() - 2, "; [ ZeBoComment-Autre ]");
    return text;
  }();
  const std::wstring adaptationLine = L"- Ereur durant l'adaptation du fichier !\n";
  struct Case {
    const char* name;
    std::function<void()> prepare;
    const wchar_t* failingSource;  // the stand-in compiler fails on it
    std::wstring summary;
    std::vector<std::wstring> steps;
    std::vector<std::wstring> absent;  // lines of the links after the failed one
    bool adapted;                      // Default.jss holds the adaptation afterwards
    std::vector<std::wstring> compiled;
  } cases[] = {
      {"compiler",
       [] {},
       L"NotesOutils.jss",
       L"- Erreur durant la compilation des scripts !\n",
       {kCompilePass, L"- Script NotesOutils.jss", L"! La compilation a \u00E9chou\u00E9e",
        L"- Script Notes.jss", kCompiled, L"- Script Default.Jss", kCompiled},
       {kAliasStep, kLaterNotice},
       true,
       {L"default.jss", L"notesoutils.jss", L"notes.jss", L"default.jss"}},
      {"destination",
       [&] { ::CreateDirectoryW((settings_ + L"Notes.jsh").c_str(), nullptr); },
       nullptr,
       L"- Erreur durant l'installation des fichiers !\n",
       {L"- Fichier Notes.jsh", L"! Erreur durant l'installation fichier", L"- Fichier Notes.jss",
        kInstalled},
       {L"- Fichier d'adaptation Notes_Default.jss", kCompilePass, kAliasStep, kLaterNotice},
       false,
       {}},
      {"conflict",
       [&] { WriteFileBytes(settings_ + L"Default.jss", replacedElsewhere); },
       nullptr,
       adaptationLine,
       {L" Tatouage des adaptations : Notes",
        L"Le script \"saytime\" est d\u00E9ja utilis\u00E9 par autre"},
       {L" Fichier enregistr\u00E9 !", kCompilePass, kAliasStep, kLaterNotice},
       false,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs before Default.jss is read, so the conflict case compares against the marked file.
    c.prepare();
    const std::string defaultBefore = Settings(L"Default.jss");
    // Only the compiler case names a failing source.
    if (c.failingSource) ::SetEnvironmentVariableW(L"ZEBO_SCOMPILE_FAIL", c.failingSource);
    WalkTo(Plan(kInstallAfterBackup, kMySettings, kFrench), Wide(std::string("fail-") + c.name));
    // The closing box, titled "Erreur", names the failed link between a fixed first and last line.
    EXPECT_EQ(Run(L"Erreur"), L"Des erreurs se sont produites : \n" + c.summary +
                                  L"Les scripts risquent de ne pas fonctionner correctement.");
    EXPECT_EQ(StatusText(), kFailedStatus);
    // After a failure the focus stays on the step list (99), not on the close button.
    ExpectFocus(99);
    std::vector<std::wstring> steps = c.steps;
    steps.push_back(L"Des erreurs se sont produites durant les op\u00E9rations !");
    ExpectSteps(steps);
    const std::vector<std::wstring> lines = TextLines(driver_->StepList());
    for (const std::wstring& line : c.absent) EXPECT_FALSE(HasLine(lines, line)) << Utf8(line);
    // In the compiler case the adaptation comes before the failed compilation, so Default.jss is
    // adapted; in the other cases it is left as it was.
    if (c.adapted) {
      ExpectAdapted(Settings(L"Default.jss"));
    } else {
      EXPECT_EQ(Settings(L"Default.jss"), defaultBefore);
    }
    // The alias update comes after every link that fails here, so ConfigNames.Ini is never
    // changed.
    EXPECT_EQ(Settings(L"ConfigNames.Ini"), configNames_);
    EXPECT_EQ(CompileCalls(), c.compiled);
    EXPECT_TRUE(driver_->Close()) << driver_->Error();

    // Each case ends like TearDown, so the next starts from the folder as SetUp found it.
    zebo_.Kill();
    ::SetEnvironmentVariableW(L"ZEBO_SCOMPILE_FAIL", nullptr);
    ::DeleteFileW(compileCalls_.c_str());
    snapshot_->Restore();
  }
}

// While the compiler works, the window keeps answering: the system does not take it for hung, a
// screen reader reads the step lines written so far, and the status bar names the compilation.
TEST_F(Operations, TheWindowAnswersWhileTheCompilerWorks) {
  // The compiler is made to take eight seconds on NotesOutils.jss, the first of the three sources.
  constexpr DWORD kCompileMs = 8000;
  ::SetEnvironmentVariableW(L"ZEBO_SCOMPILE_SLEEP_MS", std::to_wstring(kCompileMs).c_str());
  ::SetEnvironmentVariableW(L"ZEBO_SCOMPILE_SLEEP_ON", L"NotesOutils.jss");
  WalkTo(Plan(kInstall, kMySettings, kFrench), L"responsive");
  const HWND window = driver_->Window();
  ASSERT_TRUE(driver_->PressRun()) << driver_->Error();
  // NotesOutils.jss comes first in the compile order, of three sources.
  const std::wstring compiling = L"Compilation 1/3 : NotesOutils.jss";
  // The status bar naming the first compilation shows that the compiler is at work.
  ASSERT_TRUE(WaitUntil([&] { return StatusText() == compiling; }, kRunLimit))
      << "status bar: " << Utf8(StatusText());
  const DWORD start = ::GetTickCount();
  int probes = 0;
  // Probes for half the compilation; with 200 ms pauses that allows at most 20 probes, and at
  // least 5 require quick answers.
  while (::GetTickCount() - start < kCompileMs / 2) {
    const DWORD sent = ::GetTickCount();
    DWORD_PTR result = 0;
    // SMTO_BLOCK waits for the reply; a window that does not answer within a second fails here.
    EXPECT_NE(::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 1000, &result), 0)
        << "no answer within a second";
    EXPECT_LT(::GetTickCount() - sent, 1000u);
    EXPECT_FALSE(::IsHungAppWindow(window));
    ++probes;
    ::Sleep(200);
  }
  EXPECT_GE(probes, 5);
  // Still inside the same compilation: the window answered during the wait, not after it.
  EXPECT_EQ(StatusText(), compiling);
  // Reading the step list during the compilation must also take under a second.
  const DWORD read = ::GetTickCount();
  ExpectSteps({L"*** D\u00E9but des op\u00E9rations ", L"* Installer les fichiers", kInstalled,
               kCompilePass, L"- Script NotesOutils.jss"});
  EXPECT_LT(::GetTickCount() - read, 1000u) << "the step list took long to read";
  const std::vector<std::wstring> steps = TextLines(driver_->StepList());
  // The second source has not begun, so the lines were read while the first compilation still ran.
  EXPECT_FALSE(HasLine(steps, L"- Script Notes.jss")) << "the compilation ended already";

  // The run then ends normally, with the success box and status.
  const HWND box = driver_->NextMessageBox(L"Info", kRunLimit);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), kAllDone);
  EXPECT_EQ(StatusText(), kSucceededStatus);
  EXPECT_TRUE(driver_->Answer(box)) << driver_->Error();
  EXPECT_TRUE(driver_->Close()) << driver_->Error();
}

}  // namespace
}  // namespace zebo::e2e
