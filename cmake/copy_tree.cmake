# cmake -DFROM=DIR -DTO=DIR -DKEEP=FILE -P copy_tree.cmake: copies DIR's content into TO,
# leaving alone the files already there with the same time stamp, so a build never rewrites a
# resource that a running game or test is reading. Then every file in TO that FILE (paths
# inside TO, one a line) does not name is removed: a resource deleted from DIR is not shipped.
cmake_minimum_required(VERSION 3.16)
file(COPY ${FROM}/ DESTINATION ${TO})
file(STRINGS ${KEEP} kept)
file(GLOB_RECURSE present RELATIVE ${TO} ${TO}/*)
foreach(file IN LISTS present)
  if(NOT file IN_LIST kept)
    message(STATUS "Removing ${file}: no longer a resource")
    file(REMOVE ${TO}/${file})
  endif()
endforeach()
