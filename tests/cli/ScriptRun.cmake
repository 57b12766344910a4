# The command line's scripted play: a malformed script and one whose @NAME is missing exit 2
# and leave the save file as it was; a good one gives the same save on every run.
#   cmake -DGAME=<idlebarrage> -DWORK=<scratch folder> -P ScriptRun.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(PREFS "KEY_COIN : 100000 : System.Int64")

# Further arguments go to the game.
function(run_game name script expect_rc)
  set(dir "${WORK}/${name}")
  file(MAKE_DIRECTORY "${dir}")
  file(WRITE "${dir}/prefs.txt" "${PREFS}")
  file(WRITE "${WORK}/${name}.txt" "${script}")
  execute_process(COMMAND "${GAME}" --headless --quiet --seed 4 --data-dir "${dir}" --play "${WORK}/${name}.txt" ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expect_rc)
    message(FATAL_ERROR "${name}: exit status ${rc}, expected ${expect_rc}\n${out}\n${err}")
  endif()
  file(READ "${dir}/prefs.txt" saved)
  set(saved "${saved}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
endfunction()

run_game(malformed "0 tap @buttonUpgradePower\n1 tapp 10 10\n" 2)
if(NOT saved STREQUAL PREFS OR NOT err MATCHES "malformed.txt:2: unknown action 'tapp'")
  message(FATAL_ERROR "malformed: the store changed or no line named\n${err}\n${saved}")
endif()

run_game(missing "0 tap @buttonThatIsNotThere\n" 2)
if(NOT saved STREQUAL PREFS OR NOT err MATCHES "missing.txt:1: @buttonThatIsNotThere is not in the scene")
  message(FATAL_ERROR "missing: the store changed or no line named\n${err}\n${saved}")
endif()

string(REPEAT "0 tap @buttonUpgradePower\n" 10 taps)
run_game(first "${taps}" 0)
set(first "${saved}")
run_game(second "${taps}" 0)
if(NOT first STREQUAL saved)
  message(FATAL_ERROR "two runs of one script saved different files:\n${first}\n${saved}")
endif()
if(NOT saved MATCHES "KEY_UPGRADE_LEVEL_POWER : 11 : System.Int32" OR NOT saved MATCHES "KEY_COIN : 98416 : System.Int64")
  message(FATAL_ERROR "ten purchases of power did not save level 11 and 98416 coins:\n${saved}")
endif()

# A length on the command line is the run's length: a short script does not cut it short (so a
# screenshot can show a moment after the last line), and a long one stops there.
run_game(length "0 tap @buttonUpgradePower\n" 0 --seconds 2)
if(NOT out MATCHES "frames: 120\n")
  message(FATAL_ERROR "--seconds 2 with a one-tap script did not play 120 frames:\n${out}")
endif()
run_game(cut "0 tap @buttonUpgradePower\n30 tap @buttonUpgradePower\n" 0 --frames 30)
if(NOT out MATCHES "frames: 30\n" OR NOT saved MATCHES "KEY_UPGRADE_LEVEL_POWER : 2 : System.Int32")
  message(FATAL_ERROR "--frames 30 did not stop the script after its first tap:\n${out}\n${saved}")
endif()
