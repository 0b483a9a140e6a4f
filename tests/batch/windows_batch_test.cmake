# The Windows talvesk-batch.exe under Wine, as a clerk runs it: a staff list
# (Chinese headers, quoted cells, CRLF) in GB18030, as Excel saves "CSV", named
# 工资表.csv and planned into 方案.csv, must be byte for byte the Linux
# program's output for the same list; run again, it replaces that file through
# ReplaceFileW (which keeps the file's security descriptor on Windows; Wine's
# keeps none of it, so Wine's trace of the call is what shows it, the names in
# UTF-16); the sequences that decoders read otherwise than glibc read as glibc
# reads them; the same list in UTF-8, as Unicode text and as a workbook gives
# the same plans, and its workbook (--xlsx 方案.xlsx) is the Linux program's
# to the byte, as are the plans of the shared workbook of English keys;
# currency-formatted cells as Excel saves them are read as on Linux; a
# workbook behind a password is named as one; messages and help
# reach a pipe as UTF-8; with no list named at a console, the help and how to
# name one, and in a console of the program's own a wait for a key.
#   cmake -DWINE_RUN=... -DWINE_PREFIX=... -DPROGRAM=... -DDATA=... -DWORK=... -DPYTHON3=... -DCONSOLE_RUN=...
#         -DCOMPOUND_FILES=... -P windows_batch_test.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# Wine reads the names on its command line and in the file system in the
# locale's character set.
set(ENV{LC_ALL} C.UTF-8)
# The shared list without its UTF-8 byte-order mark, in GB18030 by the host's
# glibc (iconv).
execute_process(COMMAND tail -c +4 "${DATA}/staff.csv" COMMAND iconv -f UTF-8 -t GB18030
                OUTPUT_FILE "${WORK}/工资表.csv" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "iconv could not write the list in GB18030: ${status}")
endif()
file(SHA256 "${WORK}/工资表.csv" list_digest)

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
  if(NOT errors MATCHES "read 工资表\\.csv as GB18030, .* written to 方案\\.csv")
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
  file(SHA256 "${WORK}/工资表.csv" digest)
  set(differ NO)
  if(NOT digest STREQUAL list_digest)
    set(differ YES)
  endif()
  if(NOT status EQUAL 2 OR differ OR NOT errors MATCHES "is the input")
    message(FATAL_ERROR "-o ${target}: exit status ${status}, the list changed: ${differ}, errors '${errors}'")
  endif()
endforeach()
file(REMOVE "${WORK}/链接.csv")

# Where decoders differ (vertical forms, ḿ, characters that left the private
# use area, a four-byte form glibc reads), each name (the second cell) is the
# one the host's glibc reads; a sequence glibc refuses is a bad row.
function(second_cells text out)
  string(REPLACE "\r\n" ";" lines "${text}")
  string(REPLACE "\n" ";" lines "${lines}")
  list(POP_FRONT lines)
  set(cells)
  foreach(line IN LISTS lines)
    if(NOT line STREQUAL "")
      string(REPLACE "," ";" fields "${line}")
      list(GET fields 1 cell)
      list(APPEND cells "${cell}")
    endif()
  endforeach()
  set(${out} "${cells}" PARENT_SCOPE)
endfunction()
file(COPY "${DATA}/gb18030_differing.csv" "${DATA}/gb18030_refused.csv" DESTINATION "${WORK}")
execute_process(COMMAND "${WINE_RUN}" "${WINE_PREFIX}" "${PROGRAM}" gb18030_differing.csv -o differing.csv
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE errors)
execute_process(COMMAND iconv -f GB18030 -t UTF-8 INPUT_FILE "${DATA}/gb18030_differing.csv" OUTPUT_VARIABLE linux)
file(READ "${WORK}/differing.csv" windows)
second_cells("${linux}" expected)
second_cells("${windows}" names)
list(LENGTH expected rows)
if(NOT status EQUAL 0 OR NOT errors MATCHES "as GB18030," OR NOT names STREQUAL expected OR NOT rows EQUAL 10)
  message(FATAL_ERROR "differing sequences: exit status ${status}, names '${names}', glibc's '${expected}', "
                      "errors '${errors}'")
endif()
execute_process(COMMAND "${WINE_RUN}" "${WINE_PREFIX}" "${PROGRAM}" gb18030_refused.csv -o refused.csv
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 1 OR EXISTS "${WORK}/refused.csv"
   OR NOT errors MATCHES "^gb18030_refused\\.csv:2: bytes that are not GB18030 text\n")
  message(FATAL_ERROR "a sequence glibc refuses: exit status ${status}, errors '${errors}'")
endif()

# A list in WORK named `input` planned into `output`: the Linux program's
# `plans` in DATA (the shared plans unless named) to the byte.
function(expect_plans what input output)
  set(plans staff_plans.csv)
  if(ARGC GREATER 3)
    set(plans ${ARGV3})
  endif()
  execute_process(COMMAND "${WINE_RUN}" "${WINE_PREFIX}" "${PROGRAM}" ${input} -o ${output}
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE errors)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/${output}" "${DATA}/${plans}"
                  RESULT_VARIABLE differ)
  if(NOT status EQUAL 0 OR differ)
    message(FATAL_ERROR "${what}: exit status ${status}, differs from ${plans}: ${differ}, errors '${errors}'")
  endif()
endfunction()
# A shared list, `source` in DATA named `input`; its plans as expect_plans's.
function(expect_shared_plans what source input output)
  file(COPY_FILE "${DATA}/${source}" "${WORK}/${input}")
  expect_plans("${what}" ${input} ${output} ${ARGN})
endfunction()
expect_shared_plans("UTF-8 with a byte-order mark" staff.csv staff.csv utf8.csv)
# From standard input to standard output (through a scratch file in the
# user's temporary folder), the bytes as they are, CRLF and all.
execute_process(COMMAND "${WINE_RUN}" "${WINE_PREFIX}" "${PROGRAM}" INPUT_FILE "${WORK}/工资表.csv"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status OUTPUT_FILE "${WORK}/stdout.csv" ERROR_VARIABLE errors)
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/stdout.csv" "${DATA}/staff_plans.csv"
                RESULT_VARIABLE differ)
if(NOT status EQUAL 0 OR differ)
  message(FATAL_ERROR "standard input to standard output: exit status ${status}, differs from staff_plans.csv: ${differ}, errors '${errors}'")
endif()
expect_shared_plans("Unicode text" staff_unicode.txt staff_unicode.txt unicode.csv)
expect_shared_plans(workbook staff_text_cells.xlsx 工资表.xlsx 工作簿方案.csv)
# The other shared workbook, which the page plans too: English keys beside
# Chinese headers, shared strings, numbers with binary tails, a formula, dates.
expect_shared_plans("workbook of English keys" staff_workbook.xlsx staff_workbook.xlsx 英文表头方案.csv
                    staff_workbook_plans.csv)
# Currency-formatted cells ("￥12,000.00", (500.00), ５０００元) as Excel saves
# "CSV (逗号分隔)": in GB18030, without a mark.
execute_process(COMMAND tail -c +4 "${DATA}/staff_excel_forms.csv" COMMAND iconv -f UTF-8 -t GB18030
                OUTPUT_FILE "${WORK}/货币格式.csv" RESULT_VARIABLE status)
expect_plans("currency-formatted cells" 货币格式.csv 货币格式方案.csv staff_excel_forms_plans.csv)

# A workbook behind a password (an OLE compound file) is named as what it is.
execute_process(COMMAND "${PYTHON3}" "${COMPOUND_FILES}" encrypted "${WORK}/加密.xlsx" RESULT_VARIABLE status)
execute_process(COMMAND "${WINE_RUN}" "${WINE_PREFIX}" "${PROGRAM}" 加密.xlsx -o 加密方案.csv
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 1 OR EXISTS "${WORK}/加密方案.csv"
   OR NOT errors STREQUAL "talvesk-batch: '加密.xlsx' is a workbook protected by a password, which the planner cannot read: open it in a spreadsheet, remove the password, save it and give it again\n")
  message(FATAL_ERROR "a workbook behind a password: exit status ${status}, errors '${errors}'")
endif()

execute_process(COMMAND "${WINE_RUN}" "${WINE_PREFIX}" "${PROGRAM}" 工资表.csv --xlsx 方案.xlsx
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE errors)
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/方案.xlsx" "${DATA}/staff_plans.xlsx"
                RESULT_VARIABLE differ)
if(NOT status EQUAL 0 OR differ)
  message(FATAL_ERROR "--xlsx: exit status ${status}, differs from staff_plans.xlsx: ${differ}, errors '${errors}'")
endif()

# The help to a pipe: the UTF-8 bytes as the program holds them. In a console
# (Wine's, on a terminal here) the same text whatever the console's code page.
# In English here, the locale's language (its Chinese, in a console of code
# page 936, is windows_targets_check's).
set(usage "Usage: talvesk-batch [options] [input file]")
set(no_list "talvesk-batch: no list given: ")
set(any_key "Press any key to close this window.")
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
  # No list named in a console that cmd shares: the help and how to name a
  # list, exit status 2, and no wait for a key (cmd's console stays open).
  execute_process(COMMAND "${SCRIPT}" -qec "'${WINE_RUN}' '${WINE_PREFIX}' cmd.exe /c 'chcp 936 >nul & Z:${PROGRAM}'"
                          /dev/null
                  RESULT_VARIABLE status OUTPUT_VARIABLE out)
  string(FIND "${out}" "${usage}" at)
  string(FIND "${out}" "${no_list}" told)
  string(FIND "${out}" "${any_key}" waited)
  if(NOT status EQUAL 2 OR at LESS 0 OR told LESS 0 OR NOT waited EQUAL -1)
    message(FATAL_ERROR "no list in cmd's console: exit status ${status}, shown '${out}'")
  endif()
else()
  message(STATUS "no script(1) to give Wine a terminal: the console case is not run")
endif()

# Started by itself, as a double click starts it (Wine gives it a console of its
# own, no other process attached): the same, then it waits for a key, and ends
# once one is pressed.
execute_process(COMMAND "${PYTHON3}" "${CONSOLE_RUN}" --await "${any_key}" --still 2 --then x
                        -- "${WINE_RUN}" "${WINE_PREFIX}" "${PROGRAM}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out)
string(FIND "${out}" "${usage}" at)
string(FIND "${out}" "${no_list}" told)
if(NOT status EQUAL 2 OR at LESS 0 OR told LESS 0)
  message(FATAL_ERROR "no list in a console of its own: exit status ${status}, shown '${out}'")
endif()
# "-" reads a list typed at the console (the bad cell is its third line). Wine's
# console ends no input for Ctrl+Z or Ctrl+D, so the run is ended by closing it.
file(MAKE_DIRECTORY "${WORK}/typed")
execute_process(COMMAND "${PYTHON3}" "${CONSOLE_RUN}" --when-raw --type "wages\\r5000\\rx\\r"
                        --await "-:3: column \"wages\": 'x' is not an amount" --hang-up
                        -- "${WINE_RUN}" "${WINE_PREFIX}" "${PROGRAM}" - -o plans.csv
                WORKING_DIRECTORY "${WORK}/typed" RESULT_VARIABLE status OUTPUT_VARIABLE out)
string(FIND "${out}" "${usage}" at)
if(NOT status EQUAL 0 OR NOT at EQUAL -1)
  message(FATAL_ERROR "a list typed at the console after -: status ${status}, shown '${out}'")
endif()
