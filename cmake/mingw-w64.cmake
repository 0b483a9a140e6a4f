# Cross-building the Windows program (64-bit) with Debian's MinGW-w64:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -G Ninja
# The posix flavour of the compiler gives the C++ library its std::thread.
# Test programs run under Wine through scripts/wine-run.sh, with a private Wine
# prefix inside the build folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TALVESK_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TALVESK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TALVESK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TALVESK_MINGW}-windres)
set(CMAKE_AR ${TALVESK_MINGW}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${TALVESK_MINGW}-ranlib CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${TALVESK_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Nothing beside the executable: the C and C++ runtimes and winpthread are linked in,
# so it imports only Windows' own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh ${CMAKE_BINARY_DIR}/wine)
