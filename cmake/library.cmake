# libtorvel: the calculations' formulas and descriptions, the catalogue,
# the numeric types and the exact formatter for other programs, and nothing
# of the platform (no terminal, signal or printer). A static library
# (libtorvel.a) and a shared one (libtorvel.so.MAJOR, exporting only the
# public symbols), its public headers under include/torvel, a CMake package
# (find_package(torvel CONFIG): torvel::torvel, torvel::torvel_static,
# torvel::torvel_shared) and a pkg-config file (torvel.pc), all installed as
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

# The objects of the pure kit, the calculation folders (their formulas and
# descriptions, not their menus) and the catalogue, so nothing is compiled
# twice; every layer's objects are position-independent, so the same ones
# make both libraries.
get_property(calculations GLOBAL PROPERTY TORVEL_CALCULATION_TARGETS)
set(objects)
foreach(layer torvel_kit ${calculations} torvel_catalogue)
  list(APPEND objects $<TARGET_OBJECTS:${layer}>)
endforeach()
add_library(torvel_static STATIC ${objects})
set_target_properties(torvel_static PROPERTIES OUTPUT_NAME torvel EXPORT_NAME torvel_static
                                               ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
# The shared library: SONAME libtorvel.so.MAJOR, and only the names of
# namespace torvel outside its `detail` namespaces exported (torvel.map).
add_library(torvel_shared SHARED ${objects})
set_target_properties(torvel_shared PROPERTIES OUTPUT_NAME torvel EXPORT_NAME torvel_shared
                                               VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
                                               LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib
                                               LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/torvel.map)
target_link_options(torvel_shared PRIVATE -Wl,--version-script=${CMAKE_CURRENT_LIST_DIR}/torvel.map -Wl,--no-undefined)
target_link_libraries(torvel_shared PRIVATE torvel_hardening)
# torvel::torvel is the one BUILD_SHARED_LIBS picks; the static one by default.
add_library(torvel_library INTERFACE)
set_target_properties(torvel_library PROPERTIES EXPORT_NAME torvel)
if(BUILD_SHARED_LIBS)
  target_link_libraries(torvel_library INTERFACE torvel_shared)
else()
  target_link_libraries(torvel_library INTERFACE torvel_static)
endif()
add_library(torvel::torvel ALIAS torvel_library)
set(TORVEL_LIBRARIES torvel_static torvel_shared)

# A library user compiles the headers' inline arithmetic under the same
# rules as the layers do. torvel.pc names them in a variable only: Debian
# holds compile flags in a pkg-config file's Cflags to be a leak.
get_target_property(TORVEL_FLOAT_OPTIONS torvel_float_rules INTERFACE_COMPILE_OPTIONS)
foreach(library ${TORVEL_LIBRARIES})
  target_compile_options(${library} INTERFACE ${TORVEL_FLOAT_OPTIONS})
  target_compile_features(${library} INTERFACE cxx_std_20)
endforeach()
if(TORVEL_USES_SOFT_EXTENDED)
  set(TORVEL_SOFT_EXTENDED_VALUE 1)
else()
  set(TORVEL_SOFT_EXTENDED_VALUE 0)
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/torvel_config.h.in ${CMAKE_BINARY_DIR}/include/torvel/config.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/torvel_version.h.in ${CMAKE_BINARY_DIR}/include/torvel/version.h @ONLY)

set(TORVEL_HEADERS_DIR ${CMAKE_INSTALL_INCLUDEDIR}/torvel)
# The headers include each other as <torvel/...>, from one include
# directory: no header of a program's own can stand in for one of ours.
foreach(library ${TORVEL_LIBRARIES})
  target_include_directories(${library} INTERFACE
    $<BUILD_INTERFACE:${TORVEL_ROOT}/include> $<BUILD_INTERFACE:${CMAKE_BINARY_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endforeach()

install(TARGETS torvel_static torvel_shared torvel_library EXPORT torvel-targets
        ARCHIVE DESTINATION ${TORVEL_LIBDIR} COMPONENT development
        LIBRARY DESTINATION ${TORVEL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development)
install(DIRECTORY ${TORVEL_ROOT}/include/torvel/ DESTINATION ${TORVEL_HEADERS_DIR} COMPONENT development)
install(FILES ${CMAKE_BINARY_DIR}/include/torvel/config.h ${CMAKE_BINARY_DIR}/include/torvel/version.h
        DESTINATION ${TORVEL_HEADERS_DIR}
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

# Written at install time with the prefix installed to as it stands
# (prefix=/usr in the package), as Debian's pkg-config files are; an
# unpacked or DESTDIR tree is used through PKG_CONFIG_SYSROOT_DIR.
list(JOIN TORVEL_FLOAT_OPTIONS " " TORVEL_PC_FLOAT_OPTIONS)
install(CODE "set(TORVEL_PC_TEMPLATE \"${CMAKE_CURRENT_LIST_DIR}/torvel.pc.in\")
              set(TORVEL_PC_OUT \"${CMAKE_BINARY_DIR}/pkgconfig/torvel.pc\")
              set(TORVEL_INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
              set(TORVEL_LIBDIR \"${TORVEL_LIBDIR}\")
              set(TORVEL_PC_FLOAT_OPTIONS \"${TORVEL_PC_FLOAT_OPTIONS}\")
              set(PROJECT_VERSION \"${PROJECT_VERSION}\")
              file(READ \"\${TORVEL_PC_TEMPLATE}\" template)
              string(CONFIGURE \"\${template}\" text @ONLY)
              file(WRITE \"\${TORVEL_PC_OUT}\" \"\${text}\")
              file(INSTALL \"\${TORVEL_PC_OUT}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${TORVEL_LIBDIR}/pkgconfig\")"
        COMPONENT development)

# The example and the library's guide, for a reader of the installed files.
install(DIRECTORY ${TORVEL_ROOT}/examples/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/libtorvel-dev/examples COMPONENT development)
install(FILES ${TORVEL_ROOT}/docs/library.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/libtorvel-dev COMPONENT development)
