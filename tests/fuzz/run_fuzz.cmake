# Runs one fuzz target over its seeds, then fuzzes for SECONDS; new inputs go to WORK, never
# into the tree. Any crash, leak, sanitizer report, timeout or memory blow-up fails the test:
# no file the game reads needs a single allocation of 512 MB, so asking for one fails too.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts)
execute_process(
  COMMAND ${TARGET} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512
          -close_fd_mask=3 -print_final_stats=1 -artifact_prefix=${WORK}/artifacts/ ${WORK}/corpus ${SEEDS}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
file(WRITE ${WORK}/log.txt "${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "fuzzing failed (status ${status}); inputs in ${WORK}/artifacts\n${err}")
endif()
string(REGEX MATCH "stat::number_of_executed_units: [0-9]+" runs "${err}")
string(REGEX MATCH "cov: [0-9]+ ft: [0-9]+" coverage "${err}")
message(STATUS "${runs}; ${coverage}")
