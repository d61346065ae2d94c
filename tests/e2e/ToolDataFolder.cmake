# Tool runs leave a player's store alone: with HOME pointing at a scratch home and no
# --data-dir, a headless run, a bot and a check leave no store in the home's data folder and
# nothing behind in the temporary folder; --keep-data keeps the run's folder and names it.
#   EXE  the game;  WORK  a scratch folder for this test;  SCENARIO  a scenario of the game
cmake_minimum_required(VERSION 3.20)

set(home "${WORK}/home")
set(tmp "${WORK}/tmp")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${home}" "${tmp}")

function(run out_err)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=${home} TMPDIR=${tmp}
            "${EXE}" ${ARGN}
    OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN}: exit status ${rc}\n${err}")
  endif()
  set(${out_err} "${err}" PARENT_SCOPE)
endfunction()

function(expect_untouched what)
  if(EXISTS "${home}/.local/share/homeday")
    message(FATAL_ERROR "${what} wrote the player's data folder ${home}/.local/share/homeday")
  endif()
  file(GLOB left "${tmp}/*")
  if(left)
    message(FATAL_ERROR "${what} left ${left} behind")
  endif()
endfunction()

run(err --headless --seconds 16)
expect_untouched("a headless run")
run(err --headless --scenario ${SCENARIO})
expect_untouched("a scenario")
run(err --headless --autoplay family 0)
expect_untouched("a family bot")
run(err --headless --autoplay arena 1)
expect_untouched("the arena bot")
run(err --arena-check 1 2 --seeds 1)
expect_untouched("the arena check")

run(err --headless --seconds 16 --keep-data)
string(REGEX MATCH "the run's data folder is kept: ([^\n]+)" kept "${err}")
if(NOT kept OR NOT EXISTS "${CMAKE_MATCH_1}/prefs.sqlite3")
  message(FATAL_ERROR "--keep-data: no kept folder with a store named on stderr:\n${err}")
endif()
if(EXISTS "${home}/.local/share/homeday")
  message(FATAL_ERROR "--keep-data wrote the player's data folder")
endif()
