# The resources copy on a small tree: a new resource arrives, one already copied keeps its file,
# and a resource deleted from the source leaves the copy together with the folder it emptied.
set(from ${WORK}/from)
set(to ${WORK}/to)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${from}/Juego/kept.txt "kept")
file(WRITE ${from}/Juego/new.txt "new")
file(WRITE ${to}/Juego/kept.txt "kept")
file(WRITE ${to}/Numbers/Old/digits.png "gone from the source")
file(WRITE ${to}/Numbers/stale.txt "gone from the source")
file(WRITE ${WORK}/keep "Juego/kept.txt\nJuego/new.txt\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DFROM=${from} -DTO=${to} -DKEEP=${WORK}/keep
                        -P ${COPY_TREE} RESULT_VARIABLE status)
file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE ${to} ${to}/*)
list(SORT left)
if(NOT status EQUAL 0 OR NOT left STREQUAL "Juego;Juego/kept.txt;Juego/new.txt")
  message(FATAL_ERROR "the copy holds \"${left}\" (status ${status}); expected only Juego's two files")
endif()
