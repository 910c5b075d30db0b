// zebo-pack's commands. The package is read back with the installer's own reader and extraction,
// so what `list` and `extract` show is what the installer will see.
#include "tools/zebo-pack/commands.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "adaptation/script_scan.h"
#include "core/core.h"
#include "core/cp1252.h"
#include "package/extraction.h"
#include "package/package_reader.h"
#include "package/package_stream.h"
#include "tools/zebo-pack/adapt_command.h"
#include "tools/zebo-pack/adaptation_report.h"
#include "tools/zebo-pack/chime.h"
#include "tools/zebo-pack/jcalg1_encoder.h"
#include "tools/zebo-pack/manifest.h"
#include "tools/zebo-pack/package_writer.h"
#include "tools/zebo-pack/tool_platform.h"

namespace zebo::pack {
namespace {

// Exit codes of every command: 0 done, 1 bad input or findings, 2 wrong usage.
constexpr int kOk = 0;
constexpr int kBadInput = 1;
constexpr int kUsage = 2;

#ifdef _WIN32
constexpr char kSeparator = '\\';
// Paths on the command line and in the manifest become the Windows-1252 paths of the file layer.
std::string HostPath(const std::string& utf8) {
  return Utf8ToCp1252(utf8);
}
std::string HostName(const std::string& cp1252) {
  return cp1252;
}
#else
constexpr char kSeparator = '/';
// Elsewhere paths stay UTF-8 and only backslashes become slashes. Packaged names are converted
// from Windows-1252 to UTF-8 by HostName.
std::string HostPath(const std::string& utf8) {
  std::string path = utf8;
  for (char& c : path) {
    if (c == '\\') c = '/';  // a manifest written on Windows
  }
  return path;
}
std::string HostName(const std::string& cp1252) {
  return Cp1252ToUtf8(cp1252);
}
#endif

constexpr const char* kUsageText =
    "Usage:\n"
    "  zebo-pack build MANIFEST -o OUT.exe [--stub ZeBo.exe]\n"
    "      Packs the files a manifest lists and appends them to a copy of the installer.\n"
    "      The stub defaults to ZeBo.exe beside zebo-pack.\n"
    "  zebo-pack check MANIFEST [--source GROUP=PATH ...]\n"
    "      Reports, one line each, what build would refuse and what the adaptation files would\n"
    "      do; with a source for a group, what they do to it. Exits 0 clean, 1 findings.\n"
    "  zebo-pack list INSTALLER [--json]\n"
    "      Shows the package inside an installer and whether its integrity record matches.\n"
    "  zebo-pack verify INSTALLER\n"
    "      Exits 0 only when the installer's integrity record matches its package.\n"
    "  zebo-pack extract INSTALLER DIR\n"
    "      Writes every packaged file to DIR/<group number>/<name> (the start sound under -2).\n"
    "  zebo-pack adapt ...\n"
    "      Applies or removes one adaptation file on a script source (zebo-pack adapt --help).\n"
    "  zebo-pack --help | --version\n"
    "Exit codes: 0 done, 1 bad input, 2 wrong usage.\n";

int Usage(CommandContext& c, const std::string& message) {
  c.err << "zebo-pack: " << message << "\n" << kUsageText;
  return kUsage;
}

int Fail(CommandContext& c, const std::string& message) {
  c.err << "zebo-pack: " << message << "\n";
  return kBadInput;
}

// Keeps the trailing separator so that FolderOf(manifest) + relative source is a path. "dir/m.txt"
// gives "dir/"; a bare "m.txt" gives "", which resolves sources against the current folder.
std::string FolderOf(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// A path is absolute when it starts with a slash or backslash, or when its second character is a
// colon. "C:x" therefore counts as absolute.
bool IsAbsolute(const std::string& path) {
  if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return true;
  return path.size() > 1 && path[1] == ':';
}

// Splits seconds into whole days and the time of day, rounding toward minus infinity. Example: -1
// gives days 0 and rest -1, corrected to rest 86399 and days -1, so the previous day at 23:59.
std::string DateText(int32_t seconds) {
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  // The civil date of a day count (inverse of CalendarSeconds).
  days += 719468;
  // Counts 400-year eras of 146097 days. For negative day counts, subtracting 146096 first makes
  // the division round down rather than toward zero.
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  // yoe is the year within the era (0 to 399). doy counts days from the start of a year that
  // begins in March, so a leap day falls at a year's end.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  // mp is the month counted from March (0 = March). January and February (mp 10 and 11) belong to
  // the next civil year, hence the +1 below.
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  char text[64];
  // Printed as day/month/year hours:minutes; seconds are dropped.
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d", static_cast<int>(day),
                static_cast<int>(month), static_cast<int>(year), static_cast<int>(rest / 3600),
                static_cast<int>(rest % 3600 / 60));
  return text;
}

std::string JsonString(const std::string& cp1252) {
  // Escapes act on the UTF-8 bytes. Bytes 0x80 and above pass through unchanged, so non-ASCII
  // characters stay literal in the JSON.
  const std::string utf8 = Cp1252ToUtf8(cp1252);
  std::string out = "\"";
  for (char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          out += escape;
        } else {
          out.push_back(ch);
        }
    }
  }
  return out + "\"";
}

struct Scanned {
  // Members are built in declaration order. `tool` must stay declared before `core`, since core is
  // built from tool.platform.
  explicit Scanned(Files& files) : tool(files), core(tool.platform) {}
  ToolPlatform tool;
  Core core;
  PackageState package;
};

// Reads the installer's package; on failure says why and returns false. With `damagedToo`, a
// package whose records all read but whose integrity record does not match counts as read (the
// caller reports the mismatch).
bool ScanInstaller(CommandContext& c, const std::string& path, Scanned& scanned,
                   bool damagedToo = false) {
  // A negative size stands for a file that cannot be opened. It is told apart from a file that
  // opens but holds no package.
  if (c.files.FileSize(path) < 0) {
    c.err << "zebo-pack: cannot open " << path << "\n";
    return false;
  }
  scanned.core.mainExe = path;
  if (ScanPackage(scanned.core, scanned.package, path)) return true;
  // When the scan fails, only the log lines that start with "!" are shown, converted to UTF-8.
  for (const std::string& line : scanned.core.log.Detailed()) {
    if (line.starts_with("!")) c.err << "zebo-pack: " << Cp1252ToUtf8(line) << "\n";
  }
  // A mismatch is told apart from a missing package. With damagedToo the scan still counts as
  // read, so `list` can show the damaged package.
  if (scanned.package.integrity == IntegrityStatus::Mismatch) {
    if (damagedToo) return true;
    c.err << "zebo-pack: " << path << " is damaged or was changed after it was built\n";
    return false;
  }
  c.err << "zebo-pack: " << path << " holds no usable package (it needs the marker line, "
        << "at least one group and one file)\n";
  return false;
}

const char* IntegrityText(IntegrityStatus status) {
  switch (status) {
    case IntegrityStatus::Matches:
      return "SHA-256 record present, matches";
    case IntegrityStatus::Mismatch:
      return "MISMATCH: the package is damaged or was changed after it was built";
    case IntegrityStatus::Absent:
      break;
  }
  return "none (the package has no integrity record)";
}

const char* IntegrityJson(IntegrityStatus status) {
  switch (status) {
    case IntegrityStatus::Matches:
      return "matches";
    case IntegrityStatus::Mismatch:
      return "mismatch";
    case IntegrityStatus::Absent:
      break;
  }
  return "absent";
}

int Build(CommandContext& c, const std::vector<std::string>& args) {
  std::string manifestPath, outPath, stubPath;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // -o, --output and --stub take the next argument. When they come last they fall through to the
    // option error. A repeated option keeps its last value.
    if ((a == "-o" || a == "--output" || a == "--stub") && i + 1 < args.size()) {
      (a == "--stub" ? stubPath : outPath) = args[++i];
    } else if (!a.empty() && a[0] == '-') {
      return Usage(c, "build: unknown or incomplete option " + a);
    } else if (manifestPath.empty()) {
      manifestPath = a;
    } else {
      return Usage(c, "build: more than one manifest given");
    }
  }
  if (manifestPath.empty() || outPath.empty()) return Usage(c, "build needs MANIFEST and -o OUT");
  if (stubPath.empty()) stubPath = c.toolFolder + "ZeBo.exe";

  std::string text;
  if (!ReadWholeFile(c.files, HostPath(manifestPath), text)) {
    return Fail(c, "cannot read the manifest " + manifestPath);
  }
  Manifest manifest;
  std::string error;
  if (!ParseManifest(text, c.now, manifest, error)) return Fail(c, manifestPath + ":" + error);

  std::string stub;
  if (!ReadWholeFile(c.files, HostPath(stubPath), stub)) {
    return Fail(c, "cannot read the installer stub " + stubPath + " (give it with --stub)");
  }
  // A stub that already carries a package would hide the new one behind its own marker.
  if (auto reader = c.files.OpenRead(HostPath(stubPath))) {
    PackageStream in(*reader);
    // The stub is refused when its marker line is already present, since the package written after
    // it would not be the one found.
    if (in.FindMarkerLine(JoinPackageMarker())) {
      return Fail(c, "the stub " + stubPath + " already holds a package; use a plain ZeBo.exe");
    }
  }

  const std::string base = FolderOf(manifestPath);
  std::vector<PackEntry> entries;
  for (const ManifestFile& file : manifest.files) {
    // Relative sources are resolved against the manifest's folder, not the current folder.
    const std::string source = IsAbsolute(file.source) ? file.source : base + file.source;
    PackEntry entry;
    entry.record = file.record;
    if (!ReadWholeFile(c.files, HostPath(source), entry.content)) {
      return Fail(c,
                  manifestPath + ":line " + std::to_string(file.line) + ": cannot read " + source);
    }
    // Each file must stay below 2^31 bytes, the limit the same check gives for the whole installer
    // below.
    if (entry.content.size() >= (size_t{1} << 31)) {
      return Fail(c, source + " is larger than an installer can hold");
    }
    entries.push_back(std::move(entry));
  }
  // An adaptation file the installer would stop at is refused here, where the author can mend it.
  bool refused = false;
  // Every adaptation file is parsed before any refusal returns, so one run lists the refusals of
  // all files.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!(entries[i].record.Flags & FileAdaptation)) continue;
    AdaptationState state;
    AdaptationFileLines lines;
    ParsePackagedAdaptation(c.files, entries[i].content, entries[i].record.Name, state, lines);
    for (const AdaptationNote& note : InstallRefusals(state, lines)) {
      c.err << "zebo-pack: " << manifestPath << ":line " << manifest.files[i].line << ": "
            << NoteLine(manifest.files[i].source, note, false)
            << " (the installer would stop at this file)\n";
      refused = true;
    }
  }
  if (refused) return kBadInput;
  const std::string package = WritePackage(
      manifest.info, manifest.groups, entries,
      [](std::string_view data) { return Jcalg1Encode(data); }, true);
  const std::string installer = JoinInstaller(stub, package);
  if (installer.size() >= (size_t{1} << 31)) {
    return Fail(c, "the installer would reach 2 GiB, more than it can read back");
  }
  if (!c.files.WriteFile(HostPath(outPath), installer)) return Fail(c, "cannot write " + outPath);
  size_t compressed = 0;
  // A file counts as compressed when its stored size differs from its size.
  for (const PackEntry& e : entries) compressed += e.record.PackedSize != e.record.Size ? 1 : 0;
  c.out << outPath << ": " << entries.size() << " files (" << compressed << " compressed) in "
        << manifest.groups.size() << " groups, " << installer.size() << " bytes\n";
  return kOk;
}

std::string FlagNames(int32_t flags, bool info) {
  struct Bit {
    int32_t bit;
    const char* name;
  };
  // kInfo names the package-information flags and kFile the per-file flags; `info` picks the
  // table.
  static const Bit kInfo[] = {{0x01, "RestartJaws"},
                              {0x02, "VersionButton"},
                              {0x08, "CheckAtStart"},
                              {0x20, "Certified"},
                              {0x80, "RenameAfterWrite"}};
  static const Bit kFile[] = {{0x004, "Optional"}, {0x010, "Adaptation"}, {0x020, "Compile"},
                              {0x080, "NoAdapt"},  {0x100, "NoCompile"},  {0x800, "Protected"}};
  std::string out;
  int32_t known = 0;
  // Bits outside the chosen table are shown once, together, in hex. File flags 0x14 give
  // "Optional, Adaptation", 0x1010 gives "Adaptation, 0x1000", and 0 gives "-".
  for (const Bit& b : info ? std::vector<Bit>(std::begin(kInfo), std::end(kInfo))
                           : std::vector<Bit>(std::begin(kFile), std::end(kFile))) {
    known |= b.bit;
    if (flags & b.bit) out += std::string(out.empty() ? "" : ", ") + b.name;
  }
  if (flags & ~known) {
    char extra[16];
    std::snprintf(extra, sizeof extra, "0x%x", static_cast<unsigned>(flags & ~known));
    out += std::string(out.empty() ? "" : ", ") + extra;
  }
  return out.empty() ? "-" : out;
}

int List(CommandContext& c, const std::vector<std::string>& args) {
  std::string path;
  bool json = false;
  for (const std::string& a : args) {
    if (a == "--json") {
      json = true;
    } else if (!a.empty() && a[0] == '-') {
      return Usage(c, "list: unknown option " + a);
    } else if (path.empty()) {
      path = a;
    } else {
      return Usage(c, "list takes one installer");
    }
  }
  if (path.empty()) return Usage(c, "list needs an INSTALLER");
  Scanned scanned(c.files);
  // damagedToo lets a mismatching package still be listed. The exit status then becomes 1 (next
  // line), in text and JSON alike.
  if (!ScanInstaller(c, HostPath(path), scanned, true)) return kBadInput;
  const PackageState& p = scanned.package;
  const int status = p.integrity == IntegrityStatus::Mismatch ? kBadInput : kOk;
  if (json) {
    c.out << PackageJson(p);
    return status;
  }
  const PackageInfo& i = p.info;
  const auto u = [](const std::string& t) { return Cp1252ToUtf8(t); };
  c.out << "Date:               " << DateText(i.Date) << "\n"
        << "ApplicationName:    " << u(i.ApplicationName) << "\n"
        << "ApplicationVersion: " << u(i.ApplicationVersion) << "\n"
        << "RecommendedWith:    " << u(i.RecommendedWith) << "\n"
        << "RecommendedJaws:    " << u(i.RecommendedJaws) << "\n"
        << "ScriptName:         " << u(i.ScriptName) << "\n"
        << "ScriptVersion:      " << u(i.ScriptVersion) << "\n"
        << "ScriptAuthor:       " << u(i.ScriptAuthor) << "\n"
        << "Contact:            " << u(i.Contact) << "\n"
        << "AuthorSite:         " << u(i.AuthorSite) << "\n"
        << "ApplicationSite:    " << u(i.ApplicationSite) << "\n"
        << "CreatedOn:          " << u(i.CreatedOn) << "\n"
        << "VersionUrl:         " << u(i.VersionUrl) << "\n"
        << "Flags:              " << FlagNames(i.Flags, true) << "\n"
        << "PasswordDigest:     " << (i.PasswordDigest.empty() ? "-" : u(i.PasswordDigest)) << "\n"
        << "Reserved:           " << u(i.Reserved) << "\n"
        << "Comments:           " << u(i.Comments) << "\n"
        << "Alias:              " << u(i.Alias) << "\n"
        << "Groups:\n";
  for (size_t g = 0; g < p.groups.size(); ++g) {
    c.out << "  " << g << "  " << u(p.groups[g].Name) << "\n";
  }
  c.out << "Files (group, compile order, size, stored size, flags, name -> target):\n";
  for (const PackageFile& f : p.files) {
    // The integrity record is stored as a file record but is not shown as a packaged file.
    if (IsIntegrityRecord(f)) continue;
    c.out << "  " << f.Group << "  " << f.CompileOrder << "  " << f.Size << "  " << f.PackedSize
          << (f.PackedSize != f.Size ? " (compressed)" : "") << "  " << FlagNames(f.Flags, false)
          << "  " << u(f.Name) << " -> " << u(f.TargetPath) << "\n";
  }
  c.out << "Integrity:          " << IntegrityText(p.integrity) << "\n";
  return status;
}

int Verify(CommandContext& c, const std::vector<std::string>& args) {
  if (args.size() != 1 || (!args[0].empty() && args[0][0] == '-')) {
    return Usage(c, "verify takes one INSTALLER");
  }
  Scanned scanned(c.files);
  // Without damagedToo a mismatch already fails in ScanInstaller. This command exits 0 only when
  // the status is Matches.
  if (!ScanInstaller(c, HostPath(args[0]), scanned)) return kBadInput;
  if (scanned.package.integrity != IntegrityStatus::Matches) {
    return Fail(c, args[0] + " has no integrity record (built by another tool)");
  }
  c.out << args[0] << ": " << IntegrityText(scanned.package.integrity) << "\n";
  return kOk;
}

int Extract(CommandContext& c, const std::vector<std::string>& args) {
  std::vector<std::string> operands;
  for (const std::string& a : args) {
    // Extract takes no options, so any argument starting with '-' is wrong usage.
    if (!a.empty() && a[0] == '-') return Usage(c, "extract: unknown option " + a);
    operands.push_back(a);
  }
  if (operands.size() != 2) return Usage(c, "extract needs INSTALLER and DIR");
  Scanned scanned(c.files);
  if (!ScanInstaller(c, HostPath(operands[0]), scanned)) return kBadInput;

  std::string dir = HostPath(operands[1]);
  // A separator is added when missing so group folders can be appended directly.
  if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += kSeparator;
  if (!c.files.FolderExists(dir) && !c.files.MakeFolder(dir)) {
    return Fail(c, "cannot make the folder " + operands[1]);
  }
  int status = kOk;
  PackageState& package = scanned.package;
  for (size_t i = 0; i < package.files.size(); ++i) {
    const PackageFile& file = package.files[i];
    if (IsIntegrityRecord(file)) continue;
    const std::string shown = Cp1252ToUtf8(file.Name);
    // A bad name, a missing folder or a failed extraction skips that file and sets status 1. The
    // remaining files are still extracted.
    if (!IsPlainFileName(file.Name)) {
      c.err << "zebo-pack: refused the name \"" << shown
            << "\": a packaged name must not hold a folder or \"..\"\n";
      status = kBadInput;
      continue;
    }
    // Files go into one folder per group number, made on first use. Names from different groups
    // cannot clash.
    const std::string folder = dir + std::to_string(file.Group);
    if (!c.files.FolderExists(folder) && !c.files.MakeFolder(folder)) {
      status = Fail(c, "cannot make the folder " + folder);
      continue;
    }
    const std::string target = folder + kSeparator + HostName(file.Name);
    package.currentFile = i;
    if (!ExtractFile(scanned.core, package, target, false, false)) {
      const auto& log = scanned.core.log.Detailed();
      // The reason shown is the last log line, or empty when nothing was logged.
      const std::string why = log.empty() ? std::string() : Cp1252ToUtf8(log.back());
      status = Fail(c, "cannot extract " + shown + " (" + why + ")");
      continue;
    }
    c.out << file.Group << kSeparator << shown << "\n";
  }
  return status;
}

// The findings of `check`, one line each, counted.
struct Findings {
  explicit Findings(std::ostream& o) : out(o) {}
  std::ostream& out;
  int count = 0;
  // Add prints and counts a finding. Note counts only problem notes; plain accounts are printed
  // without counting, so they never change the exit code.
  void Add(const std::string& line) {
    out << line << "\n";
    ++count;
  }
  void Note(const std::string& file, const AdaptationNote& note) {
    if (note.problem) {
      Add(NoteLine(file, note, true));
    } else {
      out << NoteLine(file, note, true) << "\n";
    }
  }
};

// "line N: message" of the manifest parser as "MANIFEST:N: message".
std::string ManifestError(const std::string& manifestPath, const std::string& error) {
  const size_t colon = error.find(": ");
  if (error.rfind("line ", 0) == 0 && colon != std::string::npos) {
    return manifestPath + ":" + error.substr(5, colon - 5) + ": error: " + error.substr(colon + 2);
  }
  return manifestPath + ": error: " + error;
}

// The part after the last slash or backslash; the whole path when there is none.
std::string FilePartOf(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// One packaged adaptation file as check sees it.
struct CheckedAdaptation {
  size_t file = 0;    // index in the manifest's files
  std::string shown;  // its source as the manifest names it
  AdaptationState state;
  AdaptationFileLines lines;
  // Set when InstallRefusals finds nothing. Pair checks and source trials skip files that are not
  // usable.
  bool usable = false;  // the installer would not stop at it
};

int Check(CommandContext& c, const std::vector<std::string>& args) {
  std::string manifestPath;
  std::vector<std::pair<std::string, std::string>> sources;  // group name, path
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // --source may be repeated. GROUP and PATH must both be non-empty, and the value is split at
    // its first '='.
    if (a == "--source") {
      if (i + 1 >= args.size()) return Usage(c, "check: --source needs GROUP=PATH");
      const std::string& value = args[++i];
      const size_t equals = value.find('=');
      if (equals == std::string::npos || equals == 0 || equals + 1 == value.size()) {
        return Usage(c, "check: --source needs GROUP=PATH, not " + value);
      }
      sources.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    } else if (!a.empty() && a[0] == '-') {
      return Usage(c, "check: unknown option " + a);
    } else if (manifestPath.empty()) {
      manifestPath = a;
    } else {
      return Usage(c, "check: more than one manifest given");
    }
  }
  if (manifestPath.empty()) return Usage(c, "check needs a MANIFEST");

  Findings findings(c.out);
  // Check reports its own result line: exit 0 with no findings, 1 with any.
  const auto finish = [&]() {
    if (findings.count == 0) {
      c.out << "check: no findings\n";
      return kOk;
    }
    c.out << "check: " << findings.count << (findings.count == 1 ? " finding\n" : " findings\n");
    return kBadInput;
  };
  std::string text;
  if (!ReadWholeFile(c.files, HostPath(manifestPath), text)) {
    findings.Add(manifestPath + ": error: cannot read the manifest");
    return finish();
  }
  Manifest manifest;
  std::string error;
  if (!ParseManifest(text, c.now, manifest, error)) {
    findings.Add(ManifestError(manifestPath, error));
    return finish();
  }
  // Group names are compared as Windows-1252 and case-sensitively. A group's index in
  // manifest.groups is its group number, matched against record.Group below. An unknown name is
  // wrong usage, not a finding.
  std::vector<int32_t> sourceGroups;
  for (const auto& [group, path] : sources) {
    const std::string name = Utf8ToCp1252(group);
    const auto found = std::find(manifest.groups.begin(), manifest.groups.end(), name);
    if (found == manifest.groups.end()) {
      return Usage(c, "check: the manifest has no group named " + group);
    }
    sourceGroups.push_back(static_cast<int32_t>(found - manifest.groups.begin()));
  }

  const std::string base = FolderOf(manifestPath);
  std::vector<CheckedAdaptation> adaptations;
  for (size_t i = 0; i < manifest.files.size(); ++i) {
    const ManifestFile& file = manifest.files[i];
    const std::string where = manifestPath + ":" + std::to_string(file.line) + ": ";
    const std::string source = IsAbsolute(file.source) ? file.source : base + file.source;
    std::string content;
    if (!ReadWholeFile(c.files, HostPath(source), content)) {
      findings.Add(where + "error: cannot read " + source);
      continue;
    }
    if (content.size() >= (size_t{1} << 31)) {
      findings.Add(where + "error: " + source + " is larger than an installer can hold");
      continue;
    }
    // A file without the Adaptation flag is still parsed, only to find a merge_file or merge_tag
    // line. Such a line yields one warning at the first of the two found.
    if (!(file.record.Flags & FileAdaptation)) {
      // Directives in a file not flagged as an adaptation file are a forgotten flag.
      AdaptationState state;
      AdaptationFileLines lines;
      ParsePackagedAdaptation(c.files, content, file.record.Name, state, lines);
      const int32_t first = lines.fileLine ? lines.fileLine : lines.tagLine;
      if (first > 0) {
        findings.Add(source + ":" + std::to_string(first) +
                     ": warning: merge directives in a file whose Flags lack Adaptation (manifest "
                     "line " +
                     std::to_string(file.line) + "): the installer does not adapt with it");
      }
      continue;
    }
    CheckedAdaptation checked;
    checked.file = i;
    checked.shown = source;
    ParsePackagedAdaptation(c.files, content, file.record.Name, checked.state, checked.lines);
    std::vector<AdaptationNote> notes = IgnoredLineNotes(checked.lines);
    const std::vector<AdaptationNote> refusals = InstallRefusals(checked.state, checked.lines);
    // Refusals are also added to the notes, so they are told before the file is marked unusable.
    checked.usable = refusals.empty();
    notes.insert(notes.end(), refusals.begin(), refusals.end());
    // Line-0 notes sort first. Notes on the same line keep ignored-line before refusal order.
    std::stable_sort(
        notes.begin(), notes.end(),
        [](const AdaptationNote& a, const AdaptationNote& b) { return a.line < b.line; });
    for (const AdaptationNote& note : notes) {
      // What concerns the whole file is told at its manifest section.
      findings.Note(
          note.line > 0 ? source : manifestPath + ":" + std::to_string(file.line) + ": " + source,
          note);
    }
    adaptations.push_back(std::move(checked));
  }

  // Adaptation files of one group that adapt one source meet at install time: the same tag takes
  // out what the earlier file put in, and two replacements of one block conflict.
  for (size_t a = 0; a < adaptations.size(); ++a) {
    for (size_t b = a + 1; b < adaptations.size(); ++b) {
      const CheckedAdaptation& first = adaptations[a];
      const CheckedAdaptation& second = adaptations[b];
      if (!first.usable || !second.usable ||
          manifest.files[first.file].record.Group != manifest.files[second.file].record.Group ||
          LowerCase(first.state.FileToAdapt) != LowerCase(second.state.FileToAdapt)) {
        continue;
      }
      // A shared tag is reported once, against the later file. The pair then skips the block
      // comparison.
      if (LowerCase(first.state.AdaptationTag) == LowerCase(second.state.AdaptationTag)) {
        findings.Note(second.shown, {second.lines.tagLine, true,
                                     "merge_tag " + Cp1252ToUtf8(second.state.AdaptationTag) +
                                         " is also the tag of " + first.shown +
                                         ", which adapts the same source: installing this file "
                                         "takes out what that one put in",
                                     true});
        continue;
      }
      // Each replace directive of the later file is matched against the earlier file's directives
      // of the same kind and block name, ignoring case. The break gives at most one note per
      // directive.
      for (size_t k = 0; k < second.state.MergeDirectives.size(); ++k) {
        const MergeDirective& d = second.state.MergeDirectives[k];
        if (!(d.DirectiveKind & MergeReplace)) continue;
        for (const MergeDirective& e : first.state.MergeDirectives) {
          if (e.DirectiveKind != d.DirectiveKind ||
              LowerCase(e.BlockName) != LowerCase(d.BlockName)) {
            continue;
          }
          findings.Note(
              second.shown,
              {second.lines.directives[k], true,
               std::string((d.DirectiveKind & 0xFF) == MergeScriptLevel ? "the script "
                                                                        : "the function ") +
                   Cp1252ToUtf8(d.BlockName) + " is replaced by " + first.shown +
                   " too: the installer stops at this file when the source has it",
               true});
          break;
        }
      }
    }
  }

  // Each given source, adapted as an installation of its group would adapt it, file after file.
  for (size_t s = 0; s < sources.size(); ++s) {
    const std::string& path = sources[s].second;
    std::string current;
    if (!ReadWholeFile(c.files, HostPath(path), current)) {
      findings.Add(path + ": error: cannot read the source given for " + sources[s].first);
      continue;
    }
    // `mine` collects the group's usable files. `named` records whether any of them targets a file
    // with the source's base name, compared ignoring case.
    std::vector<const CheckedAdaptation*> mine;
    bool named = false;
    for (const CheckedAdaptation& checked : adaptations) {
      if (manifest.files[checked.file].record.Group != sourceGroups[s] || !checked.usable) continue;
      mine.push_back(&checked);
      named = named || LowerCase(FilePartOf(checked.state.FileToAdapt)) ==
                           LowerCase(Utf8ToCp1252(FilePartOf(path)));
    }
    // When no file names the source, every usable file of the group is tried on it.
    if (named) {
      // The source's name picks the files that adapt it; the others adapt something else.
      std::erase_if(mine, [&](const CheckedAdaptation* checked) {
        return LowerCase(FilePartOf(checked->state.FileToAdapt)) !=
               LowerCase(Utf8ToCp1252(FilePartOf(path)));
      });
    }
    if (mine.empty()) {
      c.out << path << ": no usable adaptation file of group " << sources[s].first
            << " to try on it\n";
      continue;
    }
    {
      // The tags are read before anything is removed, so they show what the given source carried.
      AdaptationState probe;
      probe.ScriptText = current;
      const std::vector<std::string> tags = TagsInSource(probe);
      if (!tags.empty()) {
        c.out << path << ": carries the adaptations tagged";
        for (const std::string& tag : tags) c.out << " " << Cp1252ToUtf8(tag);
        c.out << "\n";
      }
    }
    for (const CheckedAdaptation* checked : mine) {
      AdaptationState state = checked->state;
      state.ScriptText = current;
      // Each file runs on a copy of its parsed state: its own tag is stripped first, then its
      // directives are inserted, as `adapt apply` does.
      RemoveAdaptations(state, state.AdaptationTag);
      InsertionReport report;
      InsertAdaptations(state, &report);
      c.out << checked->shown << " on " << path << " (group " << sources[s].first << "):\n";
      for (const AdaptationNote& note : ConflictNotes(state)) {
        // Conflicts are passed on as errors, so they count as findings whatever ConflictNotes
        // flagged.
        findings.Note(checked->shown, {0, true, note.text, true});
      }
      for (const AdaptationNote& note : InsertionNotes(state, checked->lines, report)) {
        findings.Note(checked->shown, note);
      }
      // The next file adapts the source as this one would have saved it.
      if (state.ConflictMessages.empty()) current = state.ScriptText;
    }
  }
  return finish();
}

}  // namespace

std::string PackageJson(const PackageState& p) {
  const PackageInfo& i = p.info;
  std::string j = "{\n  \"PackageInfo\": {\n";
  // `text` ends with a comma unless marked last; `number` always does. The last key must therefore
  // be written with `text`, as Alias is.
  const auto text = [&](const char* key, const std::string& value, bool last = false) {
    j += std::string("    \"") + key + "\": " + JsonString(value) + (last ? "\n" : ",\n");
  };
  const auto number = [&](const char* key, int64_t value) {
    j += std::string("    \"") + key + "\": " + std::to_string(value) + ",\n";
  };
  number("Date", i.Date);
  text("ApplicationName", i.ApplicationName);
  text("ApplicationVersion", i.ApplicationVersion);
  text("RecommendedWith", i.RecommendedWith);
  text("RecommendedJaws", i.RecommendedJaws);
  text("ScriptName", i.ScriptName);
  text("ScriptVersion", i.ScriptVersion);
  text("ScriptAuthor", i.ScriptAuthor);
  text("Contact", i.Contact);
  text("AuthorSite", i.AuthorSite);
  text("ApplicationSite", i.ApplicationSite);
  text("CreatedOn", i.CreatedOn);
  text("VersionUrl", i.VersionUrl);
  number("Flags", i.Flags);
  text("PasswordDigest", i.PasswordDigest);
  text("Reserved", i.Reserved);
  text("Comments", i.Comments);
  text("Alias", i.Alias, true);
  j += "  },\n  \"Groups\": [";
  for (size_t g = 0; g < p.groups.size(); ++g) {
    j += (g ? ", " : "") + JsonString(p.groups[g].Name);
  }
  j += "],\n  \"Integrity\": \"" + std::string(IntegrityJson(p.integrity)) + "\",\n  \"Files\": [";
  bool first = true;
  for (const PackageFile& f : p.files) {
    if (IsIntegrityRecord(f)) continue;
    // A comma goes before each file but the first. With no files the array closes as "[]".
    j += first ? "\n    {" : ",\n    {";
    first = false;
    j += "\"Name\": " + JsonString(f.Name) + ", \"TargetPath\": " + JsonString(f.TargetPath) +
         ", \"Group\": " + std::to_string(f.Group) +
         ", \"CompileOrder\": " + std::to_string(f.CompileOrder) +
         ", \"Size\": " + std::to_string(f.Size) +
         ", \"PackedSize\": " + std::to_string(f.PackedSize) +
         ", \"Flags\": " + std::to_string(f.Flags) +
         ", \"DataOffset\": " + std::to_string(f.DataOffset) + "}";
  }
  j += first ? "]\n}\n" : "\n  ]\n}\n";
  return j;
}

int RunZeboPack(CommandContext& c, const std::vector<std::string>& args) {
  if (args.empty()) return Usage(c, "no command given");
  const std::string& command = args[0];
  // `rest` holds the arguments after the command word; each command parses its own.
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "help") {
    c.out << kUsageText;
    return kOk;
  }
  if (command == "--version") {
    c.out << "zebo-pack " << ZEBO_VERSION << "\n";
    return kOk;
  }
  if (command == "build") return Build(c, rest);
  if (command == "check") return Check(c, rest);
  if (command == "list") return List(c, rest);
  if (command == "extract") return Extract(c, rest);
  if (command == "verify") return Verify(c, rest);
  // The adapt command gets only the file layer. It writes to stdout and stderr itself, not to
  // c.out and c.err.
  if (command == "adapt") return RunAdaptCommand(c.files, rest);
  if (command == "make-sound") {
    // Not in the usage text: it only makes the example's start sound.
    if (rest.size() != 1) return Usage(c, "make-sound needs OUT.wav");
    if (!c.files.WriteFile(HostPath(rest[0]), MakeChimeWav())) {
      return Fail(c, "cannot write " + rest[0]);
    }
    return kOk;
  }
  return Usage(c, "unknown command " + command);
}

}  // namespace zebo::pack
