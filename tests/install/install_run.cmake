# Installs the game as a user would and runs the installed binary headless:
#   MODE=prefix   `cmake --install` into a temporary prefix
#   MODE=package  the Debian package made by cpack, unpacked with `dpkg -x`
# The installed game must reach the main menu from its own resources, keep its store in the
# data directory it is given, answer --help, --version and a bad option, and carry a valid
# menu entry, metainfo and icons; the package must depend on what the binary needs.
cmake_minimum_required(VERSION 3.16)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_checked)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN}: exit status ${status}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "prefix")
  # Moved after installing: the binary must find its resources wherever the prefix now is.
  run_checked(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK}/installed)
  set(root ${WORK}/moved)
  file(RENAME ${WORK}/installed ${root})
else()
  run_checked(cpack -G DEB -B ${WORK}/deb WORKING_DIRECTORY ${BUILD_DIR})
  file(GLOB deb ${WORK}/deb/*.deb)
  set(root ${WORK}/unpacked/usr)
  run_checked(dpkg -x ${deb} ${WORK}/unpacked)
  run_checked(dpkg-deb -f ${deb} Version Depends)
  set(fields "${out}")
  if(NOT fields MATCHES "Version: ${VERSION}\n")
    message(FATAL_ERROR "package version is not ${VERSION}:\n${fields}")
  endif()
  # Each font package, and the package of each library the binary links against.
  set(needed ${FONT_PACKAGES})
  run_checked(readelf -d ${root}/bin/kana-cards)
  string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" libraries "${out}")
  run_checked(gcc -print-multiarch)
  string(STRIP "${out}" multiarch)
  foreach(entry IN LISTS libraries)
    string(REGEX REPLACE "Shared library: \\[(.*)\\]" "\\1" library "${entry}")
    run_checked(dpkg -S "*/${library}")
    string(REGEX REPLACE "([+.])" "\\\\\\1" pattern "${multiarch}/${library}")
    if(NOT out MATCHES "(^|\n)([^\n:]+)(:[^\n:]+)?: [^\n]*/${pattern}(\n|$)")
      message(FATAL_ERROR "no package of this architecture holds ${library}:\n${out}")
    endif()
    list(APPEND needed ${CMAKE_MATCH_2})
  endforeach()
  string(REGEX REPLACE ".*Depends: ([^\n]*).*" "\\1" depends "${fields}")
  string(REGEX REPLACE " \\([^)]*\\)" "" depends "${depends}")
  string(REPLACE ", " ";" depends "${depends}")
  foreach(package IN LISTS needed)
    if(NOT package IN_LIST depends)
      message(FATAL_ERROR "package does not depend on ${package}:\n${fields}")
    endif()
  endforeach()
endif()
set(game ${root}/bin/kana-cards)

# The run, from a folder of its own with a default data folder that must stay empty.
file(MAKE_DIRECTORY ${WORK}/run)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/xdg
          ${game} --headless --data-dir ${WORK}/data --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK}/run
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT out MATCHES "\n  mainMenu tag=")
  message(FATAL_ERROR "installed run: exit status ${status}, main menu not reached\n${out}\n${err}")
endif()
file(READ ${WORK}/data/store.plist store)
if(NOT store MATCHES "SONIDO" OR EXISTS ${WORK}/xdg)
  message(FATAL_ERROR "the store is not in the given data directory:\n${store}")
endif()

# The questions: answers on stdout with status 0, a bad option's usage on stderr with 2.
foreach(question "--help|0|usage: kana-cards|" "-h|0|usage: kana-cards|" "--version|0|kana-cards ${VERSION}\n|"
                 "--bogus|2||usage: kana-cards")
  string(REPLACE "|" ";" question "${question}")
  list(GET question 0 option)
  list(GET question 1 expected)
  list(GET question 2 wanted_out)
  list(GET question 3 wanted_err)
  execute_process(COMMAND ${game} ${option} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}" "${wanted_out}" at_out)
  string(FIND "${err}" "${wanted_err}" at_err)
  if(NOT status EQUAL expected OR NOT at_out EQUAL 0 OR at_err EQUAL -1)
    message(FATAL_ERROR "${option}: exit status ${status}\n--- stdout ---\n${out}\n--- stderr ---\n${err}")
  endif()
endforeach()

# The desktop files, as the desktop's tools read them.
run_checked(desktop-file-validate ${root}/share/applications/${APP_ID}.desktop)
run_checked(appstreamcli validate-tree --no-net ${root})
foreach(size IN LISTS ICON_SIZES)
  set(icon ${root}/share/icons/hicolor/${size}x${size}/apps/kana-cards.png)
  # A PNG's width and height: big-endian words at bytes 16 and 20.
  file(READ ${icon} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width)
  string(SUBSTRING "${header}" 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "${icon} is ${width} x ${height} pixels, not ${size} x ${size}")
  endif()
endforeach()
