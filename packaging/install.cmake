# What `cmake --install` puts under the prefix: the program, its man page (with the
# version filled in) and its documents. The program has no data files of its own: it
# reads the host's files and the game from the directories named at its start.
include(GNUInstallDirs)

configure_file(${PROJECT_SOURCE_DIR}/vexlor.1 ${PROJECT_BINARY_DIR}/vexlor.1 @ONLY)

install(TARGETS vexlor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/vexlor.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES
  ${PROJECT_SOURCE_DIR}/README.md
  ${PROJECT_SOURCE_DIR}/LICENSE
  ${PROJECT_SOURCE_DIR}/docs/csv-format.md
  ${PROJECT_SOURCE_DIR}/docs/history-format.md
  ${PROJECT_SOURCE_DIR}/docs/relations-format.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README's pictures, where its links point from the installed README: docs/ beside it.
install(FILES
  ${PROJECT_SOURCE_DIR}/docs/demo-star-map.png
  ${PROJECT_SOURCE_DIR}/docs/demo-screen.png
  ${PROJECT_SOURCE_DIR}/docs/demo-map-terminal.png
  ${PROJECT_SOURCE_DIR}/docs/demo-html-map.png
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
# Bash completion, where bash-completion loads it on demand: GAMEDIR completes
# directories, RACE the race codes.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vexlor.bash
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME vexlor)
