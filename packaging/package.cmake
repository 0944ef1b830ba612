# `cpack -G DEB` in the build directory: vexlor_X.Y.Z-R_ARCH.deb of what the install
# rules install, under /usr, made the way Debian's own packages are (lintian --pedantic
# has nothing to say on it): a maintainer contact with its address, the changelog and a
# machine-readable copyright file in the documents, the man page compressed, the
# program stripped of the sections nothing reads, in section utils. The library
# dependencies are worked out by dpkg-shlibdeps from the program itself, never written
# by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vexlor)
set(CPACK_PACKAGE_VENDOR "Vexlor developers")
set(CPACK_PACKAGE_CONTACT "Vexlor developers <vexlor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ship book for one player of a turn-based space-strategy game")
set(CPACK_PACKAGE_DESCRIPTION
  "Vexlor merges the turn files that a space-strategy host game leaves for one
race into a book of 500 ship slots that remembers every ship ever seen, with
the player's one-line note on each. The book is browsed page by page on a
text terminal of at least 80 x 24 characters; a detail window shows a ship's
hull figures, the planet at its position and the planets within one jump.
The list can be printed or written to a text file and an SVG star map, and a
race's known fleet counted by hull type.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Debian revision comes from the top entry of packaging/changelog, "vexlor
# (X.Y.Z-R) ..."; scripts/check_package.sh holds its X.Y.Z to the project's version.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog VEXLOR_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT VEXLOR_CHANGELOG_TOP MATCHES "^vexlor \\([^)]*-([0-9]+)\\)")
  message(FATAL_ERROR "packaging/changelog does not begin with \"vexlor (X.Y.Z-R)\": ${VEXLOR_CHANGELOG_TOP}")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_1})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Run on the staged tree after the install rules, before the package is made; it is
# handed what it needs in CPACK_ variables, the only ones cpack passes on.
find_program(VEXLOR_GZIP gzip REQUIRED)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/debian_tree.cmake)
set(CPACK_VEXLOR_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(CPACK_VEXLOR_STRIP ${CMAKE_STRIP})
set(CPACK_VEXLOR_GZIP ${VEXLOR_GZIP})
include(CPack)
