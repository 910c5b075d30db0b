// Extraction of packaged files: loading the stored bytes from the executable, descrambling or
// unpacking them, writing them out; and the start sound, a packaged file played from memory.
#include "package/extraction.h"

#include <algorithm>

#include "core/byte_cursor.h"
#include "core/dates.h"
#include "package/jcalg1.h"
#include "package/package_reader.h"

namespace zebo {
namespace {

// Files of this size or more are refused by LoadPackagedBytes, so every count it accepts stays
// below 2^31.
constexpr int64_t kLargestFile = int64_t{1} << 31;

// Makes the file buffer hold at least `needed` bytes; false when it cannot.
bool EnsureFileBuffer(Core& core, PackageState& package, int64_t needed) {
  const auto size = static_cast<size_t>(needed);
  // With no buffer yet, any old memory is dropped and the buffer is made exactly `needed` bytes
  // long.
  if (!package.hasFileBuffer) {
    package.fileBuffer.Release();
    package.hasFileBuffer = package.fileBuffer.TryResize(size);
  } else if (package.fileBuffer.size() < size) {
    // A failed grow drops the buffer entirely rather than keeping the smaller one, so
    // hasFileBuffer turns false and the next call starts again from the first branch.
    if (package.fileBuffer.TryResize(size)) {
      core.log.LogLine("- Re-Allocate memory : " + Decimal(needed));
    } else {
      package.fileBuffer.Release();
      package.hasFileBuffer = false;
    }
  }
  // A buffer that is already large enough is kept as it is. Callers may ignore the result and read
  // hasFileBuffer instead, as LoadPackagedBytes does.
  return package.hasFileBuffer;
}

}  // namespace

bool LoadPackagedBytes(Core& core, PackageState& package, const std::string& path, int64_t count,
                       int64_t offset) {
  // The name and its folder are split only for the log line; the folder keeps its trailing
  // separator.
  const size_t cut = path.find_last_of("\\/");
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  core.log.LogLine(" Loading in file : " + name + " Path " + folder);

  Files& files = core.platform.files;
  const int64_t size = files.FileSize(path);
  if (size < 0 || size >= kLargestFile) {
    core.log.LogLine("! Can't access file !");
    return false;
  }
  // A count of -1 asks for everything from the start of the file, sized from the file itself.
  if (count == -1) {
    count = size;
    core.log.LogLine(" Loading " + Decimal(count) + " bytes begining at " + Decimal(offset));
  } else {
    core.log.LogLine(" Loading " + Decimal(count) + "/ " + Decimal(size) + " bytes begining at " +
                     Decimal(offset));
  }
  // Any other negative count is refused.
  if (count < 0) return false;
  // Never size the buffer or read beyond what the file holds.
  if (offset < 0 || offset > size || count > size - offset) {
    core.log.LogLine("! Bytes requested outside the file");
    return false;
  }
  // The buffer gets one byte more than asked. ScanPackage sizes it at the largest record plus two,
  // so a package's own loads never regrow it. Example: a largest record of 5000 gives 5002 bytes,
  // and a 5000-byte load needs 5001.
  EnsureFileBuffer(core, package, count + 1);
  if (!package.hasFileBuffer) {
    core.log.LogLine("! Error, no *FileBuffer available");
    return false;
  }
  // An empty load succeeds without opening the file, once the buffer exists.
  if (count == 0) return true;

  auto reader = files.OpenRead(path);
  if (!reader) {
    core.log.LogLine("! Can't access to file ! ");
    return false;
  }
  if (!reader->Seek(offset)) return false;
  int64_t done = 0;
  // Reads in pieces until `count` bytes are in, stopping at the first read that returns nothing or
  // fails.
  while (done < count) {
    const int64_t got = reader->Read(package.fileBuffer.data() + done, count - done);
    if (got <= 0) break;
    done += got;
  }
  // A short read would hand a partly stale buffer on as the file's content.
  return done == count;
}

// Turns the PackedSize bytes loaded into fileBuffer into Size bytes of content in the same buffer.
bool DecodePayload(Core&, PackageState& package, int32_t size, int32_t packedSize) {
  if (!package.hasFileBuffer || size < 0 || packedSize < 0) return false;
  const auto capacity = static_cast<int64_t>(package.fileBuffer.size());
  // Equal sizes mark a stored record: its bytes are only scrambled, and ScrambleBytes undoes
  // itself, so one pass in place restores them.
  if (size == packedSize) {
    if (size > capacity) return false;
    ScrambleBytes(package.fileBuffer.data(), size);
    return true;
  }
  if (!package.hasPackBuffer || packedSize > capacity ||
      packedSize > static_cast<int64_t>(package.packBuffer.size()) || size > capacity) {
    return false;
  }
  // The packed bytes are copied aside first because the decoder writes its output into fileBuffer,
  // where its input lay.
  std::copy_n(package.fileBuffer.data(), packedSize, package.packBuffer.data());
  const size_t produced = Jcalg1Decode(package.packBuffer.data(), static_cast<size_t>(packedSize),
                                       package.fileBuffer.data(), static_cast<size_t>(size));
  // Fewer bytes than the record's size would leave stale bytes in the written file.
  return produced > 0 && produced == static_cast<size_t>(size);
}

bool SaveFileBuffer(Core& core, PackageState& package, const std::string& path, int64_t length) {
  if (!package.hasFileBuffer || length < 0 ||
      length > static_cast<int64_t>(package.fileBuffer.size())) {
    return false;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(package.fileBuffer.data()),
                               static_cast<size_t>(length));
  return core.platform.files.WriteFile(path, bytes);
}

bool ExtractFile(Core& core, PackageState& package, const std::string& path, bool memoryOnly,
                 bool renameAfterWrite) {
  if (package.currentFile >= package.files.size()) {
    core.log.StepLine("! Erreur syth\xE8me");
    return false;
  }
  const PackageFile& file = package.files[package.currentFile];
  if (!LoadPackagedBytes(core, package, core.mainExe, file.PackedSize, file.DataOffset)) {
    return false;
  }
  if (!DecodePayload(core, package, file.Size, file.PackedSize)) {
    core.log.LogLine("! UnPack Error");
    return false;
  }
  // With memoryOnly the content stays in fileBuffer for the caller and `path` is not used.
  if (memoryOnly) return true;
  if (!SaveFileBuffer(core, package, path, file.Size)) {
    core.log.LogLine(" ! Error during save file");
    return false;
  }
  if (!renameAfterWrite) return true;
  Files& files = core.platform.files;
  // With renameAfterWrite the written file is renamed to its path plus " #" and back. Either
  // rename failing fails the extraction, and a failed second one leaves the file under the aside
  // name.
  const std::string aside = path + " #";
  if (!files.RenameFile(path, aside)) return false;
  return files.RenameFile(aside, path);
}

// Milliseconds to let the sound play, its size over its byte rate. Example: 88200 bytes at 44100
// per second gives 2000, capped at kMaxStartSoundWait. No rate, or a result of zero such as 40
// bytes at 44100, gives 500.
int StartSoundWait(int64_t size, int64_t bytesPerSecond) {
  if (bytesPerSecond <= 0) return 500;
  const int64_t wait = size * 1000 / bytesPerSecond;
  if (wait <= 0) return 500;
  return static_cast<int>(std::min<int64_t>(wait, kMaxStartSoundWait));
}

void PlayStartSound(Core& core, PackageState& package) {
  // Only the first record of StartSoundGroup is played; a package without one plays nothing.
  const auto sound = std::find_if(package.files.begin(), package.files.end(),
                                  [](const PackageFile& f) { return f.Group == StartSoundGroup; });
  if (sound == package.files.end()) return;
  package.currentFile = static_cast<size_t>(sound - package.files.begin());
  // The device is opened once, and soundOpened remembers it across calls; a failed open leaves it
  // false, so a later call tries again.
  if (!package.soundOpened) {
    if (!core.platform.sound.Open()) return;
    package.soundOpened = true;
  }
  if (!ExtractFile(core, package, "", true, false)) return;
  const auto size = static_cast<size_t>(sound->Size);
  const std::string_view wav(reinterpret_cast<const char*>(package.fileBuffer.data()), size);
  // The wait follows only a sound that started to play.
  if (!core.platform.sound.PlayWav(wav)) return;
  // The byte rate sits at offset 28 of the WAV header; a shorter file has none.
  uint32_t bytesPerSecond = 0;
  ByteCursor header(package.fileBuffer.data(), size);
  if (!header.Seek(28) || !header.GetU32(bytesPerSecond)) bytesPerSecond = 0;
  core.platform.clock.Sleep(StartSoundWait(sound->Size, static_cast<int32_t>(bytesPerSecond)));
}

}  // namespace zebo
