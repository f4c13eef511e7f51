# How a layer of the program becomes a library target. src/CMakeLists.txt
# names the layers, from the bottom up:
#
#   torvel_platform      the machine: screen, keys, printer, signals
#   torvel_kit           numbers, formats, descriptions, the sweep, the state:
#                        the pure part of src/kit, on no platform
#   torvel_console       the rest of src/kit: input, prompts, streams, the
#                        text sink, the session, on the platform
#   torvel_<folder>      one per calculation folder (geometry, induction, ...),
#                        formulas and descriptions, together torvel_calculations;
#                        libtorvel is these, the pure kit and the catalogue
#   torvel_<folder>_menus  its menu calculations, on the console
#   torvel_catalogue     every calculation's description in one table
#   torvel_program       the menus, their loops, start-up (not main)
#   torvel_calc          torvel-calc (not main), beside the program's top
#
# Each target links only what it stands on, so a source that calls up the
# layers, or into a calculation its folder does not name, fails to link (see
# torvel_add_link_check) as well as failing tests/layering/check_includes.sh.

# The printed figures depend on every operation being rounded exactly as
# written: no contraction into fused multiply-adds and no value-changing
# optimisations. The rules travel with the layers (INTERFACE, linked
# PUBLIC), so everything that links a layer, tests, tools and benchmarks
# included, computes the headers' inline formulas under the same rules.
add_library(torvel_float_rules INTERFACE)
target_compile_features(torvel_float_rules INTERFACE cxx_std_20)
target_compile_options(torvel_float_rules INTERFACE -ffp-contract=off -fno-fast-math)

# The warnings our own code is held to. Linked PRIVATE by each of our
# targets, so they never reach a library that is not ours.
add_library(torvel_warnings INTERFACE)
target_compile_options(torvel_warnings INTERFACE -Wall -Wextra -Wshadow)

# Every layer's sources, for a second copy of the whole library built with
# other settings (the tests' software extended copy beside the native one).
set_property(GLOBAL PROPERTY TORVEL_LAYER_SOURCES)

# Every folder of src/ is also reached as <torvel/FOLDER/...>, the way the
# installed headers include each other, through build/include/torvel/FOLDER,
# a link to it; build/include is on every layer's include path.
function(torvel_expose_folder folder)
  set(link ${CMAKE_BINARY_DIR}/include/torvel/${folder})
  if(NOT IS_SYMLINK ${link})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/include/torvel)
    file(CREATE_LINK ${TORVEL_ROOT}/src/${folder} ${link} SYMBOLIC)
  endif()
endfunction()
torvel_expose_folder(chart)

# torvel_layer(NAME FOLDER [BELOW...]): the library NAME from src/FOLDER/*.cpp,
# standing on the targets BELOW. Includes are written from src/
# ("kit/streams.h", or <torvel/kit/streams.h>) in every layer alike. Sources listed in EXCLUDE (full
# paths, e.g. an entry point) stay out; SOURCES (names in FOLDER) takes only
# those. Every layer's objects are position-independent, so that libtorvel
# can be a shared library made of them.
function(torvel_layer name folder)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "BELOW;EXCLUDE;SOURCES")
  if(layer_SOURCES)
    list(TRANSFORM layer_SOURCES PREPEND ${TORVEL_ROOT}/src/${folder}/ OUTPUT_VARIABLE sources)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${TORVEL_ROOT}/src/${folder}/*.cpp)
  endif()
  if(layer_EXCLUDE)
    list(REMOVE_ITEM sources ${layer_EXCLUDE})
  endif()
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${name} PUBLIC ${TORVEL_ROOT}/src ${CMAKE_BINARY_DIR}/include)
  torvel_expose_folder(${folder})
  target_link_libraries(${name} PUBLIC torvel_float_rules ${layer_BELOW} PRIVATE torvel_warnings torvel_hardening)
  set_property(GLOBAL APPEND PROPERTY TORVEL_LAYER_SOURCES ${sources})
  torvel_add_link_check(${name})
endfunction()

# torvel_calculation(FOLDER [USES other calculation folders...]): a
# calculation folder's library, on the kit and on the calculations whose
# formulas it shares.
# Its menu calculations (FOLDER/*_menu.cpp), which ask on the console, are
# a library of their own, torvel_FOLDER_menus, on the console part of the
# kit and the menus of the folders it uses; the formulas and descriptions
# stand on the pure kit alone.
function(torvel_calculation folder)
  cmake_parse_arguments(PARSE_ARGV 1 calc "" "" "USES")
  list(TRANSFORM calc_USES PREPEND torvel_)
  file(GLOB menus CONFIGURE_DEPENDS ${TORVEL_ROOT}/src/${folder}/*_menu.cpp)
  torvel_layer(torvel_${folder} ${folder} BELOW torvel_kit ${calc_USES} EXCLUDE ${menus})
  set_property(GLOBAL APPEND PROPERTY TORVEL_CALCULATION_TARGETS torvel_${folder})
  if(menus)
    list(TRANSFORM menus REPLACE ".*/" "")
    list(TRANSFORM calc_USES APPEND _menus OUTPUT_VARIABLE used_menus)
    torvel_layer(torvel_${folder}_menus ${folder} BELOW torvel_${folder} ${used_menus} torvel_console SOURCES ${menus})
    set_property(GLOBAL APPEND PROPERTY TORVEL_MENU_TARGETS torvel_${folder}_menus)
  endif()
endfunction()

# An executable that links every object of LAYER (not only those a caller
# happens to pull in) against what LAYER stands on: a call up the layers, or
# one into a library that is not linked, stops the build here.
# The fuzz build leaves them out: its objects need the fuzzer's runtime; so
# does the web build, whose linker takes no whole archives.
function(torvel_add_link_check layer)
  if(TORVEL_FUZZ OR EMSCRIPTEN)
    return()
  endif()
  set(empty_main ${CMAKE_BINARY_DIR}/layer_links/empty_main.cpp)
  if(NOT EXISTS ${empty_main})
    file(WRITE ${empty_main} "int main() { return 0; }\n")
  endif()
  add_executable(${layer}_links_alone ${empty_main})
  target_link_libraries(${layer}_links_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
  set_target_properties(${layer}_links_alone PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layer_links)
endfunction()
