# The Debian package "orbivane": both programs, the desktop entry, the
# icon, the AppStream metainfo, the manual pages orbivane(1) and
# orbivane-cli(1) (compressed by the build), orbivane-cli's bash
# completion, the modules that fetch and read files for it and the web
# page (/usr/share/orbivane/web), under /usr, with the
# copyright file and changelog that Debian asks of every package. `cmake --build <dir> --target package` (or
# `make package`) makes it; the install rules of app/, cli/, resources/
# and web/ and those below decide what goes in.
include(GNUInstallDirs)

# /usr/share/doc/orbivane/: the machine-readable copyright file as it is,
# and the changelog compressed with gzip -9n, under the name that Debian
# gives a native package's changelog (one made by its own upstream, whose
# version has no Debian revision).
set(package_documents ${CMAKE_INSTALL_DATADIR}/doc/orbivane)
set(compressed_changelog ${PROJECT_BINARY_DIR}/debian/changelog.gz)
add_custom_command(OUTPUT ${compressed_changelog}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/debian/changelog ${PROJECT_BINARY_DIR}/debian/changelog
  COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/debian/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${compressed_changelog})
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright ${compressed_changelog}
  DESTINATION ${package_documents})

# Each installed program stripped as Debian's dh_strip strips an
# executable, whenever the install strips (CPack's, as CPACK_STRIP_FILES
# asks, or `cmake --install --strip`): no symbols, and neither the .comment
# section (the compiler's version) nor a .note section, which lintian
# reports as unneeded. The program that draws orbivane-cli's pages and the
# modules that fetch and read files lie in folders of their own.
foreach(program orbivane orbivane-cli orbivane-calendar-page orbivane-fetch orbivane-formats)
  if(TARGET ${program})
    set(folder ${CMAKE_INSTALL_BINDIR})
    if(program STREQUAL orbivane-calendar-page)
      set(folder ${ORBIVANE_PAGE_PROGRAM_DIR})
    elseif(program STREQUAL orbivane-fetch)
      set(folder ${ORBIVANE_FETCH_MODULE_DIR})
    elseif(program STREQUAL orbivane-formats)
      set(folder ${ORBIVANE_FORMATS_MODULE_DIR})
    endif()
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(
          COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${folder}/$<TARGET_FILE_NAME:${program}>\"
          COMMAND_ERROR_IS_FATAL ANY)
      endif()")
  endif()
endforeach()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "orbivane")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Orbivane developers")
set(CPACK_PACKAGE_CONTACT "Orbivane developers <orbivane@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "GPS week, Julian day and IGS orbit file names for a date")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME "orbivane")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Orbivane developers <orbivane@example.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The dependencies on the shared libraries (Qt 6, libjpeg, the C++ run
# time, and libcurl, libarchive, zlib and OpenSSL's libcrypto of the module
# that fetches) are read from the programs and the module themselves by
# dpkg-shlibdeps, and CPack
# adds them to this list: tzdata installs the IERS leap-second list that
# orbivane-cli reads for GPS time less UTC, and fonts-liberation the face
# in which the window draws all its text and orbivane-cli its printed
# pages, Liberation Sans.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "tzdata, fonts-liberation")
# The window opens natively on Wayland with Qt's Wayland platform;
# without it Qt takes X11 through XWayland.
if(TARGET orbivane)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack puts the summary above this text as the synopsis, indents each
# line and turns the empty line into the control file's paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Orbivane takes a civil date and time of day, read as GPS time, and gives
the GPS week (without roll-over), the GPS day of week, the day of the year,
the weekday in Portuguese, the Julian day number, the seconds of the week
and the names of the IGS precise-orbit files for that day.

The package holds the desktop program orbivane and the command-line program
orbivane-cli for scripts, which also gives the Modified Julian Day, the IGS
long file names used from GPS week 2238 on, the Galileo and BeiDou weeks
and the instant in UTC, with the leap seconds of the list that tzdata
installs; it reads dates in GPS time or UTC, GPS weeks and seconds,
Modified Julian Days, and one date a line from standard input.

The same library as a web page in /usr/share/orbivane/web, which opens
from disk or from any static web host and needs no network once loaded.")

include(CPack)
