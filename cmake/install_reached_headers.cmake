# Run at install time: installs every header of src/ that the public headers
# in include/torvel reach, by following their #include "..." and
# #include <torvel/...> lines, each
# into its folder under the installed include/torvel. Worked out at each
# install, so the installed tree holds whatever the headers include now, and
# nothing more. Needs TORVEL_ROOT and TORVEL_HEADERS_DIR.
file(GLOB pending ${TORVEL_ROOT}/include/torvel/*.h)
set(reached)
while(pending)
  list(POP_FRONT pending header)
  file(STRINGS ${header} includes REGEX "^#include (\"[^\"]+\"|<torvel/[^>]+>)")
  foreach(line IN LISTS includes)
    if(line MATCHES "^#include \"([^\"]+)\"")
      set(name "${CMAKE_MATCH_1}")
    else()
      string(REGEX REPLACE "^#include <torvel/([^>]+)>.*" "\\1" name "${line}")
    endif()
    # list(FIND), as an install script runs with no policies set (no IN_LIST)
    list(FIND reached "${name}" seen)
    if(EXISTS ${TORVEL_ROOT}/src/${name} AND seen EQUAL -1)
      list(APPEND reached ${name})
      list(APPEND pending ${TORVEL_ROOT}/src/${name})
    endif()
  endforeach()
endwhile()
foreach(name IN LISTS reached)
  get_filename_component(folder ${name} DIRECTORY)
  file(INSTALL ${TORVEL_ROOT}/src/${name} DESTINATION "${CMAKE_INSTALL_PREFIX}/${TORVEL_HEADERS_DIR}/${folder}")
endforeach()
