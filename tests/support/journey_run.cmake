# What the runners of headless scripts share (included by tests/*/run_*.cmake).

# A fresh ${WORK} folder; a folder <name>.data beside the script holds files the run starts
# with (a stored progress), copied to ${WORK}/data.
macro(fresh_work script)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  string(REGEX REPLACE "\\.script$" ".data" seed_data ${script})
  if(IS_DIRECTORY ${seed_data})
    file(COPY ${seed_data}/ DESTINATION ${WORK}/data)
  endif()
endmacro()

# The options a script's first line may carry ("#! --seed 7"), in `extra`.
macro(script_options script)
  file(STRINGS ${script} header LIMIT_COUNT 1)
  set(extra)
  if(header MATCHES "^#! (.*)$")
    separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
  endif()
endmacro()

# Runs the game at ${SIZE} on the script with the further options; the output goes to
# ${WORK}/dump.txt and `out`, the log to ${WORK}/stderr.txt. Any exit status but 0 fails.
macro(run_journey script)
  execute_process(
    COMMAND ${GAME} --headless --data-dir ${WORK}/data --size ${SIZE} --script ${script} ${ARGN}
    WORKING_DIRECTORY ${WORK}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 300)
  file(WRITE ${WORK}/dump.txt "${out}")
  file(WRITE ${WORK}/stderr.txt "${err}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "exit status ${status}\n--- stderr ---\n${err}")
  endif()
endmacro()

# Runs a checker over a journey's dump and shots, keeps its report in REPORT, and fails the test
# with that report when the checker finds a fault.
function(run_checker REPORT)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE check_status)
  file(WRITE ${REPORT} "${report}")
  if(NOT check_status EQUAL 0)
    message(FATAL_ERROR "${report}")
  endif()
endfunction()
