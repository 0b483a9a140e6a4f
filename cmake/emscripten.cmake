# Building for the browser (WebAssembly) with Debian's emscripten:
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake -G Ninja
# Test programs run under node (the emulator). Debian's emscripten keeps its cache of
# prebuilt system libraries read-only under /usr/share; emcc takes a lock file in the
# cache it uses, so each build tree gets a writable copy of its own: real folders with
# links to the packaged files, made once. emcc's JavaScript optimiser needs acorn,
# which Debian installs where only NODE_PATH finds it.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(TALVESK_EM_CACHE ${CMAKE_BINARY_DIR}/emscripten-cache)
if(NOT EXISTS ${TALVESK_EM_CACHE}/sysroot)
  execute_process(COMMAND cp -rs /usr/share/emscripten/cache ${TALVESK_EM_CACHE}
                  RESULT_VARIABLE copied)
  if(NOT copied EQUAL 0)
    message(FATAL_ERROR "Could not copy emscripten's cache to ${TALVESK_EM_CACHE}")
  endif()
  file(REMOVE ${TALVESK_EM_CACHE}/cache.lock)
endif()

# Every compile and link through emcc sees the same cache and node modules.
set(TALVESK_EM_ENV env EM_CACHE=${TALVESK_EM_CACHE} NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER ${TALVESK_EM_ENV} CACHE STRING "" FORCE)
set(CMAKE_CXX_LINKER_LAUNCHER ${TALVESK_EM_ENV} CACHE STRING "" FORCE)
set(CMAKE_C_COMPILER_LAUNCHER ${TALVESK_EM_ENV} CACHE STRING "" FORCE)
set(CMAKE_C_LINKER_LAUNCHER ${TALVESK_EM_ENV} CACHE STRING "" FORCE)

# A page is handed out as built: optimised, without debugging information (a build
# type given on the command line still wins).
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "The build type")
endif()

# A program's memory grows as it needs (the amount texts' tests read texts of a
# million digits); emscripten's default is a fixed 16 MiB.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-sALLOW_MEMORY_GROWTH=1")

# Test programs under node. Node 18 and later have fetch(), which this emscripten's
# loader then prefers even under node, and fails on a file path: without it, the
# loader reads the .wasm beside the program from the file system.
find_program(TALVESK_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TALVESK_NODE} --no-experimental-fetch CACHE STRING "" FORCE)
