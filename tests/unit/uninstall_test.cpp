// The installation record and the uninstall: the settings folder comes back as it was before the
// first installation, a file changed since is kept, and an uninstall interrupted at any write,
// delete, rename or copy leaves whole files and a true record that a second run finishes.
#include "operations/uninstall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>

#include "core/sha256.h"
#include "operations/install_record.h"
#include "operations/operation_flags.h"
#include "operations/operation_kinds.h"
#include "operations/run_operations.h"
#include "tests/unit/operations_fixture.h"

namespace zebo {
namespace {

using testing::kOldConfigNames;
using testing::kOldDefault;
using testing::kProgram;
using testing::kRunControls;
using testing::kSettings;
using testing::OperationsFixture;
using Snapshot = std::map<std::string, std::string>;  // lower-case path -> content

// The box the runner shows after a run with no error; Run reports success by comparing the last
// box with this text.
const char kSuccessBox[] =
    "Toutes les op\xE9rations ont \xE9t\xE9 \xE9"
    "ffectu\xE9 avec succ\xE9s !";
// The backup folder of script set "Bloc" inside the settings folder; the installation record and
// its copies are kept here.
const std::string kBackupFolder = std::string(kSettings) + "Bak\\Bloc\\";

// Matches a whole line exactly.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A script set installed after a backup, on a settings folder that held Default.jss, Default.jsb,
// ConfigNames.Ini and an older Bloc.jss; the compiler writes a ".jsb" beside each source.
struct UninstallFixture : OperationsFixture {
  // Sets up a full install with an older Default.jsb already compiled, so the uninstall must bring
  // back a compiled file too.
  UninstallFixture() {
    SetUpFullInstall();
    fp.files.PutFile(std::string(kSettings) + "Default.jsb", "old compiled default");
    fake::FakeProgram compiler;
    // The fake compiler takes the last started process's argument, strips its first and last
    // characters (the quotes around the source path) and writes the compiled file as "compiled "
    // plus the SHA-256 hex of the source, or "compiled " alone when the source is missing.
    compiler.onStart = [this] {
      std::string source = fp.processes.started.back().arguments;
      source = source.substr(1, source.size() - 2);
      const std::string* content = fp.files.Content(source);
      (void)fp.files.WriteFile(CompiledFileOf(source),
                               "compiled " + (content ? DigestHex(Sha256Of(*content)) : ""));
    };
    // Registered under kProgram so every compilation in a run starts this fake.
    fp.processes.SetProgram(std::string(kProgram) + "scompile.exe", compiler);
    // A text file in a new Bloc\Aide subfolder, so the uninstall must also take away folders the
    // install created.
    AddFile("Lisezmoi.txt", "Mode d'emploi\r\n", 0, true, 0, 0, "%JawsScriptPath%\\Bloc\\Aide\\");
  }

  // Every file and folder below the JAWS folders; a folder's content reads "<folder>".
  Snapshot Take() {
    // Walks the tree from C:\JAWS with an explicit stack; keys go through FakeFiles::Key so that
    // snapshots compare case-insensitively, and folders are stored too so that a leftover empty
    // folder makes two snapshots differ.
    Snapshot tree;
    std::vector<std::string> pending = {"C:\\JAWS"};
    while (!pending.empty()) {
      const std::string folder = pending.back();
      pending.pop_back();
      for (const FolderEntry& found : fp.files.ListFolder(folder)) {
        const std::string path = folder + "\\" + found.name;
        if (found.isFolder) pending.push_back(path);
        tree[fake::FakeFiles::Key(path)] = found.isFolder ? "<folder>" : *fp.files.Content(path);
      }
    }
    return tree;
  }

  bool Run(int32_t flags) {
    // Steps are cleared so that Steps() holds only this run's lines.
    core.log.ClearSteps();
    int32_t done = 0;
    RunOperations(ctx, kRunControls, flags, done);
    return fp.ui.messages.back().text == kSuccessBox;
  }

  // The uninstall file list as the wizard fills it: the group's recorded files, all checked.
  void ListRecordedFiles() {
    // The list is cleared first, so when no record can be loaded the uninstall runs with no items
    // at all.
    ctx.items.clear();
    InstallRecord record;
    if (!LoadRecord(fp.files, kBackupFolder, record)) return;
    // Only entries of group "2019" are listed; each item keeps its record index through
    // RecordItemData and starts checked.
    for (size_t index : ListedRecordEntries(record, "2019")) {
      ctx.items.push_back({RecordItemData(index), true});
    }
  }

  bool Uninstall() {
    ListRecordedFiles();
    return Run(OpUninstall);
  }
};

// A record with both entry kinds is formatted, parsed and formatted again; equal texts show every
// written field is read back.
TEST(InstallRecord, TextRoundTripsAndItsNamesAreRefusedToPackageFiles) {
  InstallRecord record;
  record.scriptName = "Bloc";
  record.backupFolderExisted = true;
  record.nextCopy = 3;
  record.aliases = {"notepad", "a=b"};
  record.tags = {{"C:\\S\\Default.jss", "Bloc|x"}};
  RecordEntry entry;
  entry.path = "C:\\S\\Bloc.jss";
  entry.group = "2019";
  entry.name = "Bloc.jss";
  entry.target = "%JawsScriptPath%\\";
  entry.before = BeforeKind::Copy;
  entry.copy = "ZeBo..Avant.1";
  // Hashes are 64 hex characters; the second entry clears them, and the empty installed hash
  // survives the round trip.
  entry.beforeHash = std::string(64, 'a');
  entry.installedHash = std::string(64, 'b');
  record.entries.push_back(entry);
  entry.path = "C:\\S\\Bloc.jsb";
  entry.kind = RecordKind::Compiled;
  entry.source = "C:\\S\\Bloc.jss";
  entry.before = BeforeKind::Absent;
  entry.beforeHash.clear();
  entry.installedHash.clear();
  record.entries.push_back(entry);

  InstallRecord back;
  ASSERT_TRUE(ParseRecord(FormatRecord(record), back));
  EXPECT_EQ(FormatRecord(back), FormatRecord(record));
  EXPECT_EQ(back.tags[0].tag, "Bloc|x");
  EXPECT_EQ(back.aliases[1], "a=b");
  EXPECT_EQ(back.entries[1].installedHash, "");

  // Each text must be refused: empty, a wrong header, a field before any File line, a copy name
  // that climbs out of the folder, and a hash of the wrong length.
  for (const std::string bad :
       {"", "something else\r\n", "ZeBo installation record\r\nKind=file\r\n",
        "ZeBo installation record\r\nFile=C:\\a\r\nBefore=copy ..\\..\\x\r\n",
        "ZeBo installation record\r\nFile=C:\\a\r\nInstalledSha256=12\r\n"}) {
    EXPECT_FALSE(ParseRecord(bad, back)) << bad;
  }
  // The record's own name and its copy names are refused as package file names, so a package file
  // can never be written over them.
  EXPECT_FALSE(IsSafeFileName(kRecordName));
  EXPECT_FALSE(IsSafeFileName(std::string(kRecordCopyPrefix) + "1"));
}

TEST(Uninstall, GivesTheFolderBackByteForByteAfterAnInstallWithBackup) {
  UninstallFixture f;
  const Snapshot before = f.Take();
  ASSERT_TRUE(f.Run(OpInstall | OpBackup));
  ASSERT_NE(f.Take(), before);
  EXPECT_NE(f.fp.files.Content(kBackupFolder + kRecordName), nullptr);
  ASSERT_TRUE(f.fp.files.Exists(std::string(kSettings) + "Bloc.jsb"));

  // The status history is cleared so that only the uninstall's statuses are examined.
  f.fp.ui.statusHistory.clear();
  ASSERT_TRUE(f.Uninstall());
  EXPECT_EQ(f.Take(), before);
  // The Bak folder is removed with the record once every file is back.
  EXPECT_FALSE(f.fp.files.FolderExists(std::string(kSettings) + "Bak"));
  // The status bar tells where the uninstall is, file by file, then its outcome.
  const auto& status = f.fp.ui.statusHistory;
  EXPECT_TRUE(std::any_of(status.begin(), status.end(), [](const std::string& text) {
    // The status bar counts files with an "n/" prefix; only the first one is checked.
    return text.rfind("D\xE9sinstallation 1/", 0) == 0;
  }));
  ASSERT_FALSE(status.empty());
  EXPECT_EQ(status.back(),
            "Op\xE9rations termin\xE9"
            "es avec succ\xE8s");
  const auto& steps = f.Steps();
  EXPECT_TRUE(Has(steps, "- Fichier Bloc.jkm"));
  EXPECT_TRUE(Has(steps, " Supprim\xE9, il n'existait pas avant l'installation"));
  EXPECT_TRUE(Has(steps, " Remis dans son \xE9tat d'avant l'installation"));
  EXPECT_TRUE(Has(steps,
                  " Tous les fichiers ont \xE9t\xE9 remis en place, l'enregistrement de "
                  "l'installation est supprim\xE9"));
}

// A second install changes package file 0 and adds a compiled Extra.jss; the uninstall must still
// reach the snapshot taken before the first install.
TEST(Uninstall, AfterTwoInstallationsGivesBackTheStateBeforeTheFirst) {
  UninstallFixture f;
  const Snapshot before = f.Take();
  ASSERT_TRUE(f.Run(OpInstall | OpBackup));
  f.ReplaceContent(0, "Script Hello ()\r\nSayString (\"v2\")\r\nEndScript\r\n");
  f.AddFile("Extra.jss", "Script More ()\r\nEndScript\r\n", FileCompile, true, 0, 3);
  ASSERT_TRUE(f.Run(OpInstall | OpBackup));
  ASSERT_TRUE(f.Uninstall());
  EXPECT_EQ(f.Take(), before);
}

// After the install, Bloc.jss is edited and other lines are appended to Default.jss and
// ConfigNames.Ini, as another script set would do.
TEST(Uninstall, KeepsWhatChangedSinceAndTakesOnlyItsOwnLinesOutOfSharedFiles) {
  UninstallFixture f;
  const Snapshot before = f.Take();
  ASSERT_TRUE(f.Run(OpInstall | OpBackup));
  const std::string mine = "Script Hello ()\r\nSayString (\"mine\")\r\nEndScript\r\n";
  (void)f.fp.files.WriteFile(std::string(kSettings) + "Bloc.jss", mine);
  // Another script set (or the user) adds its own line and alias after ours.
  const std::string other = "; [ ZeBo-Other ]\r\n";
  (void)f.fp.files.WriteFile(std::string(kSettings) + "Default.jss",
                             f.Content("Default.jss") + other);
  (void)f.fp.files.WriteFile(std::string(kSettings) + "ConfigNames.Ini",
                             f.Content("ConfigNames.Ini") + "calc=Other\r\n");

  ASSERT_TRUE(f.Uninstall());
  EXPECT_EQ(f.Content("Bloc.jss"), mine);
  EXPECT_TRUE(Has(f.Steps(), " Conserv\xE9, il a \xE9t\xE9 modifi\xE9 depuis l'installation"));
  // Only this set's lines are taken out: Default.jss is the old content with the foreign line
  // still at its end.
  EXPECT_EQ(f.Content("Default.jss"), kOldDefault + other);
  EXPECT_EQ(f.Content("ConfigNames.Ini"), "[ConfigNames]\r\nWinword=Word\r\ncalc=Other\r\n");
  EXPECT_FALSE(f.fp.files.Exists(std::string(kSettings) + "Bloc.jkm"));
  // The kept file's compiled file was what the package compiled: it goes back with the rest.
  EXPECT_FALSE(f.fp.files.Exists(std::string(kSettings) + "Bloc.jsb"));
  // Default.jsb is compiled again from the restored Default.jss: the fake compiler's digest of
  // kOldDefault plus the foreign line proves which source it came from.
  EXPECT_EQ(f.Content("Default.jsb"), "compiled " + DigestHex(Sha256Of(kOldDefault + other)));

  // The record stays and names only the kept file; a second uninstall keeps it again.
  InstallRecord record;
  // The record survives with only the kept Bloc.jss entry; its tags and aliases were removed and
  // are no longer listed.
  ASSERT_TRUE(LoadRecord(f.fp.files, kBackupFolder, record));
  ASSERT_EQ(record.entries.size(), 1u);
  EXPECT_EQ(record.entries[0].name, "Bloc.jss");
  EXPECT_TRUE(record.tags.empty());
  EXPECT_TRUE(record.aliases.empty());
  // The backup copy named by the entry still holds the Bloc.jss from before the install, so a
  // later uninstall still has it.
  EXPECT_EQ(f.Content("Bak\\Bloc\\" + record.entries[0].copy),
            before.at(fake::FakeFiles::Key(std::string(kSettings) + "Bloc.jss")));
  // A second uninstall again finds the file changed and keeps it.
  ASSERT_TRUE(f.Uninstall());
  EXPECT_EQ(f.Content("Bloc.jss"), mine);
}

// Without OpBackup the replaced Bloc.jss has no copy, so it stays as installed and the step after
// its file line says it was replaced without a backup.
TEST(Uninstall, APlainInstallKeepsTheFilesItReplacedAndNamesThem) {
  UninstallFixture f;
  ASSERT_TRUE(f.Run(OpInstall));
  const std::string installed = f.Content("Bloc.jss");
  ASSERT_TRUE(f.Uninstall());
  EXPECT_EQ(f.Content("Bloc.jss"), installed);
  const auto& steps = f.Steps();
  const auto at = std::find(steps.begin(), steps.end(), "- Fichier Bloc.jss");
  ASSERT_NE(at, steps.end());
  EXPECT_EQ(*(at + 1), " Conserv\xE9, il a \xE9t\xE9 remplac\xE9 sans sauvegarde");
  // The shared settings files were saved all the same and come back whole.
  EXPECT_EQ(f.Content("Default.jss"), kOldDefault);
  EXPECT_EQ(f.Content("ConfigNames.Ini"), kOldConfigNames);
  EXPECT_FALSE(f.fp.files.Exists(std::string(kSettings) + "Bloc.jkm"));
}

// With every item unchecked nothing listed is removed and each file is reported as not selected,
// yet Default.jss is already back; a normal uninstall afterwards finishes the job and removes Bak.
TEST(Uninstall, AnUncheckedFileStaysAndTheRecordKeepsIt) {
  UninstallFixture f;
  ASSERT_TRUE(f.Run(OpInstall | OpBackup));
  f.ListRecordedFiles();
  for (auto& item : f.ctx.items) item.checked = false;
  f.core.log.ClearSteps();
  int32_t done = 0;
  RunOperations(f.ctx, kRunControls, OpUninstall, done);
  EXPECT_TRUE(f.fp.files.Exists(std::string(kSettings) + "Bloc.jkm"));
  EXPECT_TRUE(f.fp.files.Exists(std::string(kSettings) + "Bloc.jsb"));
  EXPECT_TRUE(Has(f.Steps(), " Non s\xE9lectionn\xE9 !"));
  EXPECT_EQ(f.Content("Default.jss"), kOldDefault);
  ASSERT_TRUE(f.Uninstall());
  EXPECT_FALSE(f.fp.files.Exists(std::string(kSettings) + "Bloc.jkm"));
  EXPECT_FALSE(f.fp.files.FolderExists(std::string(kSettings) + "Bak"));
}

// Bloc.jkm is locked and deleting Bloc.jsb fails, so the uninstall fails; both stay in the record
// while Default.jss is restored anyway.
TEST(Uninstall, AFileThatCannotBeReadOrDeletedStaysRecordedForASecondRun) {
  UninstallFixture f;
  const Snapshot before = f.Take();
  ASSERT_TRUE(f.Run(OpInstall | OpBackup));
  f.fp.files.Lock(std::string(kSettings) + "Bloc.jkm");
  f.fp.files.FailWhen([](fake::FileOp op, const std::string& path) {
    return op == fake::FileOp::Delete && path.find("Bloc.jsb") != std::string::npos;
  });
  EXPECT_FALSE(f.Uninstall());
  EXPECT_TRUE(Has(f.Steps(), "! Erreur durant la suppression du fichier"));
  EXPECT_TRUE(Has(f.Steps(), "! Le fichier est inacc\xE9ssible"));
  InstallRecord record;
  ASSERT_TRUE(LoadRecord(f.fp.files, kBackupFolder, record));
  EXPECT_NE(record.Find(std::string(kSettings) + "Bloc.jkm"), nullptr);
  EXPECT_NE(record.Find(std::string(kSettings) + "Bloc.jsb"), nullptr);
  EXPECT_EQ(f.Content("Default.jss"), kOldDefault);

  // Clearing the lock and passing nullptr to FailWhen stops both failures, so the second run can
  // give everything back.
  f.fp.files.UnlockAll();
  f.fp.files.FailWhen(nullptr);
  ASSERT_TRUE(f.Uninstall());
  EXPECT_EQ(f.Take(), before);
}

// The target's settings path and languages are set so that InstallRecordExists looks in the same
// place where the install writes the record.
TEST(Uninstall, IsOfferedOnlyWhereARecordLies) {
  UninstallFixture f;
  JawsTarget& target = f.destinations.entries[0];
  target.ScriptBasePath = "C:\\JAWS\\2019\\Settings\\";
  target.Languages = "enu|fra|";
  EXPECT_FALSE(InstallRecordExists(f.fp.files, f.destinations, "Bloc"));
  // With the flag false, OperationItems offers 4 items; with true, an uninstall item is added at
  // the end, and its text maps back to OpUninstall.
  EXPECT_EQ(OperationItems(f.package, false).size(), 4u);
  ASSERT_TRUE(f.Run(OpInstall | OpBackup));
  EXPECT_TRUE(InstallRecordExists(f.fp.files, f.destinations, "Bloc"));
  EXPECT_FALSE(InstallRecordExists(f.fp.files, f.destinations, "Other"));
  const auto items = OperationItems(f.package, true);
  EXPECT_EQ(items.back(), "D\xE9sinstaller les scripts");
  EXPECT_EQ(OperationFlagsFromText(items.back()), OpUninstall);
  // Where nothing was recorded the run says so and changes nothing.
  f.package.info.ScriptName = "Other";
  const Snapshot installed = f.Take();
  EXPECT_FALSE(f.Run(OpUninstall));
  EXPECT_EQ(f.Take(), installed);
}

// Every path outside the backups holds its content from before the installation or what the
// installation wrote; a missing file counts as the content "<none>".
std::string ContentOr(const Snapshot& files, const std::string& key) {
  const auto found = files.find(key);
  return found == files.end() ? "<none>" : found->second;
}

// Keys come from FakeFiles::Key, so the patterns are lower-case; a path counts as a backup when it
// is the record beside the settings, lies under a \bak folder or is that folder itself.
bool InBackups(const std::string& key) {
  // The record also waits beside the settings while the backup folder goes.
  if (key.find("\\zebo..installation.") != std::string::npos) return true;
  return key.find("\\bak\\") != std::string::npos || key.substr(key.size() - 4) == "\\bak";
}

// The record names a file among its entries, a folder among the folders it created.
bool Recorded(InstallRecord& record, const std::string& key) {
  // Folders are compared through FakeFiles::Key; files are found through the record's own Find.
  for (const std::string& folder : record.folders) {
    if (fake::FakeFiles::Key(folder) == key) return true;
  }
  return record.Find(key) != nullptr;
}

// A clean run counts the file mutations of the install and then of the uninstall; each later run
// fails exactly one uninstall mutation. For example, 40 install mutations and 25 uninstall ones
// give points 25 and FailAt(41) through FailAt(65).
TEST(FaultInjection, EveryFailingOperationOfAnUninstallLeavesWholeFilesAndATrueRecord) {
  UninstallFixture clean;
  const Snapshot before = clean.Take();
  ASSERT_TRUE(clean.Run(OpInstall | OpBackup));
  const Snapshot installed = clean.Take();
  const int installPoints = clean.fp.files.MutationCount();
  ASSERT_TRUE(clean.Uninstall());
  ASSERT_EQ(clean.Take(), before);
  const int points = clean.fp.files.MutationCount() - installPoints;

  int survived = 0;
  for (int point = 1; point <= points; ++point) {
    // Each point gets a fresh fixture and a full install, so the mutation counter matches the
    // clean run's at the moment the uninstall starts.
    UninstallFixture f;
    ASSERT_TRUE(f.Run(OpInstall | OpBackup));
    f.fp.files.FailAt(installPoints + point);
    f.ListRecordedFiles();
    f.core.log.ClearSteps();
    int32_t done = 0;
    RunOperations(f.ctx, kRunControls, OpUninstall, done);
    bool ok = true;
    auto fail = [&](const std::string& what) {
      ADD_FAILURE() << "point " << point << ": " << what;
      ok = false;
    };
    const Snapshot now = f.Take();
    std::set<std::string> keys;
    // Paths from all three snapshots are checked, so files that appeared or vanished are covered
    // too; backup paths are left out.
    for (const auto* files : {&before, &installed, &now}) {
      for (const auto& [key, content] : *files) {
        if (!InBackups(key)) keys.insert(key);
      }
    }
    InstallRecord record;
    const bool recorded = LoadRecord(f.fp.files, kBackupFolder, record);
    for (const std::string& key : keys) {
      const std::string current = ContentOr(now, key);
      // Whole files only: each path must hold exactly its content from before or from after the
      // install.
      if (current != ContentOr(before, key) && current != ContentOr(installed, key)) {
        fail(key + " is neither as before nor as installed");
      }
      // A file not back as it was is still described by the record.
      if (current != ContentOr(before, key) && (!recorded || !Recorded(record, key))) {
        fail(key + " is still installed but not recorded");
      }
    }
    if (recorded) {
      for (const RecordEntry& entry : record.entries) {
        // Each recorded entry's current hash must match either its installed hash or its hash from
        // before.
        const std::string hash = FileHash(f.fp.files, entry.path);
        if (hash != entry.installedHash && hash != entry.beforeHash) {
          fail(entry.path + " is not what the record says");
        }
      }
    }
    if (f.fp.ui.messages.back().text == kSuccessBox) fail("the failure is not reported");

    // The second uninstall finishes the work.
    f.fp.files.FailAt(0);
    const bool finishing =
        f.fp.files.Exists(FinishingRecordOf(kSettings, f.package.info.ScriptName));
    if (recorded || finishing) (void)f.Uninstall();
    if (f.Take() != before) fail("a second uninstall does not give everything back");
    // A folder that could not be removed after the record went stays, empty.
    const bool emptyFolderLeft = f.fp.files.FolderExists(std::string(kSettings) + "Bak");
    if (emptyFolderLeft && f.fp.files.FilesBelow(std::string(kSettings) + "Bak").size() != 0) {
      fail("the backups stay");
    }
    if (ok) ++survived;
  }
  // The counts are printed and stored as test properties; at least 11 points must be tried, and
  // every one must pass all the checks.
  std::cout << "uninstall fault injection: " << points << " points tried, " << survived
            << " survived\n";
  RecordProperty("points", points);
  RecordProperty("survived", survived);
  EXPECT_GT(points, 10);
  EXPECT_EQ(survived, points);
}

}  // namespace
}  // namespace zebo
