// File services on the Windows file system: Windows-1252 paths widened at the call, W functions
// only, every handle owned.
#include "platform/win32/win32_files.h"

#include <algorithm>

#include "platform/win32/handles.h"
#include "platform/win32/text.h"

namespace zebo::win32 {
namespace {

// ReadFile and WriteFile take a DWORD count: big transfers go in pieces.
constexpr int64_t kMaxChunk = 1 << 30;

// Reads a file opened by OpenRead; size_ is the size at opening, and position_ is the offset this
// reader tracks itself, kept in step by Seek and Read rather than asked of the system.
class Win32Reader : public FileReader {
 public:
  Win32Reader(Handle file, int64_t size) : file_(std::move(file)), size_(size) {}
  int64_t Size() const override { return size_; }
  int64_t Position() const override { return position_; }
  // A negative offset is refused; an offset past the end is accepted, as SetFilePointerEx allows,
  // and a Read there then returns 0.
  bool Seek(int64_t position) override {
    if (position < 0) return false;
    LARGE_INTEGER to;
    to.QuadPart = position;
    if (!::SetFilePointerEx(file_.Get(), to, nullptr, FILE_BEGIN)) return false;
    position_ = position;
    return true;
  }
  int64_t Read(void* buffer, int64_t count) override {
    auto* out = static_cast<char*>(buffer);
    int64_t done = 0;
    // Reads in pieces of at most kMaxChunk until count bytes are in, the end of the file is
    // reached (got is 0) or an error occurs; either of the last two gives a count below the one
    // asked for.
    while (done < count) {
      const DWORD want = static_cast<DWORD>(std::min(count - done, kMaxChunk));
      DWORD got = 0;
      if (!::ReadFile(file_.Get(), out + done, want, &got, nullptr) || got == 0) break;
      done += got;
    }
    position_ += done;
    return done;
  }

 private:
  Handle file_;
  int64_t size_;
  int64_t position_ = 0;
};

bool Attributes(const std::string& path, WIN32_FILE_ATTRIBUTE_DATA& data) {
  return ::GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data) != 0;
}

}  // namespace

int64_t Win32Files::FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  // Returns -1 for a missing path and for a folder, so 0 always means an empty file.
  if (!Attributes(path, data) || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return -1;
  // The two 32-bit halves are joined: high 1 and low 5 give 4294967301.
  return static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) |
                              data.nFileSizeLow);
}

bool Win32Files::FolderExists(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return Attributes(path, data) && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::unique_ptr<FileReader> Win32Files::OpenRead(const std::string& path) {
  // Others may read it too: the program reads its own running executable.
  Handle file(::CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return nullptr;
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(file.Get(), &size)) return nullptr;
  return std::make_unique<Win32Reader>(std::move(file), size.QuadPart);
}

// CREATE_ALWAYS makes the file or empties an existing one, and share mode 0 keeps others out while
// it is written; empty data leaves an empty file and returns true.
bool Win32Files::WriteFile(const std::string& path, std::string_view data) {
  Handle file(::CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  size_t done = 0;
  while (done < data.size()) {
    const DWORD want =
        static_cast<DWORD>(std::min<size_t>(data.size() - done, static_cast<size_t>(kMaxChunk)));
    DWORD wrote = 0;
    if (!::WriteFile(file.Get(), data.data() + done, want, &wrote, nullptr) || wrote == 0) {
      return false;
    }
    done += wrote;
  }
  return true;
}

bool Win32Files::DeleteFile(const std::string& path) {
  return ::DeleteFileW(Widen(path).c_str()) != 0;
}

// With flag 0 the move fails when to already exists, and a move across volumes is not allowed.
bool Win32Files::RenameFile(const std::string& from, const std::string& to) {
  return ::MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), 0) != 0;
}

// Overwrites an existing to, and returns only once the move has been flushed to disk.
bool Win32Files::ReplaceFile(const std::string& from, const std::string& to) {
  return ::MoveFileExW(Widen(from).c_str(), Widen(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool Win32Files::CopyFile(const std::string& from, const std::string& to, bool failIfExists) {
  return ::CopyFileW(Widen(from).c_str(), Widen(to).c_str(), failIfExists ? TRUE : FALSE) != 0;
}

bool Win32Files::MakeFolder(const std::string& path) {
  return ::CreateDirectoryW(Widen(path).c_str(), nullptr) != 0;
}

bool Win32Files::RemoveFolder(const std::string& path) {
  return ::RemoveDirectoryW(Widen(path).c_str()) != 0;
}

std::vector<FolderEntry> Win32Files::ListFolder(const std::string& path) {
  std::vector<FolderEntry> entries;
  std::wstring pattern = Widen(path);
  if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found;
  FindHandle find(::FindFirstFileW(pattern.c_str(), &found));
  // A folder that cannot be opened gives the same empty list as one with nothing in it.
  if (!find) return entries;
  do {
    const std::wstring_view name(found.cFileName);
    // The two entries naming the folder itself and its parent are left out.
    if (name == L"." || name == L"..") continue;
    entries.push_back({Narrow(name), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (::FindNextFileW(find.Get(), &found));
  return entries;
}

std::string Win32Files::TempFolder() {
  wchar_t buffer[MAX_PATH + 2];
  // The length comes back without the terminator, or as the size needed when the buffer is too
  // small, so anything above MAX_PATH + 1 is treated as failure.
  const DWORD length = ::GetTempPathW(MAX_PATH + 1, buffer);
  if (length == 0 || length > MAX_PATH + 1) return "";
  std::string folder = Narrow(std::wstring_view(buffer, length));
  // A trailing backslash is ensured, so callers can append a file name directly.
  if (folder.back() != '\\') folder += '\\';
  return folder;
}

}  // namespace zebo::win32
