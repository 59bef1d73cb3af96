# `cove --seed N` deals the same cards every run, and another seed deals others: the game scene
# is started three times from an empty data folder and the cards' faces compared.
function(deal seed out)
  file(REMOVE_RECURSE ${DATA})
  file(MAKE_DIRECTORY ${DATA})
  execute_process(
    COMMAND ${COVE} --headless --data-dir ${DATA} --scene Game --seed ${seed} --control
    INPUT_FILE ${COMMANDS}
    OUTPUT_VARIABLE tree
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cove --seed ${seed} failed (exit ${result})")
  endif()
  # What each card shows: rank and suit pictures.
  string(REGEX MATCHALL "\"shows\":\"[^\"]*\"" faces "${tree}")
  list(LENGTH faces count)
  if(count LESS 10)
    message(FATAL_ERROR "cove --seed ${seed}: only ${count} card faces in the scene tree")
  endif()
  set(${out} "${faces}" PARENT_SCOPE)
endfunction()

deal(7 first)
deal(7 again)
deal(8 other)
if(NOT first STREQUAL again)
  message(FATAL_ERROR "the same seed dealt differently:\n${first}\n${again}")
endif()
if(first STREQUAL other)
  message(FATAL_ERROR "seeds 7 and 8 dealt the same cards")
endif()
