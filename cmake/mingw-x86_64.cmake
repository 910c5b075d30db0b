# Cross toolchain: 64-bit x86 Windows: the same sources for the Windows tests where Wine cannot run 32-bit programs.
# The thread model: win32 for the programs we ship (the posix one links winpthread, 32 KB that
# nothing of ours uses); posix for the test build, whose GoogleTest and test servers need
# std::mutex and std::thread.
if(NOT DEFINED ZEBO_THREAD_MODEL)
  set(ZEBO_THREAD_MODEL win32)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZEBO_THREAD_MODEL)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-${ZEBO_THREAD_MODEL})
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-${ZEBO_THREAD_MODEL})
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR $ENV{ZEBO_WINE})
