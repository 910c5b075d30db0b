// Processes on Windows: the Toolhelp snapshot, executable paths, and programs started directly.
#pragma once

#include <vector>

#include "platform/processes.h"
#include "platform/win32/handles.h"

namespace zebo::win32 {

class Win32Processes : public Processes {
 public:
  WindowsVersionClass VersionClass() override;
  std::vector<ProcessEntry> Snapshot() override;
  std::string ExecutablePath(uint32_t processId) override;
  uint32_t Start(const std::string& program, const std::string& arguments,
                 const std::string& workingFolder, WindowMode mode) override;
  bool Wait(uint32_t run, uint32_t milliseconds) override;
  uint32_t ExitCode(uint32_t run) override;
  void Release(uint32_t run) override;

 private:
  struct Run {
    uint32_t id;  // the process number
    Handle process;
  };
  const Run* Find(uint32_t id) const;
  std::vector<Run> runs_;  // the started runs not yet released (a few at most)
};

}  // namespace zebo::win32
