// The package reader: finds the marker line, reads the info section, the groups and the file
// records, and sizes the work buffers.
#include "package/package_reader.h"

#include <algorithm>
#include <array>

#include "core/dates.h"
#include "core/fatal_error.h"
#include "package/integrity.h"

namespace zebo {
namespace {

// Every refusal of a damaged package is logged with the same "! Damaged package: " prefix.
void Damaged(Core& core, const std::string& what) {
  core.log.LogLine("! Damaged package: " + what);
}

// Reads the info fields in file order; false at the first one that runs past the end.
bool ReadInfo(PackageStream& in, PackageInfo& info) {
  // The twelve text fields sit between Date and Flags in exactly this order; moving one in the
  // array shifts every later field.
  std::string* const texts[] = {
      &info.ApplicationName, &info.ApplicationVersion, &info.RecommendedWith, &info.RecommendedJaws,
      &info.ScriptName,      &info.ScriptVersion,      &info.ScriptAuthor,    &info.Contact,
      &info.AuthorSite,      &info.ApplicationSite,    &info.CreatedOn,       &info.VersionUrl};
  if (!in.ReadI32(info.Date)) return false;
  for (std::string* text : texts) {
    if (!ReadPackageString(in, *text)) return false;
  }
  return in.ReadI32(info.Flags) && ReadPackageString(in, info.PasswordDigest) &&
         ReadPackageString(in, info.Reserved) && ReadPackageString(in, info.Comments) &&
         ReadPackageString(in, info.Alias);
}

enum class RecordStatus { Ok, CutShort, NegativeSize, PastEnd, TooLarge };

// A record is a header of two strings and five int32 fields, followed at once by PackedSize
// content bytes. DataOffset keeps where those bytes start, so the reader can jump over them and
// extraction can come back to them.
RecordStatus ReadRecord(PackageStream& in, PackageFile& file, int64_t maxUnpacked) {
  if (!ReadPackageString(in, file.Name) || !ReadPackageString(in, file.TargetPath) ||
      !in.ReadI32(file.Group) || !in.ReadI32(file.CompileOrder) || !in.ReadI32(file.Size) ||
      !in.ReadI32(file.PackedSize) || !in.ReadI32(file.Flags)) {
    return RecordStatus::CutShort;
  }
  file.DataOffset = in.Position();
  if (file.Size < 0 || file.PackedSize < 0) return RecordStatus::NegativeSize;
  // Content must fit in what is left of the stream, so a stored record (Size equal to PackedSize)
  // is bounded by the file itself. Only compressed records need the maxUnpacked cap.
  if (file.PackedSize > in.Remaining()) return RecordStatus::PastEnd;
  if (file.Size != file.PackedSize && file.Size > maxUnpacked) return RecordStatus::TooLarge;
  return RecordStatus::Ok;
}

// Signing tools align the certificate table on 8 bytes with zeros after the last record.
bool OnlyAlignment(PackageStream& in) {
  // Eight or more bytes left cannot be padding; they are read as a record.
  if (in.Remaining() >= 8) return false;
  unsigned char rest[8] = {};
  const int64_t count = in.Remaining();
  if (!in.ReadBytes(rest, count)) return false;
  return std::all_of(rest, rest + count, [](unsigned char b) { return b == 0; });
}

// Reads the file section; false when a record is damaged (the damaged record is dropped).
// `lastStart` receives where the last record read begins.
bool ReadRecords(Core& core, PackageStream& in, PackageState& package, bool signedFile,
                 int64_t& largest, bool& packed, int64_t& lastStart) {
  std::string line;
  // A single byte left after the last record ends the loop without being read.
  while (in.Position() < in.Size() - 1) {
    const int64_t start = in.Position();
    if (signedFile && OnlyAlignment(in)) break;
    // OnlyAlignment consumes the bytes it looks at, so the position goes back to `start` before
    // the record is read.
    if (!in.Seek(start)) return false;
    PackageFile file;
    switch (ReadRecord(in, file, package.maxUnpackedSize)) {
      case RecordStatus::Ok:
        break;
      case RecordStatus::CutShort:
        Damaged(core, "the record at " + Decimal(start) + " is cut short by the end of the file");
        return false;
      case RecordStatus::NegativeSize:
        Damaged(core, "the record at " + Decimal(start) + " has a negative size");
        return false;
      case RecordStatus::PastEnd:
        Damaged(core, "the content of the record at " + Decimal(start) +
                          " runs past the end of the file");
        return false;
      case RecordStatus::TooLarge:
        Damaged(core, "the record at " + Decimal(start) + " announces " + Decimal(file.Size) +
                          " bytes, more than the " + Decimal(package.maxUnpackedSize) + " allowed");
        return false;
    }
    // `largest` tracks every Size and, for compressed records, PackedSize too, since fileBuffer
    // must hold both the loaded packed bytes and the unpacked content. `packed` says a packBuffer
    // is needed.
    largest = std::max<int64_t>(largest, file.Size);
    if (file.PackedSize != file.Size) {
      packed = true;
      largest = std::max<int64_t>(largest, file.PackedSize);
    }
    // Two lines for each of possibly thousands of records, built in one reused text.
    line.assign("- ").append(file.Name).append(" To ").append(file.TargetPath);
    core.log.LogLine(line);
    line.assign("  Size=")
        .append(Decimal(file.Size))
        .append("bytes  PackSize=")
        .append(Decimal(file.PackedSize))
        .append("bytes");
    core.log.LogLine(line);
    if (!in.Seek(file.DataOffset + file.PackedSize)) return false;  // checked above
    // lastStart ends as the start of the last accepted record, which CheckIntegrity takes as the
    // end of the digested range.
    lastStart = start;
    package.files.push_back(std::move(file));
  }
  return true;
}

// Checks the integrity record when the package ends with one, or announced one. Sets
// package.integrity and logs a mismatch with an "! " line.
void CheckIntegrity(Core& core, PackageState& package, FileReader& file, int64_t packageStart,
                    int64_t lastStart, bool announced) {
  // The integrity record counts only when it is the last record read and carries both
  // IntegrityGroup and kIntegrityRecordName.
  const PackageFile* last = package.files.empty() ? nullptr : &package.files.back();
  const bool present =
      last != nullptr && IsIntegrityRecord(*last) && last->Name == kIntegrityRecordName;
  // No record and no announcement reads as a package without integrity data. An announcement
  // without the record means the file was cut short or damaged.
  if (!present && !announced) {
    package.integrity = IntegrityStatus::Absent;
    return;
  }
  package.integrity = IntegrityStatus::Mismatch;
  if (!present) {
    core.log.LogLine("! Integrity record missing: the package is cut short or damaged");
    return;
  }
  unsigned char stored[kIntegrityDigestSize];
  Sha256Digest digest{};
  // The record must hold exactly kIntegrityDigestSize bytes, stored uncompressed; they are read
  // straight from the file at its DataOffset.
  if (last->Size != kIntegrityDigestSize || last->PackedSize != kIntegrityDigestSize ||
      !file.Seek(last->DataOffset) || file.Read(stored, sizeof stored) != sizeof stored) {
    core.log.LogLine("! Integrity record malformed at : " + Decimal(lastStart));
    return;
  }
  // The digest is stored scrambled like other content, so one ScrambleBytes pass restores it.
  ScrambleBytes(stored, sizeof stored);
  // The digest covers the bytes from the start of the info section, just after the marker line, up
  // to the first byte of the integrity record, leaving the record itself out.
  if (!DigestFileRange(file, packageStart, lastStart, digest) ||
      !std::equal(digest.begin(), digest.end(), stored)) {
    core.log.LogLine("! Integrity check failed: the package bytes do not match their SHA-256");
    return;
  }
  package.integrity = IntegrityStatus::Matches;
  core.log.LogLine("- Integrity record at : " + Decimal(lastStart) + ", SHA-256 matches");
}

}  // namespace

namespace {

// The permutation of the byte at each position modulo 4, worked out once for every byte value.
constexpr std::array<std::array<unsigned char, 256>, 4> kScramble = [] {
  // Each row swaps bit groups within a byte. Row 0 swaps neighbouring bits, row 1 pairs of bits,
  // row 2 the two nibbles, and row 3 the top three bits with the bottom three while bits 3 and 4
  // stay. Each swap is its own inverse, so scrambling twice gives the bytes back. Example: 0x12 at
  // a position with remainder 2 becomes 0x21.
  std::array<std::array<unsigned char, 256>, 4> table{};
  for (unsigned b = 0; b < 256; ++b) {
    table[0][b] = static_cast<unsigned char>(((b & 0xAA) >> 1) | ((b & 0x55) << 1));
    table[1][b] = static_cast<unsigned char>(((b & 0xCC) >> 2) | ((b & 0x33) << 2));
    table[2][b] = static_cast<unsigned char>(((b & 0xF0) >> 4) | ((b & 0x0F) << 4));
    table[3][b] = static_cast<unsigned char>((b & 0x18) | ((b & 0xE0) >> 5) | ((b & 0x07) << 5));
  }
  return table;
}();

}  // namespace

void ScrambleBytes(unsigned char* bytes, int64_t length) {
  if (bytes == nullptr) return;
  // The row is picked by the position within the run passed in, so a field must be scrambled from
  // its own first byte; the same bytes at another offset give other results.
  for (int64_t p = 0; p < length; ++p) bytes[p] = kScramble[p & 3][bytes[p]];
}

bool ReadPackageString(PackageStream& in, std::string& text) {
  text.clear();
  const int64_t start = in.Position();
  int32_t length = 0;
  if (!in.ReadI32(length)) return false;
  // A length of zero or below reads as an empty string and still succeeds. ScanPackage relies on
  // this to end the group list, then reads the same length again to find an integrity
  // announcement.
  if (length <= 0) return true;
  // A length past the end leaves the position back at the length field, so nothing counts as
  // consumed.
  if (length > in.Remaining()) {
    if (!in.Seek(start)) return false;
    return false;
  }
  text.resize(static_cast<size_t>(length));
  if (!in.ReadBytes(text.data(), length)) {
    text.clear();
    if (!in.Seek(start)) return false;
    return false;
  }
  ScrambleBytes(reinterpret_cast<unsigned char*>(text.data()), length);
  const size_t zero = text.find('\0');
  // The text stops at its first zero byte after descrambling; the bytes after it are consumed but
  // dropped.
  if (zero != std::string::npos) text.resize(zero);
  return true;
}

// Resets the lists, then reads the marker, info, groups and records in that order and checks
// integrity. Once the file has opened, it always ends by sizing both work buffers, even without a
// marker. It returns true only for an intact package with at least one group and one file.
bool ScanPackage(Core& core, PackageState& package, const std::string& path) {
  package.files.clear();
  package.groups.clear();
  package.currentFile = kNoCurrent;
  package.currentGroup = kNoCurrent;
  package.integrity = IntegrityStatus::Absent;
  core.log.LogLine("* File Scan : " + path);

  auto file = core.platform.files.OpenRead(path);
  if (!file) {
    // Even when the file cannot be opened, the restart check box follows the Flags already in
    // package.info.
    if (package.info.Flags & InfoRestartJaws) package.restartJawsChecked = true;
    return false;
  }

  bool markerFound = false;
  bool intact = true;
  int64_t largest = 0;
  bool packed = false;
  {
    const int64_t end = AppendedDataEnd(*file);
    // Data that ends before the file's size means a table follows it, and only then does
    // ReadRecords accept trailing zero padding.
    const bool signedFile = end < file->Size();
    PackageStream in(*file);
    core.log.LogLine("  Size : " + Decimal(in.Size()) + " bytes");
    // Every read below stops at that end, so records never run into the appended table.
    in.LimitTo(end);
    const std::string marker =
        core.packageMarker.empty() ? JoinPackageMarker() : core.packageMarker;
    markerFound = in.FindMarkerLine(marker);
    if (markerFound) {
      const int64_t packageStart = in.Position();
      core.log.LogLine("- Info Section at : " + Decimal(packageStart));
      bool announced = false;
      intact = ReadInfo(in, package.info);
      if (!intact) {
        Damaged(core, "the info section runs past the end of the file");
      } else {
        std::string name;
        int64_t at = in.Position();
        // Group names are read until an empty one; `at` holds where that terminating string
        // begins.
        while ((intact = ReadPackageString(in, name)) && !name.empty()) {
          package.groups.push_back(ScriptGroup{name});
          at = in.Position();
        }
        if (!intact) Damaged(core, "a group name runs past the end of the file");
        int32_t ending = 0;
        const int64_t after = in.Position();
        // The terminator's length field is read again as an int32, and equal to
        // kIntegrityAnnounced it announces an integrity record. The position then returns to just
        // after the terminator.
        announced = intact && in.Seek(at) && in.ReadI32(ending) && ending == kIntegrityAnnounced;
        intact = intact && in.Seek(after);
      }
      int64_t lastStart = 0;
      if (intact) {
        core.log.LogLine("- File Section at : " + Decimal(in.Position()));
        intact = ReadRecords(core, in, package, signedFile, largest, packed, lastStart);
      }
      if (intact) {
        CheckIntegrity(core, package, *file, packageStart, lastStart, announced);
        // A mismatch refuses the package just as a damaged record does.
        intact = package.integrity != IntegrityStatus::Mismatch;
      }
      if (!intact) {
        // A damaged package is refused whole: no buffer is sized from its records.
        largest = 0;
        packed = false;
      }
      core.log.LogLine("");
    }
  }
  // The file is closed before the buffers are sized.
  file.reset();

  // Two bytes above the largest size, so LoadPackagedBytes' count plus one always fits. With no
  // records, or a refused package, the buffer is 2 bytes.
  const auto bufferSize = static_cast<size_t>(largest + 2);
  package.fileBuffer.Release();
  package.packBuffer.Release();
  package.hasFileBuffer = package.fileBuffer.TryResize(bufferSize);
  package.hasPackBuffer = packed && package.packBuffer.TryResize(bufferSize);
  // This also fails when the package has compressed records but packBuffer could not be had; the
  // program then shows the message and exits.
  if (!package.hasFileBuffer || package.hasPackBuffer != packed) {
    core.platform.ui.MessageBox("Erreur", "Espace m\xE9moire insuffisant !", MessageButtons::Ok,
                                MessageIcon::Error);
    ExitProgram(core);
  }

  if (package.info.Flags & InfoRestartJaws) package.restartJawsChecked = true;
  const bool hasFiles = std::any_of(package.files.begin(), package.files.end(),
                                    [](const PackageFile& f) { return !IsIntegrityRecord(f); });
  // The integrity record alone does not count as a file.
  return markerFound && intact && hasFiles && !package.groups.empty();
}

}  // namespace zebo
