# cmake -DFROM=DIR -DTO=DIR -DKEEP=FILE -P copy_tree.cmake: copies DIR's content into TO,
# leaving alone the files already there with the same time stamp, so a build never rewrites a
# resource that a running game or test is reading. Then every file in TO that FILE (paths
# inside TO, one a line) does not name is removed, and a folder left empty with it: a resource
# deleted from DIR is not shipped.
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
# Deepest folders first, so a folder whose only content was an emptied folder goes too.
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${TO} ${TO}/*)
list(SORT entries ORDER DESCENDING)
foreach(entry IN LISTS entries)
  file(GLOB content ${TO}/${entry}/*)
  if(IS_DIRECTORY ${TO}/${entry} AND NOT content)
    message(STATUS "Removing ${entry}/: no resource left in it")
    file(REMOVE_RECURSE ${TO}/${entry})
  endif()
endforeach()
