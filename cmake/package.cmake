# The Debian package (cpack -G DEB): what `cmake --install` puts under /usr. Its dependencies
# are the libraries the binary links against (found by dpkg-shlibdeps) and the font packages
# the fonts come from.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kana-cards)
set(CPACK_PACKAGE_VENDOR Quorvane)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "card game that teaches Hiragana and Katakana")
set(CPACK_PACKAGE_DESCRIPTION
  "Kana Cards teaches the two Japanese syllabaries, Hiragana and Katakana. Each
has 27 levels, each with a learn strip of its kana, a test that unlocks the
next level and a memory game that pairs each kana with its reading. Progress
stays on the computer; the game needs no account and no network connection.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# An educational game: Debian keeps those in "education", with the binary in /usr/bin.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
list(JOIN KANA_FONT_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)
