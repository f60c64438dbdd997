# Debian's hardening flags for the optimised builds (Release,
# RelWithDebInfo, MinSizeRel), the builds that the package is made from.
# They are asked of dpkg-buildflags, so they follow the Debian release that
# builds: the flags that DEB_BUILD_MAINT_OPTIONS=hardening=+all gives
# beyond those of hardening=-all. "+all" is Debian's default set (format
# string checks, _FORTIFY_SOURCE, the strong stack protector, read-only
# relocations; gcc builds PIE by itself) and bind-now as well, which Debian
# leaves to each package and lintian asks for.
#
# The Debug build stays as it is (_FORTIFY_SOURCE needs optimisation, and
# warns without it), and so do the sanitised and fuzzing builds, whose
# sanitizers replace the fortified functions with checks of their own.
# Sets ORBIVANE_HARDENED to ON when the flags apply, OFF otherwise.

set(ORBIVANE_HARDENED OFF)
if(NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$" OR ORBIVANE_SANITIZE OR ORBIVANE_FUZZ)
  return()
endif()

find_program(ORBIVANE_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

# orbivane_debian_flags(OUT KIND MAINT_OPTIONS): the list of flags that
# dpkg-buildflags gives for KIND (CPPFLAGS, CXXFLAGS or LDFLAGS) under
# DEB_BUILD_MAINT_OPTIONS=MAINT_OPTIONS, in OUT.
function(orbivane_debian_flags out kind maint_options)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${maint_options}
      ${ORBIVANE_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

# orbivane_hardening_flags(OUT KIND): the flags of KIND that hardening
# adds, in OUT.
function(orbivane_hardening_flags out kind)
  orbivane_debian_flags(hardened ${kind} hardening=+all)
  orbivane_debian_flags(plain ${kind} hardening=-all)
  if(plain)
    list(REMOVE_ITEM hardened ${plain})
  endif()
  set(${out} ${hardened} PARENT_SCOPE)
endfunction()

orbivane_hardening_flags(hardening_preprocessor_flags CPPFLAGS)
orbivane_hardening_flags(hardening_compiler_flags CXXFLAGS)
orbivane_hardening_flags(hardening_linker_flags LDFLAGS)
add_compile_options(${hardening_preprocessor_flags} ${hardening_compiler_flags})
add_link_options(${hardening_linker_flags})
message(STATUS "Debian hardening: ${hardening_preprocessor_flags};${hardening_compiler_flags};${hardening_linker_flags}")
set(ORBIVANE_HARDENED ON)
