# cmake -DFROM=DIR -DTO=DIR -P copy_tree.cmake: copies DIR's content into TO, leaving alone the
# files already there with the same time stamp, so a build never rewrites a resource that a
# running game or test is reading.
file(COPY ${FROM}/ DESTINATION ${TO})
