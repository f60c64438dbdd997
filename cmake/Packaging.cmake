# The Debian package "orbivane": both programs, the desktop entry, the
# icon, the AppStream metainfo, the manual pages orbivane(1) and
# orbivane-cli(1) (compressed by the build) and orbivane-cli's bash
# completion, under /usr. `cmake --build <dir> --target package` (or
# `make package`) makes it; the install rules of app/, cli/ and resources/
# decide what goes in.
include(GNUInstallDirs)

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
# time) are read from the programs themselves by dpkg-shlibdeps, and CPack
# adds them to this list: tzdata installs the IERS leap-second list that
# orbivane-cli reads for GPS time less UTC.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "tzdata")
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
Modified Julian Days, and one date a line from standard input.")

include(CPack)
