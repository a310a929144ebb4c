# Copies resources/ into the build tree and adds the fonts from Debian's font packages with
# their licences, cut down to the characters of the game's texts and sources, and lists every
# file in the manifest, whenever one of them changes. The game
# looks for "resources" next to its executable.
set(KANA_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)
# package | font file of the package | asset path | licence name (the package's copyright file)
# One family for Latin text, Roboto; VL Gothic draws the kana and kanji Roboto lacks.
set(KANA_FONTS
  "fonts-roboto-unhinted|/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf|Font/Roboto-Bold.ttf|Font/LICENSE-Roboto.txt"
  "fonts-roboto-unhinted|/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf|Font/Roboto-Medium.ttf|Font/LICENSE-Roboto.txt"
  "fonts-vlgothic|/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf|Font/VL-Gothic-Regular.ttf|Font/LICENSE-VLGothic.txt")

# Fonts of which the game shows only kana, cut down to the kana of the kana table at build time
# (the whole families are tens of megabytes): the pen kana and the stroke-order diagrams.
set(KANA_KANA_FONTS
  "fonts-klee|/usr/share/fonts/truetype/klee/KleeOne-Regular.ttf|Font/KleeOne-Regular.ttf|Font/LICENSE-Klee.txt"
  "fonts-kanjistrokeorders|/usr/share/fonts/truetype/kanjistrokeorders/KanjiStrokeOrders_v4.003.ttf|Font/KanjiStrokeOrders.ttf|Font/LICENSE-KanjiStrokeOrders.txt")

# Debian's python3 with python3-fonttools; another python3 earlier on the PATH may lack it.
find_program(KANA_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT KANA_FONT_PYTHON)
  find_program(KANA_FONT_PYTHON python3 REQUIRED)
endif()
execute_process(COMMAND ${KANA_FONT_PYTHON} -c "import fontTools.subset" RESULT_VARIABLE _no_font_tools
  OUTPUT_QUIET ERROR_QUIET)
if(_no_font_tools)
  message(FATAL_ERROR "${KANA_FONT_PYTHON} cannot import fontTools: install python3-fonttools (deps.sh)")
endif()

# Where the game's own texts are written: the characters the cut fonts keep come from these
# and from the resources.
set(KANA_GAME_TEXT_DIRS)
foreach(folder app base kana modes scoring ui services)
  list(APPEND KANA_GAME_TEXT_DIRS ${CMAKE_SOURCE_DIR}/${folder})
endforeach()
set(KANA_GAME_TEXT_SOURCES ${GAME_SOURCES} ${CMAKE_SOURCE_DIR}/app/main.cpp)

set(KANA_FONT_PACKAGES)
set(_copy_commands)
set(_copy_sources)
set(_shipped manifest)  # every file of the copy, by its path inside it
set(_kana_table ${CMAKE_SOURCE_DIR}/resources/Juego/SymbolList.plist)
foreach(entry IN LISTS KANA_FONTS KANA_KANA_FONTS)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 package)
  list(GET parts 1 font)
  list(GET parts 2 asset)
  list(GET parts 3 licence)
  list(APPEND KANA_FONT_PACKAGES ${package})
  if(entry IN_LIST KANA_KANA_FONTS)
    set(cut ${CMAKE_BINARY_DIR}/kana_fonts/${asset})
    add_custom_command(OUTPUT ${cut}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/kana_fonts/Font
      COMMAND ${KANA_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/tools/subset_kana_font.py ${font} ${_kana_table} ${cut}
      DEPENDS ${font} ${_kana_table} ${CMAKE_SOURCE_DIR}/tools/subset_kana_font.py
      COMMENT "Cutting ${asset} down to the kana of the kana table")
    set(font ${cut})
  endif()
  list(APPEND _copy_commands
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${KANA_RESOURCE_DIR}/${asset}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different /usr/share/doc/${package}/copyright ${KANA_RESOURCE_DIR}/${licence})
  list(APPEND _copy_sources ${font} /usr/share/doc/${package}/copyright)
  list(APPEND _shipped ${asset} ${licence})
endforeach()
list(REMOVE_DUPLICATES KANA_FONT_PACKAGES)  # two weights of one family share a package
# Roboto's copyright file names the Apache licence by its place on Debian systems; the licence
# asks that its text go with every copy, so it goes beside the fonts.
list(APPEND _copy_commands
  COMMAND ${CMAKE_COMMAND} -E copy_if_different /usr/share/common-licenses/Apache-2.0
          ${KANA_RESOURCE_DIR}/Font/LICENSE-Apache-2.0.txt)
list(APPEND _copy_sources /usr/share/common-licenses/Apache-2.0)
list(APPEND _shipped Font/LICENSE-Apache-2.0.txt)

# The list of what the copy holds changes only when a resource is added or deleted; the copy
# depends on it, so a deleted resource leaves the copy at the next build.
file(GLOB_RECURSE KANA_RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
foreach(path IN LISTS KANA_RESOURCE_FILES)
  file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR}/resources ${path})
  list(APPEND _shipped ${path})
endforeach()
list(REMOVE_DUPLICATES _shipped)
list(SORT _shipped)
list(JOIN _shipped "\n" _shipped_text)
set(_shipped_list ${CMAKE_BINARY_DIR}/resource_list.txt)
set(_listed "")
if(EXISTS ${_shipped_list})
  file(READ ${_shipped_list} _listed)
endif()
if(NOT _listed STREQUAL "${_shipped_text}\n")
  file(WRITE ${_shipped_list} "${_shipped_text}\n")
endif()

set(_manifest ${KANA_RESOURCE_DIR}/manifest)
add_custom_command(OUTPUT ${_manifest}
  COMMAND ${CMAKE_COMMAND} -DFROM=${CMAKE_SOURCE_DIR}/resources -DTO=${KANA_RESOURCE_DIR}
          -DKEEP=${_shipped_list} -P ${CMAKE_SOURCE_DIR}/cmake/copy_tree.cmake
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KANA_RESOURCE_DIR}/Font
  ${_copy_commands}
  COMMAND ${KANA_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/tools/subset_fonts.py ${KANA_RESOURCE_DIR}/Font
          ${CMAKE_SOURCE_DIR}/resources ${KANA_GAME_TEXT_DIRS}
  COMMAND ${CMAKE_COMMAND} -DDIR=${KANA_RESOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/make_manifest.cmake
  DEPENDS ${KANA_RESOURCE_FILES} ${_copy_sources} ${_shipped_list} ${CMAKE_SOURCE_DIR}/cmake/copy_tree.cmake
          ${CMAKE_SOURCE_DIR}/cmake/make_manifest.cmake ${CMAKE_SOURCE_DIR}/tools/subset_fonts.py
          ${KANA_GAME_TEXT_SOURCES}
  COMMENT "Copying resources and fonts, listing them in the manifest")
add_custom_target(resources ALL DEPENDS ${_manifest})
