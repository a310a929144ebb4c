# Copies resources/ into the build tree and adds the fonts from Debian's font packages with
# their licences. The game looks for "resources" next to its executable.
set(KANA_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)
set(KANA_FONTS
  "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf|Font/Roboto-BoldCondensed.ttf"
  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf|Font/ThonburiBold.ttf"
  "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf|Font/VL-Gothic-Regular.ttf")
set(KANA_FONT_LICENCES
  "/usr/share/doc/fonts-roboto-unhinted/copyright|Font/LICENSE-Roboto.txt"
  "/usr/share/doc/fonts-dejavu-core/copyright|Font/LICENSE-DejaVu.txt"
  "/usr/share/doc/fonts-vlgothic/copyright|Font/LICENSE-VLGothic.txt")

set(_copy_commands)
foreach(pair IN LISTS KANA_FONTS KANA_FONT_LICENCES)
  string(REPLACE "|" ";" parts "${pair}")
  list(GET parts 0 src)
  list(GET parts 1 dst)
  list(APPEND _copy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${KANA_RESOURCE_DIR}/${dst})
endforeach()

add_custom_target(resources ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources ${KANA_RESOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KANA_RESOURCE_DIR}/Font
  ${_copy_commands}
  COMMENT "Copying resources and fonts")
