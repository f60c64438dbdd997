# What Debian's conventions add to orbivane-cli once installed: its manual
# page orbivane-cli(1) and its bash completion. Included from this folder's
# CMakeLists.txt.
include(GNUInstallDirs)

# The manual page, with the project's version filled in at
# ${CMAKE_CURRENT_BINARY_DIR}/orbivane-cli.1 (where the tests read it), and
# compressed with gzip -9n as Debian wants it: the best compression, and
# neither the file name nor a time stamp in the header, so that the same
# page always gives the same bytes.
set(cli_manual_page ${CMAKE_CURRENT_BINARY_DIR}/orbivane-cli.1)
set(cli_compressed_page ${CMAKE_CURRENT_BINARY_DIR}/compressed/orbivane-cli.1)
configure_file(${CMAKE_CURRENT_LIST_DIR}/orbivane-cli.1.in ${cli_manual_page} @ONLY)
add_custom_command(OUTPUT ${cli_compressed_page}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${cli_manual_page} ${cli_compressed_page}
  COMMAND gzip -9nf ${cli_compressed_page}
  DEPENDS ${cli_manual_page}
  VERBATIM)
add_custom_target(orbivane_cli_manual_page ALL DEPENDS ${cli_compressed_page}.gz)
install(FILES ${cli_compressed_page}.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# bash-completion loads a command's completion on demand from a file named
# after the command in this folder.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/orbivane-cli.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME orbivane-cli)
