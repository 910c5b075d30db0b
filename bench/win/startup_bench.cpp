// Start-up benchmark: the time from process creation to the program's first visible window, for
// several programs measured alternately in one run (this machine is noisy; only ratios taken in
// the same run mean something).
//   startup_bench [--runs=N] <baseline.exe> <program.exe>...
// Prints each program's median and its ratio to the first (the baseline).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Search {
  DWORD process;
  bool found;
};

BOOL CALLBACK FindShown(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != search->process || !::IsWindowVisible(window)) return TRUE;
  search->found = true;
  return FALSE;
}

double Now() {
  LARGE_INTEGER count, frequency;
  ::QueryPerformanceCounter(&count);
  ::QueryPerformanceFrequency(&frequency);
  return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Milliseconds from CreateProcess to the first visible top-level window; -1 when none came
// within 30 s. The program is ended afterwards, and its end awaited, so that the next run (which
// may be a single-instance program) starts on a quiet machine.
double TimeToWindow(const std::wstring& exe) {
  std::wstring command = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const double start = Now();
  if (!::CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
    return -1;
  }
  double shown = -1;
  while (Now() - start < 30000) {
    Search search{process.dwProcessId, false};
    ::EnumWindows(FindShown, reinterpret_cast<LPARAM>(&search));
    if (search.found) {
      shown = Now() - start;
      break;
    }
    if (::WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;
  }
  ::TerminateProcess(process.hProcess, 0);
  ::WaitForSingleObject(process.hProcess, 10000);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  ::Sleep(200);
  return shown;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int runs = 9;
  std::vector<std::wstring> programs;
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument = argv[i];
    if (argument.rfind(L"--runs=", 0) == 0) {
      runs = std::max(1, _wtoi(argument.c_str() + 7));
    } else {
      programs.push_back(argument);
    }
  }
  if (programs.size() < 2) {
    std::fprintf(stderr, "usage: startup_bench [--runs=N] <baseline.exe> <program.exe>...\n");
    return 2;
  }
  std::vector<std::vector<double>> times(programs.size());
  // One untimed start of each first: the first start of a program also loads Wine's libraries.
  for (const std::wstring& program : programs) TimeToWindow(program);
  for (int run = 0; run < runs; ++run) {
    for (size_t p = 0; p < programs.size(); ++p) {
      const double ms = TimeToWindow(programs[p]);
      if (ms < 0) {
        std::fprintf(stderr, "startup_bench: %ls showed no window\n", programs[p].c_str());
        return 1;
      }
      times[p].push_back(ms);
    }
  }
  const double baseline = Median(times[0]);
  for (size_t p = 0; p < programs.size(); ++p) {
    const double median = Median(times[p]);
    const auto [low, high] = std::minmax_element(times[p].begin(), times[p].end());
    // Also the median of each round's own ratio: a round's starts follow each other closely, so a
    // change in the machine's load between rounds weighs less on it.
    std::vector<double> paired;
    for (int run = 0; run < runs; ++run) paired.push_back(times[p][run] / times[0][run]);
    std::printf(
        "%-40ls median %7.1f ms (min %7.1f, max %7.1f, %d runs)  ratio %.2f (by round %.2f)\n",
        programs[p].substr(programs[p].find_last_of(L"\\/") + 1).c_str(), median, *low, *high, runs,
        median / baseline, Median(paired));
  }
  return 0;
}
