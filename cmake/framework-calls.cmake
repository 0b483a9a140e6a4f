# framework_calls(TARGET CALL ...): builds the framework layer's calls CALL
# (platform/CALL.h) into TARGET, each in this system's own form:
# platform/win32/CALL.cpp on Windows, platform/CALL.cpp elsewhere. For the
# libraries that use a few of those calls but not the window's framework.
function(framework_calls target)
  foreach(call IN LISTS ARGN)
    if(WIN32)
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/win32/${call}.cpp)
    else()
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/${call}.cpp)
    endif()
  endforeach()
endfunction()
