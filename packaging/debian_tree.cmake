# cpack's pre-build script for the Debian package: turns the tree the install rules
# staged into the one Debian's policy asks for. The program loses the .comment and
# .note sections that `strip` leaves (as dh_strip does), the man page is compressed,
# and the documents get the Debian changelog and the copyright file (which holds the
# licence, so LICENSE goes), and lintian its overrides. gzip -n leaves out
# the name and time, so the same sources make the same package.
set(tree ${CPACK_TEMPORARY_DIRECTORY}/usr)
set(doc ${tree}/share/doc/vexlor)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "debian_tree: ${ARGN} failed: ${status}")
  endif()
endfunction()

run(${CPACK_VEXLOR_STRIP} --remove-section=.comment --remove-section=.note ${tree}/bin/vexlor)
run(${CPACK_VEXLOR_GZIP} -9nf ${tree}/share/man/man1/vexlor.1)
file(COPY ${CPACK_VEXLOR_PACKAGING_DIR}/copyright DESTINATION ${doc})
file(COPY_FILE ${CPACK_VEXLOR_PACKAGING_DIR}/changelog ${doc}/changelog.Debian)
run(${CPACK_VEXLOR_GZIP} -9nf ${doc}/changelog.Debian)
# The licence is in the copyright file; lintian's overrides where lintian looks.
file(REMOVE ${doc}/LICENSE)
file(MAKE_DIRECTORY ${tree}/share/lintian/overrides)
file(COPY_FILE ${CPACK_VEXLOR_PACKAGING_DIR}/lintian-overrides ${tree}/share/lintian/overrides/vexlor)
