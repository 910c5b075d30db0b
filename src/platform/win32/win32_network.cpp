// HTTP GET into a file through WinINet.
#include "platform/win32/win32_network.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <string_view>

#include "platform/win32/responsive_wait.h"
#include "platform/win32/system_library.h"
#include "platform/win32/text.h"

namespace zebo::win32 {
namespace {

// Closes a WinINet handle when it goes out of scope.
class InternetHandle {
 public:
  InternetHandle(HINTERNET handle, decltype(&::InternetCloseHandle) close)
      : handle_(handle), close_(close) {}
  ~InternetHandle() {
    if (handle_) close_(handle_);
  }
  InternetHandle(const InternetHandle&) = delete;
  InternetHandle& operator=(const InternetHandle&) = delete;
  HINTERNET get() const { return handle_; }

 private:
  HINTERNET handle_;
  decltype(&::InternetCloseHandle) close_;
};

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return handle_; }
  void Close() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool WriteAll(const std::string& path, const std::string& data) {
  const std::wstring wide = Widen(path);
  FileHandle file(CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) return false;
  size_t done = 0;
  while (done < data.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(data.size() - done, 1 << 16));
    DWORD written = 0;
    if (!::WriteFile(file.get(), data.data() + done, chunk, &written, nullptr) || written == 0) {
      file.Close();
      DeleteFileW(wide.c_str());
      return false;
    }
    done += written;
  }
  return true;
}

// One download, made by a worker thread while the program's thread waits for it (and keeps its
// windows answering); the program's thread reads the result only once the worker has ended.
struct Fetch {
  const Win32Network::WinInet* inet = nullptr;
  HINTERNET session = nullptr;
  std::wstring url;
  bool ok = false;
  std::string body;
};

bool FetchBody(Fetch& fetch) {
  const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI |
                      INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_AUTH;
  const Win32Network::WinInet& inet = *fetch.inet;
  InternetHandle request(inet.openUrl(fetch.session, fetch.url.c_str(), nullptr, 0, flags, 0),
                         inet.closeHandle);
  if (!request.get()) return false;
  DWORD status = 0;
  DWORD statusSize = sizeof(status);
  if (!inet.queryInfo(request.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status,
                      &statusSize, nullptr) ||
      status < 200 || status > 299) {
    return false;
  }
  // On the heap: the stub's frames stay under a page (it is built without stack probes).
  std::string buffer(8192, '\0');
  for (;;) {
    DWORD got = 0;
    if (!inet.readFile(request.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got)) {
      return false;
    }
    if (got == 0) break;
    if (static_cast<int64_t>(fetch.body.size() + got) > Network::kMaxDownloadBytes) return false;
    fetch.body.append(buffer.data(), got);
  }
  return true;
}

DWORD WINAPI FetchThread(LPVOID data) {
  auto* fetch = static_cast<Fetch*>(data);
  fetch->ok = FetchBody(*fetch);
  return 0;
}

}  // namespace

Win32Network::~Win32Network() {
  if (session_) inet_.closeHandle(static_cast<HINTERNET>(session_));
}

bool Win32Network::LoadWinInet() {
  if (inet_.closeHandle != nullptr) return true;
  const wchar_t* const library = L"wininet.dll";
  const WinInet loaded{
      SystemFunction<decltype(&::InternetOpenW)>(library, "InternetOpenW"),
      SystemFunction<decltype(&::InternetOpenUrlW)>(library, "InternetOpenUrlW"),
      SystemFunction<decltype(&::HttpQueryInfoW)>(library, "HttpQueryInfoW"),
      SystemFunction<decltype(&::InternetReadFile)>(library, "InternetReadFile"),
      SystemFunction<decltype(&::InternetCloseHandle)>(library, "InternetCloseHandle")};
  if (!loaded.open || !loaded.openUrl || !loaded.queryInfo || !loaded.readFile ||
      !loaded.closeHandle) {
    return false;
  }
  inet_ = loaded;
  return true;
}

bool Win32Network::Start() {
  if (session_) return true;
  if (!LoadWinInet()) return false;
  session_ = inet_.open(L"ZeBo", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  return session_ != nullptr;
}

bool Win32Network::DownloadToFile(const std::string& url, const std::string& path) {
  if (!session_) return false;
  // Only the web: WinINet would also fetch ftp:// and file-like addresses.
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) return false;
  Fetch fetch;
  fetch.inet = &inet_;
  fetch.session = static_cast<HINTERNET>(session_);
  fetch.url = Widen(url);
  // The call stays one synchronous step for the program: it returns once the download is over.
  // Only the windows' painting and the screen readers' questions are answered meanwhile.
  const HANDLE worker = ::CreateThread(nullptr, 0, FetchThread, &fetch, 0, nullptr);
  if (worker == nullptr) {
    fetch.ok = FetchBody(fetch);
  } else {
    while (!WaitAnswering(worker, INFINITE)) {
    }
    ::CloseHandle(worker);
  }
  return fetch.ok && WriteAll(path, fetch.body);
}

}  // namespace zebo::win32
