# Runs one screen journey at one frame size: the game must finish it, its dumps must equal the
# reference (when one is given), and the checker must find every shot sound.
# A script's first line may carry options:  "#! --seed 7".
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
string(REGEX REPLACE "\\.script$" ".data" seed_data ${SCRIPT})
if(IS_DIRECTORY ${seed_data})
  file(COPY ${seed_data}/ DESTINATION ${WORK}/data)
endif()
file(STRINGS ${SCRIPT} header LIMIT_COUNT 1)
set(extra)
if(header MATCHES "^#! (.*)$")
  separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(
  COMMAND ${GAME} --headless --data-dir ${WORK}/data --size ${SIZE} --script ${SCRIPT} ${extra}
  WORKING_DIRECTORY ${WORK}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 300)
file(WRITE ${WORK}/dump.txt "${out}")
file(WRITE ${WORK}/stderr.txt "${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}\n--- stderr ---\n${err}")
endif()
if(REFERENCE)
  file(READ ${REFERENCE} wanted)
  if(NOT out STREQUAL wanted)
    message(FATAL_ERROR "the dumps differ from the reference:\n  diff ${REFERENCE} ${WORK}/dump.txt")
  endif()
endif()
if(CHECK)
  # The shots in the order the script takes them, each checked against the dump that follows it.
  file(STRINGS ${SCRIPT} shot_lines REGEX "^shot ")
  set(shots)
  foreach(line IN LISTS shot_lines)
    string(REGEX REPLACE "^shot +" "" shot "${line}")
    list(APPEND shots ${WORK}/${shot})
  endforeach()
  execute_process(COMMAND ${CHECK} ${SIZE} ${WORK}/dump.txt ${shots}
    OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE check_status)
  if(NOT check_status EQUAL 0)
    message(FATAL_ERROR "${report}")
  endif()
endif()
