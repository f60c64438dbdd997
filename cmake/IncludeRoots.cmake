# Each library exports only its own folder as an include root: a target
# sees "gnss/GpsInstant.h" only when it links orbivane_gnss_time, so an
# include across the layers without the link fails to compile. The root is
# a folder of the build tree that holds one link, named as the library's
# folder, to that folder: the folder of the CMakeLists.txt, or the one given
# as a second argument.
function(orbivane_include_root target)
  set(source "${CMAKE_CURRENT_SOURCE_DIR}")
  if(ARGC GREATER 1)
    set(source "${ARGV1}")
  endif()
  get_filename_component(folder "${source}" NAME)
  set(root "${PROJECT_BINARY_DIR}/include-roots/${folder}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${source}" "${root}/${folder}" SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()
