# Installs the game as a desktop application: the binary, its resources with the fonts and
# their licences, the menu entry, the icons, the AppStream metainfo, the manual page and the
# copyright. The binary finds its resources from its own place, so any prefix works.
include(GNUInstallDirs)
set(KANA_APP_ID example.kanacards.KanaCards)
set(CPACK_PACKAGE_CONTACT "Quorvane <packages@kanacards.example>")
set(KANA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/kana-cards)
set(KANA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/kana-cards)
set(KANA_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(KANA_ICON_SIZES 16 22 24 32 48 64 128 256 512)

file(RELATIVE_PATH KANA_INSTALLED_RESOURCES ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/kana-cards)
target_compile_definitions(platform PRIVATE
  KANA_VERSION="${PROJECT_VERSION}" KANA_INSTALLED_RESOURCES="${KANA_INSTALLED_RESOURCES}")

# Texts that carry the version or the release date (the changelog in the form of RFC 2822).
execute_process(COMMAND date -u -R -d "${KANA_RELEASE_DATE} 12:00" OUTPUT_VARIABLE KANA_RELEASE_TIME
  OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(packaging/metainfo.xml.in ${KANA_PACKAGING_OUT}/${KANA_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/kana-cards.6 ${KANA_PACKAGING_OUT}/kana-cards.6 @ONLY)
configure_file(packaging/changelog.in ${KANA_PACKAGING_OUT}/changelog @ONLY)

# The copyright: the game's own notice, then the copyright file of each font package.
file(READ packaging/copyright.in KANA_COPYRIGHT)
string(CONFIGURE "${KANA_COPYRIGHT}" KANA_COPYRIGHT @ONLY)
foreach(package IN LISTS KANA_FONT_PACKAGES)
  file(READ /usr/share/doc/${package}/copyright text)
  string(APPEND KANA_COPYRIGHT "\n${package}\n\n${text}")
endforeach()
file(WRITE ${KANA_PACKAGING_OUT}/copyright "${KANA_COPYRIGHT}")

# The manual page and the changelog are kept compressed, without name or time in the header.
# gzip gives each output its input's time, which would leave it out of date for ever: touched,
# it is newer, and a build with nothing changed (cpack's, during the install tests) leaves it be.
add_custom_command(OUTPUT ${KANA_PACKAGING_OUT}/kana-cards.6.gz ${KANA_PACKAGING_OUT}/changelog.gz
  COMMAND gzip -9nkf kana-cards.6 changelog
  COMMAND ${CMAKE_COMMAND} -E touch kana-cards.6.gz changelog.gz
  DEPENDS ${KANA_PACKAGING_OUT}/kana-cards.6 ${KANA_PACKAGING_OUT}/changelog
  WORKING_DIRECTORY ${KANA_PACKAGING_OUT}
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(compressed_docs ALL DEPENDS ${KANA_PACKAGING_OUT}/kana-cards.6.gz ${KANA_PACKAGING_OUT}/changelog.gz)

install(TARGETS kana-cards RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${KANA_RESOURCE_DIR}/ DESTINATION ${KANA_DATA_DIR} PATTERN README.md EXCLUDE)
install(FILES packaging/kana-cards.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  RENAME ${KANA_APP_ID}.desktop)
foreach(size IN LISTS KANA_ICON_SIZES)
  install(FILES packaging/icons/${size}x${size}/kana-cards.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${KANA_PACKAGING_OUT}/${KANA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KANA_PACKAGING_OUT}/kana-cards.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${KANA_PACKAGING_OUT}/copyright ${KANA_PACKAGING_OUT}/changelog.gz DESTINATION ${KANA_DOC_DIR})
