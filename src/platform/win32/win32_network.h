// The network through WinINet: HTTP and HTTPS downloads with the system's proxy settings.
#pragma once

#include <string>

#include "platform/network.h"
#include "platform/win32/windows_api.h"
// After windows.h, which it needs.
#include <wininet.h>

namespace zebo::win32 {

class Win32Network : public Network {
 public:
  Win32Network() = default;
  ~Win32Network() override;
  Win32Network(const Win32Network&) = delete;
  Win32Network& operator=(const Win32Network&) = delete;

  bool Start() override;
  bool DownloadToFile(const std::string& url, const std::string& path) override;

  // WinINet (with the socket and network-provider libraries it brings) is loaded by Start, not
  // with the program: most runs never download anything.
  struct WinInet {
    decltype(&::InternetOpenW) open;
    decltype(&::InternetOpenUrlW) openUrl;
    decltype(&::HttpQueryInfoW) queryInfo;
    decltype(&::InternetReadFile) readFile;
    decltype(&::InternetCloseHandle) closeHandle;
  };

 private:
  bool LoadWinInet();

  WinInet inet_{};
  void* session_ = nullptr;  // the WinINet session handle, opened by Start
};

}  // namespace zebo::win32
