# The Windows talvesk-batch.exe under Wine, as a clerk runs it: a staff list
# (Chinese headers, quoted cells, CRLF, a byte-order mark) planned into a file
# must be byte for byte the Linux program's output for the same list; run
# again, it replaces that file through ReplaceFileW (which keeps the file's
# security descriptor on Windows; Wine's keeps none of it, so Wine's trace of
# the call is what shows it); GB18030 is refused as this build documents;
# the same list as Unicode text and as a workbook gives the same plans, and
# its workbook (--xlsx) is the Linux program's to the byte.
#   cmake -DWINE_RUN=... -DWINE_PREFIX=... -DPROGRAM=... -DDATA=... -DWORK=... -P windows_batch_test.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${DATA}/staff.csv" DESTINATION "${WORK}")

foreach(round first again)
  if(round STREQUAL "again")
    file(WRITE "${WORK}/plans.csv.tmp4000-0" "left by a run that was killed")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env TALVESK_WINEDEBUG=trace+file
                          "${WINE_RUN}" "${WINE_PREFIX}" "${PROGRAM}" staff.csv -o plans.csv
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${round} run: exit status ${status}: ${errors}")
  endif()
  # A new target is made by a move; an existing one is replaced, the new file
  # named by its full path.
  set(replaced no)
  if(errors MATCHES "ReplaceFileW L\"[A-Z]:[^\"]*plans\\.csv\" L\"[A-Z]:[^\"]*plans\\.csv\\.tmp")
    set(replaced yes)
  endif()
  set(expected no)
  if(round STREQUAL "again")
    set(expected yes)
  endif()
  if(NOT replaced STREQUAL expected)
    message(FATAL_ERROR "${round} run: plans.csv replaced with ReplaceFileW: ${replaced}, expected ${expected}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/plans.csv" "${DATA}/staff_plans.csv"
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${round} run: plans.csv differs from the Linux program's staff_plans.csv")
  endif()
endforeach()
file(GLOB left RELATIVE "${WORK}" "${WORK}/*")
if(NOT left STREQUAL "plans.csv;staff.csv")
  message(FATAL_ERROR "files left beside the output: ${left}")
endif()

file(CREATE_LINK "${WORK}/staff.csv" "${WORK}/linked.csv")
foreach(target staff.csv linked.csv)
  execute_process(COMMAND "${WINE_RUN}" "${WINE_PREFIX}" "${PROGRAM}" staff.csv -o ${target}
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE errors)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/staff.csv" "${DATA}/staff.csv"
                  RESULT_VARIABLE differ)
  if(NOT status EQUAL 2 OR differ OR NOT errors MATCHES "is the input")
    message(FATAL_ERROR "-o ${target}: exit status ${status}, the list changed: ${differ}, errors '${errors}'")
  endif()
endforeach()
file(REMOVE "${WORK}/linked.csv")

execute_process(COMMAND "${WINE_RUN}" "${WINE_PREFIX}" "${PROGRAM}" --encoding gb18030 staff.csv
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE errors)
if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT errors MATCHES "reads UTF-8 and UTF-16 only")
  message(FATAL_ERROR "--encoding gb18030: exit status ${status}, output '${out}', errors '${errors}'")
endif()

# The shared list in another form, `input` in DATA, planned into `output`: the
# shared plans to the byte.
function(expect_shared_plans what input output)
  file(COPY "${DATA}/${input}" DESTINATION "${WORK}")
  execute_process(COMMAND "${WINE_RUN}" "${WINE_PREFIX}" "${PROGRAM}" ${input} -o ${output}
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE errors)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/${output}" "${DATA}/staff_plans.csv"
                  RESULT_VARIABLE differ)
  if(NOT status EQUAL 0 OR differ)
    message(FATAL_ERROR "${what}: exit status ${status}, differs from staff_plans.csv: ${differ}, errors '${errors}'")
  endif()
endfunction()
expect_shared_plans("Unicode text" staff_unicode.txt unicode.csv)
expect_shared_plans(workbook staff_text_cells.xlsx workbook.csv)

execute_process(COMMAND "${WINE_RUN}" "${WINE_PREFIX}" "${PROGRAM}" staff.csv --xlsx plans.xlsx
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE errors)
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/plans.xlsx" "${DATA}/staff_plans.xlsx"
                RESULT_VARIABLE differ)
if(NOT status EQUAL 0 OR differ)
  message(FATAL_ERROR "--xlsx: exit status ${status}, differs from staff_plans.xlsx: ${differ}, errors '${errors}'")
endif()
