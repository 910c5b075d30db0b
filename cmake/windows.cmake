# The Windows build (mingw-w64, i686): the installer stub, the author's tool, the JAWS stand-ins
# and the tests that run under Wine. Everything is linked statically so one file runs anywhere.
add_link_options(-static -static-libgcc -static-libstdc++)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
zebo_layer(zebo_platform_win32 src/platform/win32 zebo_core)
target_link_libraries(zebo_platform_win32 PUBLIC comctl32 advapi32
                      uuid)

# The test build runs the stub of the shipped build (ZEBO_SHIPPED_STUB), which is what users get,
# instead of building one of its own with the test build's thread model.
set(ZEBO_SHIPPED_STUB "" CACHE FILEPATH "The shipped ZeBo.exe that the Windows tests run")
if(EXISTS ${CMAKE_SOURCE_DIR}/src/main/zebo_main.cpp AND NOT ZEBO_SHIPPED_STUB)
  file(GLOB main_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/main/*.cpp
       ${CMAKE_SOURCE_DIR}/src/main/*.rc)
  add_executable(ZeBo WIN32 ${main_sources})
  target_link_libraries(ZeBo PRIVATE ${ZEBO_ALL_LAYERS} zebo_platform_win32)
  # The stub is small: size-optimised, unused sections dropped, symbols stripped.
  target_compile_options(ZeBo PRIVATE -Os)
  target_link_options(ZeBo PRIVATE -s -Wl,--gc-sections -municode)
endif()

if(EXISTS ${CMAKE_SOURCE_DIR}/tools/zebo-pack/main.cpp)
  add_executable(zebo-pack ${CMAKE_SOURCE_DIR}/tools/zebo-pack/main.cpp)
  target_link_libraries(zebo-pack PRIVATE zebo_pack_lib zebo_platform_win32)
  target_link_options(zebo-pack PRIVATE -municode)
endif()

# The JAWS stand-ins: one program per file (built for the tests and the demo).
file(GLOB standins CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/standins/*.cpp)
foreach(src ${standins})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_options(${name} PRIVATE -municode)
  # The JAWS programs are window programs (no console); the compiler is a console one.
  file(STRINGS ${src} gui REGEX "wWinMain")
  if(gui)
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
  endif()
endforeach()

option(ZEBO_WINDOWS_TESTS "Build the Windows test programs" OFF)
if(NOT ZEBO_WINDOWS_TESTS)
  return()
endif()
if(NOT ZEBO_THREAD_MODEL STREQUAL "posix")
  message(FATAL_ERROR "The Windows tests need the posix thread model (-DZEBO_THREAD_MODEL=posix)")
endif()
enable_testing()
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
file(GLOB win32_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win32/*.cpp)
if(win32_test_sources)
  file(GLOB contract_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/contract/*.cpp)
  list(APPEND win32_test_sources ${contract_sources})
  add_executable(win32_tests ${win32_test_sources})
  target_link_libraries(win32_tests PRIVATE zebo_pack_lib ${ZEBO_ALL_LAYERS} zebo_platform_win32
                        gtest gtest_main gmock oleacc oleaut32)
  target_link_libraries(win32_tests PRIVATE ws2_32 zebo_e2e_harness)
  target_compile_options(win32_tests PRIVATE -Wno-error)
  add_test(NAME win32_tests COMMAND win32_tests)
endif()

# The end-to-end tests: the real ZeBo.exe of this build, driven from outside with the keyboard.
file(GLOB e2e_harness_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/harness/*.cpp)
file(GLOB e2e_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.cpp)
if(ZEBO_SHIPPED_STUB)
  set(zebo_stub ${ZEBO_SHIPPED_STUB})
elseif(TARGET ZeBo)
  set(zebo_stub $<TARGET_FILE:ZeBo>)
endif()
if(e2e_harness_sources AND e2e_sources AND zebo_stub)
  add_library(zebo_e2e_harness STATIC ${e2e_harness_sources})
  target_link_libraries(zebo_e2e_harness PUBLIC user32 gdi32 oleacc oleaut32 ole32)
  add_executable(e2e_tests ${e2e_sources})
  target_link_libraries(e2e_tests PRIVATE zebo_e2e_harness zebo_pack_lib ${ZEBO_ALL_LAYERS}
                        zebo_platform_win32 gtest gmock ws2_32 oleacc oleaut32 ole32)
  target_link_options(e2e_tests PRIVATE -municode)
  # The accessibility test compares with a table kept beside it.
  target_compile_definitions(e2e_tests PRIVATE ZEBO_E2E_DIR="${CMAKE_SOURCE_DIR}/tests/e2e")
  target_compile_options(e2e_tests PRIVATE -Wno-error)
  if(TARGET ZeBo)
    add_dependencies(e2e_tests ZeBo)
  endif()
  # Tells what a program shows while it runs (the demo uses it).
  add_executable(watch_program ${CMAKE_SOURCE_DIR}/tests/e2e/tools/watch_program.cpp)
  target_link_libraries(watch_program PRIVATE zebo_e2e_harness)
  target_link_options(watch_program PRIVATE -municode)
  # Walks an installer's install with the keyboard (the demo on a virtual display).
  add_executable(demo_walk ${CMAKE_SOURCE_DIR}/tests/e2e/tools/demo_walk.cpp)
  target_link_libraries(demo_walk PRIVATE zebo_e2e_harness)
  target_link_options(demo_walk PRIVATE -municode)
  add_test(NAME e2e_tests COMMAND e2e_tests --zebo=${zebo_stub}
           --out=${CMAKE_BINARY_DIR}/e2e-output)
endif()

# The start-up benchmark and its baseline, a program that shows one window and nothing else.
add_executable(minimal_window WIN32 ${CMAKE_SOURCE_DIR}/bench/win/minimal_window.cpp)
target_compile_options(minimal_window PRIVATE -Os)
target_link_options(minimal_window PRIVATE -s -municode)
add_executable(minimal_window_cc6 WIN32 ${CMAKE_SOURCE_DIR}/bench/win/minimal_window.cpp
                                       ${CMAKE_SOURCE_DIR}/src/main/zebo.rc)
target_compile_definitions(minimal_window_cc6 PRIVATE ZEBO_COMMON_CONTROLS_6)
target_compile_options(minimal_window_cc6 PRIVATE -Os)
target_link_options(minimal_window_cc6 PRIVATE -s -municode)
target_link_libraries(minimal_window_cc6 PRIVATE comctl32)
add_executable(startup_bench ${CMAKE_SOURCE_DIR}/bench/win/startup_bench.cpp)
target_link_options(startup_bench PRIVATE -municode)
