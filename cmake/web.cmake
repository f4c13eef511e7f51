# The web build (make web): the library and torvel-calc's door compiled by
# emscripten for the page. Its compiler has a C library of its own, so the
# host's header-only libraries it needs (Boost.Multiprecision for the
# software extended type, CLI11 for torvel-calc's arguments, toml++ for
# set-up files) are reached through a folder that holds them alone, never
# through /usr/include, whose C headers are the host's.
set(web_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(library boost CLI toml++)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "The web build needs /usr/include/${library} (Debian: libboost-dev, libcli11-dev, libtomlplusplus-dev)")
  endif()
  file(MAKE_DIRECTORY ${web_headers})
  file(CREATE_LINK /usr/include/${library} ${web_headers}/${library} SYMBOLIC)
endforeach()
set(Boost_INCLUDE_DIR ${web_headers} CACHE PATH "Boost's headers, for the web build" FORCE)
set(Boost_NO_BOOST_CMAKE ON)
# toml++ the kit includes as the host's compiler finds it, without a target.
include_directories(SYSTEM ${web_headers})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${web_headers})
# The x87 type does not exist there: the figures are the software type's.
set(TORVEL_SOFT_EXTENDED ON CACHE BOOL "" FORCE)
set(TORVEL_CHARTS OFF CACHE STRING "" FORCE)
# torvel-calc reports usage errors by exception; emscripten catches none by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Emscripten's C library has no strerrordesc_np (glibc's async-signal-safe
# strerror); the page has no signals, so strerror serves.
add_compile_definitions(strerrordesc_np=strerror)
# Nor sigaltstack: the signal handlers' own stack is left out there.
add_compile_definitions(TORVEL_NO_HANDLER_STACK)
# Nor has the page a printer: the spooler, which starts lp, stays out.
set(TORVEL_PLATFORM_LEFT_OUT ${TORVEL_ROOT}/src/platform/spooler.cpp)
# And its C++ library lacks a few pieces of C++20 the library uses.
add_compile_options("SHELL:-include ${TORVEL_ROOT}/src/web/library_gaps.h")
