# What Debian's conventions add to orbivane-cli once installed: its manual
# page orbivane-cli(1) and its bash completion. Included from this folder's
# CMakeLists.txt.
include(GNUInstallDirs)

# The manual page orbivane-cli(1).
include(${PROJECT_SOURCE_DIR}/cmake/ManualPage.cmake)
orbivane_manual_page(orbivane-cli.1)

# bash-completion loads a command's completion on demand from a file named
# after the command in this folder.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/orbivane-cli.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME orbivane-cli)
