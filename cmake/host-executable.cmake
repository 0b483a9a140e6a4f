# Small tools that run on the build machine while cross-building (they write files
# for the build, or read what it made), compiled with the build machine's own C++
# compiler. They use the standard library only.
#
#   talvesk_host_executable(NAME SOURCES src... [INCLUDES dir...] [INCLUDES_OF target])
#
# makes ${CMAKE_CURRENT_BINARY_DIR}/NAME and a target NAME_tool that builds it; its
# path is the target's property TOOL_PATH. INCLUDES_OF adds the include folders of a
# target of the build (say, the one whose sources the tool compiles too). Each source
# is compiled by itself with the headers it reads written down by the compiler
# (a depfile), so the tool is rebuilt whenever one of them changes.
find_program(TALVESK_HOST_CXX NAMES c++ g++ clang++ REQUIRED
             DOC "The build machine's C++ compiler, for the tools run during the build")

function(talvesk_host_executable name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "INCLUDES_OF" "SOURCES;INCLUDES")
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set(flags -std=c++20 -O1 -Wall -Wextra -Wpedantic -Werror)
  foreach(dir IN LISTS arg_INCLUDES)
    list(APPEND flags -I${dir})
  endforeach()
  if(arg_INCLUDES_OF)
    list(APPEND flags "-I$<JOIN:$<TARGET_PROPERTY:${arg_INCLUDES_OF},INCLUDE_DIRECTORIES>,$<SEMICOLON>-I>")
  endif()
  set(objects)
  foreach(source IN LISTS arg_SOURCES)
    get_filename_component(stem ${source} NAME_WE)
    list(LENGTH objects index)  # two sources may share a name in different folders
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${name}.dir/${index}-${stem}.o)
    add_custom_command(OUTPUT ${object}
      COMMAND ${TALVESK_HOST_CXX} ${flags} -MD -MF ${object}.d -c ${source} -o ${object}
      DEPENDS ${source}
      DEPFILE ${object}.d
      COMMENT "Compiling ${stem} for the build machine's tool ${name}"
      COMMAND_EXPAND_LISTS VERBATIM)
    list(APPEND objects ${object})
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND ${TALVESK_HOST_CXX} ${objects} -o ${out}
    DEPENDS ${objects}
    COMMENT "Linking the build machine's tool ${name}"
    VERBATIM)
  add_custom_target(${name}_tool ALL DEPENDS ${out})
  set_target_properties(${name}_tool PROPERTIES TOOL_PATH ${out})
endfunction()
