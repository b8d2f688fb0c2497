# Toolchain for the game's platform: 32-bit Windows, built with Debian's mingw-w64 cross compiler.
# Float math on SSE, so that single-precision layout rounds as on the native x86-64 build; the
# GCC runtime linked in, so that the modules need nothing beyond Windows' own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(mingwTriplet i686-w64-mingw32)
# The win32 thread model needs no winpthread DLL; the plugin starts no thread.
find_program(CMAKE_C_COMPILER NAMES ${mingwTriplet}-gcc-win32 ${mingwTriplet}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${mingwTriplet}-g++-win32 ${mingwTriplet}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${mingwTriplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingwTriplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
endforeach()

# Header-only libraries of the build machine, found without its system headers (cmake/mingw).
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/mingw)
