# `cpack -G DEB` in the build directory: vexlor_X.Y.Z_ARCH.deb of what the install rules
# install, under /usr. The library dependencies are worked out by dpkg-shlibdeps from
# the program itself, never written by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vexlor)
set(CPACK_PACKAGE_VENDOR "Vexlor developers")
set(CPACK_PACKAGE_CONTACT "Vexlor developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ship book for one player of a turn-based space-strategy game")
set(CPACK_PACKAGE_DESCRIPTION
  "Vexlor merges the turn files that a space-strategy host game leaves for one race
into a book of 500 ship slots that remembers every ship ever seen, with the
player's one-line note on each. The book is browsed page by page on a text
terminal of at least 80 x 24 characters; a detail window shows a ship's hull
figures, the planet at its position and the planets within one jump. The list
can be printed or written to a text file and an SVG star map, and a race's known
fleet counted by hull type.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
