# Runs one end-to-end script from an empty data folder; fails when the program does.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(
  COMMAND ${COVE} --headless --data-dir ${DATA} --script ${SCRIPT} ${EXTRA}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} failed (exit ${result})")
endif()
