# What Debian's conventions add to orbivane-cli once installed: its manual
# page orbivane-cli(1) and its bash completion. Included from this folder's
# CMakeLists.txt.
include(GNUInstallDirs)

# The manual page, compressed with gzip -9n as Debian wants it: the best
# compression, and neither the file name nor a time stamp in the header, so
# that the same page always gives the same bytes.
set(cli_manual_page ${CMAKE_CURRENT_BINARY_DIR}/orbivane-cli.1)
add_custom_command(OUTPUT ${cli_manual_page}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/orbivane-cli.1 ${cli_manual_page}
  COMMAND gzip -9nf ${cli_manual_page}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/orbivane-cli.1
  VERBATIM)
add_custom_target(orbivane_cli_manual_page ALL DEPENDS ${cli_manual_page}.gz)
install(FILES ${cli_manual_page}.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# bash-completion loads a command's completion on demand from a file named
# after the command in this folder.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/orbivane-cli.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME orbivane-cli)
