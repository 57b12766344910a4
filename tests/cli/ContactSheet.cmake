# The contact sheet's composer lays the game's own pictures out in one labelled PNG, and says so
# when a picture is missing.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(size 320x180 180x320)
  execute_process(COMMAND "${GAME}" --headless --quiet --seed 0 --frames 10 --window ${size}
                          --data-dir "${WORK}/data-${size}" --screenshot "${WORK}/${size}.png"
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${size} screenshot failed (${rc}): ${err}")
  endif()
endforeach()
file(WRITE "${WORK}/list.txt" "wide\t${WORK}/320x180.png\ntall\t${WORK}/180x320.png\n")
execute_process(COMMAND "${TOOL}" --compose "${WORK}/list.txt" --cols 2 --cell 100 --out "${WORK}/sheet.png"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
# Two cells 100 high and 177 wide (16:9), 12 apart and around, with a 34-pixel label row.
if(NOT rc EQUAL 0 OR NOT out MATCHES "2 picture\\(s\\), 390 x 158" OR NOT EXISTS "${WORK}/sheet.png")
  message(FATAL_ERROR "compose: ${rc}\n${out}\n${err}")
endif()
file(WRITE "${WORK}/missing.txt" "wide\t${WORK}/320x180.png\ngone\t${WORK}/none.png\n")
execute_process(COMMAND "${TOOL}" --compose "${WORK}/missing.txt" --out "${WORK}/sheet2.png"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "none.png")
  message(FATAL_ERROR "a missing picture must fail naming it: ${rc} ${err}")
endif()
