# What the main build and the fuzz build share: the library's sources and the
# compile flags every figure depends on. Include it with TORVEL_ROOT set to
# the checkout.

# The printed figures depend on every operation being rounded exactly as written:
# no contraction into fused multiply-adds and no value-changing optimisations.
set(TORVEL_FLOAT_FLAGS -ffp-contract=off -fno-fast-math)
set(TORVEL_WARNING_FLAGS -Wall -Wextra -Wshadow)

# The calculations, the kit and the platform; the program's top, without its
# entry point, so that the tests and the fuzzers can run whole sessions.
file(GLOB TORVEL_SOURCES CONFIGURE_DEPENDS
  ${TORVEL_ROOT}/src/program/*.cpp ${TORVEL_ROOT}/src/kit/*.cpp
  ${TORVEL_ROOT}/src/geometry/*.cpp ${TORVEL_ROOT}/src/induction/*.cpp ${TORVEL_ROOT}/src/exhaust/*.cpp
  ${TORVEL_ROOT}/src/vehicle/*.cpp ${TORVEL_ROOT}/src/corrections/*.cpp ${TORVEL_ROOT}/src/drivetrain/*.cpp
  ${TORVEL_ROOT}/src/platform/*.cpp)
set(TORVEL_MAIN ${TORVEL_ROOT}/src/program/main.cpp)
list(REMOVE_ITEM TORVEL_SOURCES ${TORVEL_MAIN})

# torvel-calc's own sources: the program's other door, beside src/program.
file(GLOB TORVEL_CALC_SOURCES CONFIGURE_DEPENDS ${TORVEL_ROOT}/src/calc/*.cpp)
