# Cross toolchain: 32-bit x86 Windows through mingw-w64, so one installer runs on every Windows.
# The thread model: win32 for the programs we ship (the posix one links winpthread, 32 KB that
# nothing of ours uses); posix for the test build, whose GoogleTest and test servers need
# std::mutex and std::thread.
if(NOT DEFINED ZEBO_THREAD_MODEL)
  set(ZEBO_THREAD_MODEL win32)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZEBO_THREAD_MODEL)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-${ZEBO_THREAD_MODEL})
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-${ZEBO_THREAD_MODEL})
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR $ENV{ZEBO_WINE})
