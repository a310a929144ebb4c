# Copies resources/ into the build tree and adds the fonts from Debian's font packages with
# their licences, and lists every file in the manifest. The game looks for "resources" next
# to its executable.
set(KANA_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)
# package | font file of the package | asset path | licence name (the package's copyright file)
# One family for Latin text, Roboto; VL Gothic draws the kana and kanji Roboto lacks.
set(KANA_FONTS
  "fonts-roboto-unhinted|/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf|Font/Roboto-Bold.ttf|Font/LICENSE-Roboto.txt"
  "fonts-roboto-unhinted|/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf|Font/Roboto-Medium.ttf|Font/LICENSE-Roboto.txt"
  "fonts-vlgothic|/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf|Font/VL-Gothic-Regular.ttf|Font/LICENSE-VLGothic.txt")

set(KANA_FONT_PACKAGES)
set(_copy_commands)
foreach(entry IN LISTS KANA_FONTS)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 package)
  list(GET parts 1 font)
  list(GET parts 2 asset)
  list(GET parts 3 licence)
  list(APPEND KANA_FONT_PACKAGES ${package})
  list(APPEND _copy_commands
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${KANA_RESOURCE_DIR}/${asset}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different /usr/share/doc/${package}/copyright ${KANA_RESOURCE_DIR}/${licence})
endforeach()
list(REMOVE_DUPLICATES KANA_FONT_PACKAGES)  # two weights of one family share a package
# Roboto's copyright file names the Apache licence by its place on Debian systems; the licence
# asks that its text go with every copy, so it goes beside the fonts.
list(APPEND _copy_commands
  COMMAND ${CMAKE_COMMAND} -E copy_if_different /usr/share/common-licenses/Apache-2.0
          ${KANA_RESOURCE_DIR}/Font/LICENSE-Apache-2.0.txt)

add_custom_target(resources ALL
  COMMAND ${CMAKE_COMMAND} -DFROM=${CMAKE_SOURCE_DIR}/resources -DTO=${KANA_RESOURCE_DIR}
          -P ${CMAKE_SOURCE_DIR}/cmake/copy_tree.cmake
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KANA_RESOURCE_DIR}/Font
  ${_copy_commands}
  COMMAND ${CMAKE_COMMAND} -DDIR=${KANA_RESOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/make_manifest.cmake
  COMMENT "Copying resources and fonts, listing them in the manifest")
