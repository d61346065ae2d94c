# Runs the app once (or twice, to compare) and checks exit status and output.
#   EXE       the program;  ARGS  its arguments separated by "|", @DATA@ = a fresh data folder
#   RC        the expected exit status
#   WORK      a scratch folder for this test
#   CONTAINS  a file whose lines must each appear verbatim in stdout (as or within a line)
#   STDERR    text that stderr must contain
#   EMPTY     ON: stdout must be empty
#   TWICE     ON: run twice and require identical stdout
#   CORRUPT   ON: the data folder starts with a store file that is not a database
cmake_minimum_required(VERSION 3.20)

function(run_once index out_var)
  set(data "${WORK}/data-${index}")
  file(REMOVE_RECURSE "${data}")
  if(CORRUPT)
    file(WRITE "${data}/prefs.sqlite3" "not a database, and not the game's store either\n")
  endif()
  string(REPLACE "|" ";" args "${ARGS}")
  string(REPLACE "@DATA@" "${data}" args "${args}")
  execute_process(COMMAND "${EXE}" ${args}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  file(WRITE "${WORK}/stdout-${index}.txt" "${out}")
  if(NOT rc STREQUAL "${RC}")
    message(FATAL_ERROR "exit status ${rc}, expected ${RC}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
  if(DEFINED STDERR)
    string(FIND "${err}" "${STDERR}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "stderr lacks \"${STDERR}\":\n${err}")
    endif()
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${WORK}")
run_once(1 first)
if(EMPTY AND NOT first STREQUAL "")
  message(FATAL_ERROR "stdout should be empty:\n${first}")
endif()
if(DEFINED CONTAINS)
  file(STRINGS "${CONTAINS}" wanted)
  foreach(line IN LISTS wanted)
    string(FIND "${first}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "stdout lacks the line\n${line}\nstdout:\n${first}")
    endif()
  endforeach()
endif()
if(TWICE)
  run_once(2 second)
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "two runs differ: compare ${WORK}/stdout-1.txt and ${WORK}/stdout-2.txt")
  endif()
endif()
