# Cross-build for 64-bit Windows with Debian's mingw-w64 (the -posix compilers, whose C++ runtime has
# std::thread), every program linked statically so that it imports only Windows system libraries. Wine runs
# the test programs, for test discovery and for ctest. The dependencies that Debian ships only for Linux
# (GoogleTest, tinyxml2) are built by scripts/setup-windows.sh into QZ_WINDOWS_DEPS.
#
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

if(NOT QZ_WINDOWS_DEPS)
  if(DEFINED ENV{QZ_WINDOWS_DEPS})
    set(QZ_WINDOWS_DEPS $ENV{QZ_WINDOWS_DEPS})
  else()
    set(QZ_WINDOWS_DEPS /opt/qz-mingw-deps)
  endif()
endif()
set(QZ_WINDOWS_DEPS ${QZ_WINDOWS_DEPS} CACHE PATH "GoogleTest, tinyxml2 and the header-only libraries for Windows")

set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${QZ_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# zlib's static library, not its DLL's import library.
set(ZLIB_USE_STATIC_LIBS ON)

# No DLL of the compiler's runtime (libgcc, libstdc++, winpthread) is needed beside a program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs run under Wine, also when gtest_discover_tests lists their tests.
find_program(QZ_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(QZ_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QZ_WINE})
endif()
