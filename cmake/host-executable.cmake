# Small tools that run on the build machine while cross-building (they write files
# for the build, or read what it made), compiled with the build machine's own C++
# compiler. They use the standard library only.
#
#   talvesk_host_executable(NAME SOURCES src... [INCLUDES dir...] [DEPENDS file...])
#
# makes ${CMAKE_CURRENT_BINARY_DIR}/NAME, sets NAME_PATH in the caller's scope to it
# and adds a target NAME_tool that builds it. DEPENDS lists the headers the sources
# include, so that the tool is rebuilt when they change.
find_program(TALVESK_HOST_CXX NAMES c++ g++ clang++ REQUIRED
             DOC "The build machine's C++ compiler, for the tools run during the build")

function(talvesk_host_executable name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;INCLUDES;DEPENDS")
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set(includes)
  foreach(dir IN LISTS arg_INCLUDES)
    list(APPEND includes -I${dir})
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND ${TALVESK_HOST_CXX} -std=c++20 -O1 -Wall -Wextra -Wpedantic -Werror ${includes}
            ${arg_SOURCES} -o ${out}
    DEPENDS ${arg_SOURCES} ${arg_DEPENDS}
    COMMENT "Building the build machine's tool ${name}"
    VERBATIM)
  add_custom_target(${name}_tool ALL DEPENDS ${out})
  set(${name}_PATH ${out} PARENT_SCOPE)
endfunction()
