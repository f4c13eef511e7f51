# libtorvel: the calculations' formulas, the numeric types and the exact
# formatter for other programs. A static library (libtorvel.a), its public
# headers under include/torvel, a CMake package (find_package(torvel CONFIG),
# target torvel::torvel) and a pkg-config file (torvel.pc), all installed as
# the component `development`, which `make package` packs as libtorvel-dev
# (packaging/debian.cmake).
#
# The public headers in include/torvel forward to the real headers, which are
# installed beside them with their folders (torvel/kit, torvel/geometry, ...):
# the formulas are declared and defined once, where the program has them.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The library folder with the system's multiarch part where it has one
# (lib/x86_64-linux-gnu on Debian) under any prefix, where pkg-config and
# CMake look and lintian expects the pkg-config file of a package.
set(TORVEL_LIBDIR ${CMAKE_INSTALL_LIBDIR})
if(CMAKE_LIBRARY_ARCHITECTURE AND CMAKE_INSTALL_LIBDIR STREQUAL "lib")
  set(TORVEL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE})
endif()

# The objects of the layers below the program's top, so nothing is compiled
# twice. A formula's object also holds its menu calculation, which needs the
# kit and the platform, so those come along; a program using the library
# links only the objects its calls reach.
get_property(calculations GLOBAL PROPERTY TORVEL_CALCULATION_TARGETS)
set(objects)
foreach(layer torvel_platform torvel_kit ${calculations} torvel_catalogue)
  list(APPEND objects $<TARGET_OBJECTS:${layer}>)
endforeach()
add_library(torvel_library STATIC ${objects})
add_library(torvel::torvel ALIAS torvel_library)
set_target_properties(torvel_library PROPERTIES OUTPUT_NAME torvel EXPORT_NAME torvel
                                                ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
# A library user compiles the headers' inline arithmetic under the same
# rules as the layers do. torvel.pc names them in a variable only: Debian
# holds compile flags in a pkg-config file's Cflags to be a leak.
get_target_property(TORVEL_FLOAT_OPTIONS torvel_float_rules INTERFACE_COMPILE_OPTIONS)
target_compile_options(torvel_library INTERFACE ${TORVEL_FLOAT_OPTIONS})
target_compile_features(torvel_library INTERFACE cxx_std_20)
if(TORVEL_USES_SOFT_EXTENDED)
  target_link_libraries(torvel_library INTERFACE Boost::headers)
  set(TORVEL_SOFT_EXTENDED_VALUE 1)
else()
  set(TORVEL_SOFT_EXTENDED_VALUE 0)
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/torvel_config.h.in ${CMAKE_BINARY_DIR}/include/torvel/config.h @ONLY)

set(TORVEL_HEADERS_DIR ${CMAKE_INSTALL_INCLUDEDIR}/torvel)
# The real headers include each other as "kit/numeric.h", so torvel/ itself
# is on the include path too.
target_include_directories(torvel_library INTERFACE
  $<BUILD_INTERFACE:${TORVEL_ROOT}/include> $<BUILD_INTERFACE:${CMAKE_BINARY_DIR}/include>
  $<BUILD_INTERFACE:${TORVEL_ROOT}/src>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}> $<INSTALL_INTERFACE:${TORVEL_HEADERS_DIR}>)

install(TARGETS torvel_library EXPORT torvel-targets
        ARCHIVE DESTINATION ${TORVEL_LIBDIR} COMPONENT development)
install(DIRECTORY ${TORVEL_ROOT}/include/torvel/ DESTINATION ${TORVEL_HEADERS_DIR} COMPONENT development)
install(FILES ${CMAKE_BINARY_DIR}/include/torvel/config.h DESTINATION ${TORVEL_HEADERS_DIR}
        COMPONENT development)
# The program's headers that the public ones include, with their folders.
install(CODE "set(TORVEL_ROOT \"${TORVEL_ROOT}\")
              set(TORVEL_HEADERS_DIR \"${TORVEL_HEADERS_DIR}\")
              include(\"${CMAKE_CURRENT_LIST_DIR}/install_reached_headers.cmake\")"
        COMPONENT development)

set(TORVEL_CMAKE_DIR ${TORVEL_LIBDIR}/cmake/torvel)
install(EXPORT torvel-targets NAMESPACE torvel:: DESTINATION ${TORVEL_CMAKE_DIR} COMPONENT development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/torvel-config.cmake.in
                              ${CMAKE_BINARY_DIR}/cmake/torvel-config.cmake INSTALL_DESTINATION ${TORVEL_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/cmake/torvel-config-version.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/cmake/torvel-config.cmake ${CMAKE_BINARY_DIR}/cmake/torvel-config-version.cmake
        DESTINATION ${TORVEL_CMAKE_DIR} COMPONENT development)

# Found from where it lies, like the CMake package, so an install under
# DESTDIR or an unpacked package can be used as it is.
file(RELATIVE_PATH TORVEL_PC_TO_PREFIX /prefix/${TORVEL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" TORVEL_PC_TO_PREFIX "${TORVEL_PC_TO_PREFIX}")
list(JOIN TORVEL_FLOAT_OPTIONS " " TORVEL_PC_FLOAT_OPTIONS)
configure_file(${CMAKE_CURRENT_LIST_DIR}/torvel.pc.in ${CMAKE_BINARY_DIR}/torvel.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/torvel.pc DESTINATION ${TORVEL_LIBDIR}/pkgconfig COMPONENT development)

