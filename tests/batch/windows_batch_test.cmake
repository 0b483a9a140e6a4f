# The Windows talvesk-batch.exe under Wine, as a clerk runs it: a staff list
# (Chinese headers, quoted cells, CRLF, a byte-order mark) named 工资表.csv
# planned into 方案.csv must be byte for byte the Linux program's output for
# the same list; run again, it replaces that file through ReplaceFileW (which
# keeps the file's security descriptor on Windows; Wine's keeps none of it, so
# Wine's trace of the call is what shows it, the names in UTF-16); GB18030 is
# refused as this build documents; the same list as Unicode text and as a
# workbook gives the same plans, and its workbook (--xlsx 方案.xlsx) is the
# Linux program's to the byte; messages and help reach a pipe as UTF-8.
#   cmake -DWINE_RUN=... -DWINE_PREFIX=... -DPROGRAM=... -DDATA=... -DWORK=... -P windows_batch_test.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY_FILE "${DATA}/staff.csv" "${WORK}/工资表.csv")
# Wine reads the names on its command line and in the file system in the
# locale's character set.
set(ENV{LC_ALL} C.UTF-8)

foreach(round first again)
  if(round STREQUAL "again")
    file(WRITE "${WORK}/方案.csv.tmp4000-0" "left by a run that was killed")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env TALVESK_WINEDEBUG=trace+file
                          "${WINE_RUN}" "${WINE_PREFIX}" "${PROGRAM}" 工资表.csv -o 方案.csv
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${round} run: exit status ${status}: ${errors}")
  endif()
  if(NOT errors MATCHES "read 工资表\\.csv as .* written to 方案\\.csv")
    message(FATAL_ERROR "${round} run: the summary does not name the files in UTF-8: ${errors}")
  endif()
  # A new target is made by a move; an existing one is replaced, the new file
  # named by its full path (Wine's trace writes 方案 as \65b9\6848).
  set(replaced no)
  if(errors MATCHES "ReplaceFileW L\"[A-Z]:[^\"]*\\\\65b9\\\\6848\\.csv\" L\"[A-Z]:[^\"]*\\\\65b9\\\\6848\\.csv\\.tmp")
    set(replaced yes)
  endif()
  set(expected no)
  if(round STREQUAL "again")
    set(expected yes)
  endif()
  if(NOT replaced STREQUAL expected)
    message(FATAL_ERROR "${round} run: 方案.csv replaced with ReplaceFileW: ${replaced}, expected ${expected}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/方案.csv" "${DATA}/staff_plans.csv"
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${round} run: 方案.csv differs from the Linux program's staff_plans.csv")
  endif()
endforeach()
file(GLOB left RELATIVE "${WORK}" "${WORK}/*")
if(NOT left STREQUAL "工资表.csv;方案.csv")
  message(FATAL_ERROR "files left beside the output: ${left}")
endif()

file(CREATE_LINK "${WORK}/工资表.csv" "${WORK}/链接.csv")
foreach(target 工资表.csv 链接.csv)
  execute_process(COMMAND "${WINE_RUN}" "${WINE_PREFIX}" "${PROGRAM}" 工资表.csv -o ${target}
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE errors)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/工资表.csv" "${DATA}/staff.csv"
                  RESULT_VARIABLE differ)
  if(NOT status EQUAL 2 OR differ OR NOT errors MATCHES "is the input")
    message(FATAL_ERROR "-o ${target}: exit status ${status}, the list changed: ${differ}, errors '${errors}'")
  endif()
endforeach()
file(REMOVE "${WORK}/链接.csv")

execute_process(COMMAND "${WINE_RUN}" "${WINE_PREFIX}" "${PROGRAM}" --encoding gb18030 工资表.csv
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE errors)
if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT errors MATCHES "reads UTF-8 and UTF-16 only")
  message(FATAL_ERROR "--encoding gb18030: exit status ${status}, output '${out}', errors '${errors}'")
endif()

# The shared list in another form, `source` in DATA named `input`, planned
# into `output`: the shared plans to the byte.
function(expect_shared_plans what source input output)
  file(COPY_FILE "${DATA}/${source}" "${WORK}/${input}")
  execute_process(COMMAND "${WINE_RUN}" "${WINE_PREFIX}" "${PROGRAM}" ${input} -o ${output}
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE errors)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/${output}" "${DATA}/staff_plans.csv"
                  RESULT_VARIABLE differ)
  if(NOT status EQUAL 0 OR differ)
    message(FATAL_ERROR "${what}: exit status ${status}, differs from staff_plans.csv: ${differ}, errors '${errors}'")
  endif()
endfunction()
expect_shared_plans("Unicode text" staff_unicode.txt staff_unicode.txt unicode.csv)
expect_shared_plans(workbook staff_text_cells.xlsx 工资表.xlsx 工作簿方案.csv)

execute_process(COMMAND "${WINE_RUN}" "${WINE_PREFIX}" "${PROGRAM}" 工资表.csv --xlsx 方案.xlsx
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE errors)
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/方案.xlsx" "${DATA}/staff_plans.xlsx"
                RESULT_VARIABLE differ)
if(NOT status EQUAL 0 OR differ)
  message(FATAL_ERROR "--xlsx: exit status ${status}, differs from staff_plans.xlsx: ${differ}, errors '${errors}'")
endif()

# The help to a pipe: the UTF-8 bytes as the program holds them. In a console
# (Wine's, on a terminal here) the same text whatever the console's code page:
# the UTF-8 bytes written as they are would read as other characters in code
# page 936.
set(usage "用法：talvesk-batch [选项] [输入文件]")
execute_process(COMMAND "${WINE_RUN}" "${WINE_PREFIX}" "${PROGRAM}" --help
                RESULT_VARIABLE status OUTPUT_VARIABLE out)
string(FIND "${out}" "${usage}\n" at)
if(NOT status EQUAL 0 OR NOT at EQUAL 0)
  message(FATAL_ERROR "--help to a pipe: exit status ${status}, begins '${out}'")
endif()
find_program(SCRIPT script)
if(SCRIPT)
  execute_process(COMMAND "${SCRIPT}" -qec "'${WINE_RUN}' '${WINE_PREFIX}' cmd.exe /c 'chcp 936 >nul & Z:${PROGRAM} --help'"
                          /dev/null
                  RESULT_VARIABLE status OUTPUT_VARIABLE out)
  string(FIND "${out}" "${usage}" at)
  if(NOT status EQUAL 0 OR at LESS 0)
    message(FATAL_ERROR "--help in a console of code page 936: exit status ${status}, shown '${out}'")
  endif()
else()
  message(STATUS "no script(1) to give Wine a terminal: the console case is not run")
endif()
