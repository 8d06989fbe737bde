# One soak run: `gin-rummy --headless --check --autoplay POLICY --hands HANDS --seed SEED` from a
# preference file of its own with the music off (random presses may switch it on). The program
# fails the run at the first broken rule of the table, naming the frame and the seed.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
file(WRITE ${DIR}/prefs.json "{\"noMusic\": 1}\n")
set(command ${PROGRAM} --headless --check --autoplay ${POLICY} --hands ${HANDS} --seed ${SEED}
  --prefs ${DIR}/prefs.json)
string(JOIN " " shown ${command})
message(STATUS "${shown}")
execute_process(COMMAND ${command} RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the soak run failed (exit ${code}); replay it with: ${shown}")
endif()
