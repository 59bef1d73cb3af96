# Runs one end-to-end script from an empty data folder; fails when the program does. With
# EXPECT_ERROR set, the script must instead be refused with an error containing that text.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
if(EXPECT_ERROR)
  execute_process(
    COMMAND ${COVE} --headless --data-dir ${DATA} --script ${SCRIPT} ${EXTRA}
    RESULT_VARIABLE result ERROR_VARIABLE errors)
  message("${errors}")
  if(result EQUAL 0)
    message(FATAL_ERROR "script ${SCRIPT} ran to the end; it should have been refused")
  endif()
  string(FIND "${errors}" "${EXPECT_ERROR}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "script ${SCRIPT} failed without the error \"${EXPECT_ERROR}\"")
  endif()
  return()
endif()
execute_process(
  COMMAND ${COVE} --headless --data-dir ${DATA} --script ${SCRIPT} ${EXTRA}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} failed (exit ${result})")
endif()
# A script's relative screenshot lands in the data folder.
file(STRINGS ${SCRIPT} shots REGEX "^screenshot ")
foreach(line ${shots})
  string(REGEX REPLACE "^screenshot +" "" shot "${line}")
  string(STRIP "${shot}" shot)
  if(NOT IS_ABSOLUTE "${shot}" AND NOT EXISTS "${DATA}/${shot}")
    message(FATAL_ERROR "screenshot ${shot} is not in the data folder ${DATA}")
  endif()
endforeach()
