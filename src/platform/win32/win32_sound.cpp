// WAV bytes played from memory, once, without waiting.
#include "platform/win32/win32_sound.h"

#include "platform/win32/system_library.h"
#include "platform/win32/windows_api.h"
// After windows.h, which it needs.
#include <mmsystem.h>

namespace zebo::win32 {

BOOL Win32Sound::Play(LPCWSTR sound, DWORD flags) {
  if (play_ == nullptr) play_ = SystemFunction<decltype(play_)>(L"winmm.dll", "PlaySoundW");
  return play_ != nullptr && play_(sound, nullptr, flags);
}

Win32Sound::~Win32Sound() {
  // The player must stop reading our copy before it goes away.
  if (!playing_.empty()) Play(nullptr, 0);
}

bool Win32Sound::Open() {
  return true;  // the player needs no set-up; a missing device shows as a failed PlayWav
}

bool Win32Sound::PlayWav(std::string_view wav) {
  if (wav.empty()) return false;
  if (!playing_.empty()) Play(nullptr, 0);
  playing_.assign(wav);
  const BOOL started =
      Play(reinterpret_cast<LPCWSTR>(playing_.data()), SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
  if (!started) playing_.clear();
  return started != 0;
}

}  // namespace zebo::win32
