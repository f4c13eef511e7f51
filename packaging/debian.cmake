# `make package`: the Debian packages, built with CPack in the build folder,
# one per install component: torvel_<version>_<arch>.deb (the program),
# libtorvel3_<version>_<arch>.deb (the shared library, named after its
# SONAME as Debian names library packages) and libtorvel-dev_<version>_<arch>.deb
# (the static library, the shared one's link, its headers, its CMake and
# pkg-config files, the example and the library's guide).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvel)
set(CPACK_PACKAGE_VENDOR "the TORVEL team")
set(CPACK_PACKAGE_CONTACT "TORVEL team <torvel@example.org>")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program runtime development)
# Each description is the package's summary line, then its extended text;
# no summary is set for the whole project, as CPack would put it above both.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME torvel)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "console calculator for engine builders and drag racers
TORVEL offers two menus of forty-one calculations: displacement, bore and
stroke, rod ratios, piston speed, airflow, carburetor size, runner length,
valve lift, headers, nitrous, quarter-mile estimates, speed and RPM tables,
boost and compression, weather corrections, pressure units, gear ratios and
tire diameter. Range tables go to the screen or to the printer through lp.
torvel-calc runs the same calculations from the command line, writing the
same figures as text, CSV, TSV or JSON.")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS cups-client)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libtorvel-dev)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "TORVEL's engine and drag racing formulas for C++ programs
libtorvel holds the formulas of TORVEL's forty-one calculations, the numeric
types they compute with and the formatter they print with, so that a program
gets the figures the TORVEL calculator prints, digit for digit, on every
platform. This package has the static library, the link to the shared one,
its headers, a CMake package (find_package(torvel CONFIG), targets
torvel::torvel, torvel::torvel_static and torvel::torvel_shared), torvel.pc
for pkg-config, an example and the library's guide.")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libtorvel${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libtorvel${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "TORVEL's engine and drag racing formulas, shared library
libtorvel holds the formulas of TORVEL's forty-one calculations and of its
air and power corrections, the numeric types they compute with and the
formatter they print with, so that a program gets the figures the TORVEL
calculator prints, digit for digit, on every platform. This package has the
shared library that programs built against libtorvel-dev run with.")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# Its shlibs file, and the dynamic linker's cache brought up to date by the
# ldconfig trigger, as Debian's library packages do (CPack would call ldconfig
# from maintainer scripts of its own).
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/libtorvel/triggers
    ${CMAKE_CURRENT_LIST_DIR}/libtorvel/postinst ${CMAKE_CURRENT_LIST_DIR}/libtorvel/postrm)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# What a Debian package has and a plain install does not: the manual page
# compressed, the copyright file and a changelog, dated when the package is
# built (packaging/build-package sets the date).
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian_files.cmake.in ${CMAKE_BINARY_DIR}/debian/debian_files.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/debian/debian_files.cmake)

include(CPack)
