# Cross-compiles the 32-bit Windows game with mingw-w64. The posix thread model is needed for
# std::mutex (GoogleTest uses it); everything is linked statically so the program needs no DLLs
# beyond the system's own. Test programs run under Wine when it is installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(TOLMARO_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${TOLMARO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOLMARO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TOLMARO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TOLMARO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Doubles in SSE2 registers rather than the x87's 80-bit ones: every heading and crawl step then
# rounds exactly as in the 64-bit Linux build, so both play the same game from the same draws.
# The same sources make the same program wherever and whenever they are built: paths that reach the
# program (__FILE__) are written relative to the source folder, and the linker stamps no build
# time into the PE header.
set(tolmaro_reproducible "-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=")
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse ${tolmaro_reproducible}")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse ${tolmaro_reproducible}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

find_program(TOLMARO_WINE NAMES wine)
if(TOLMARO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TOLMARO_WINE})
endif()
