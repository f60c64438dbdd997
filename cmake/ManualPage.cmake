# orbivane_manual_page(PAGE): the manual page PAGE.in of the calling
# folder, with the project's version filled in at
# ${CMAKE_CURRENT_BINARY_DIR}/PAGE (where the tests read it), built with the
# target PAGE's name and installed in section 1, compressed with gzip -9n as
# Debian wants it: the best compression, and neither the file name nor a
# time stamp in the header, so that the same page always gives the same
# bytes.
include(GNUInstallDirs)

function(orbivane_manual_page page)
  set(filled ${CMAKE_CURRENT_BINARY_DIR}/${page})
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/compressed/${page})
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${page}.in ${filled} @ONLY)
  add_custom_command(OUTPUT ${compressed}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${filled} ${compressed}
    COMMAND gzip -9nf ${compressed}
    DEPENDS ${filled}
    VERBATIM)
  string(MAKE_C_IDENTIFIER "${page}" target)
  add_custom_target(manual_page_${target} ALL DEPENDS ${compressed}.gz)
  install(FILES ${compressed}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
