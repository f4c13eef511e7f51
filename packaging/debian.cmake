# `make package`: a Debian package built with CPack, named
# torvel_<version>_<arch>.deb in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvel)
set(CPACK_PACKAGE_VENDOR "the TORVEL team")
set(CPACK_PACKAGE_CONTACT "TORVEL team <torvel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console calculator for engine builders and drag racers")
# The extended description; CPack puts the summary above it as line one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "TORVEL offers two menus of forty-one calculations: displacement, bore and
stroke, rod ratios, piston speed, airflow, carburetor size, runner length,
valve lift, headers, nitrous, quarter-mile estimates, speed and RPM tables,
boost and compression, weather corrections, pressure units, gear ratios and
tire diameter. Range tables go to the screen or to the printer through lp.
torvel-calc runs the same calculations from the command line, writing the
same figures as text, CSV, TSV or JSON.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS cups-client)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# What a Debian package has and a plain install does not: the manual page
# compressed, the copyright file and a changelog.
string(TIMESTAMP TORVEL_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian_files.cmake.in ${CMAKE_BINARY_DIR}/debian/debian_files.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/debian/debian_files.cmake)

include(CPack)
