#!/usr/bin/env bash
# Builds examples/ against the libtorvel installed under PREFIX, once through
# its CMake package and once through pkg-config, from a copy of the example
# alone so that nothing of the source tree can be found, and checks that
# each build prints exactly what the interactive program prints for the same
# answers, with the static library and with the shared one. Then every
# public header compiles alone, with g++ and clang++ at C++20 and C++23 and
# every warning an error, through both. Used by the install and the package
# tests. SYSROOT is where PREFIX lies when it is not installed at its own
# path (a DESTDIR or an unpacked package): PREFIX's torvel.pc names the
# prefix as installed, and pkg-config finds it under SYSROOT.
# Usage: example_consumer.sh PREFIX SOURCE_DIR PROGRAM CXX WORK_DIR [SYSROOT]
set -uo pipefail
prefix=$1 source=$2 program=$3 cxx=$4 work=$5 sysroot=${6:-}
fail() { echo "$*"; exit 1; }

mkdir -p "$work" || exit 1
cp -r "$source/examples" "$work/example-source" || fail "cannot copy the example"

# The example's own answers, typed to the program with no terminal:
# choices 3, 5, 6, then 46, 68, 72 and 84 in the second menu.
expected=$(printf '3\n4 3.48 8\n5\n3.48 350 8\n6\n4 350 8\n95\n46\n300 3000\n68\n60 90 400\n72\n14.7\n84\n195 75 16\n0\n' |
  setsid -w "$program" 2>"$work/program.err") || { cat "$work/program.err"; fail "the program failed"; }
[ "$(wc -l <<<"$expected")" -eq 7 ] || fail "the program gave other than seven results: $expected"

# Every calculation's header is reached from torvel/torvel.h, so none is
# left out of the library's headers; the menus' own are not the library's.
for header in "$source"/src/{corrections,drivetrain,exhaust,geometry,induction,vehicle}/*.h; do
  name=${header#"$source/src/"}
  [ "$(basename "$name")" = menus.h ] && continue
  grep -qE "^#include (\"$name\"|<torvel/$name>)" "$source"/include/torvel/*.h || fail "no public header includes $name"
done

strict="-Wall -Wextra -Wshadow -Werror"

# Through the CMake package, found in PREFIX and nowhere else.
cmake -S "$work/example-source" -B "$work/cmake-build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF -DCMAKE_CXX_FLAGS="$strict" \
  >"$work/cmake.log" 2>&1 || { cat "$work/cmake.log"; fail "configuring the example with find_package(torvel) failed"; }
found=$(sed -n 's/^torvel_DIR:PATH=//p' "$work/cmake-build/CMakeCache.txt")
[[ $found == "$prefix"/* ]] || fail "find_package(torvel) found $found, not the package under $prefix"
cmake --build "$work/cmake-build" --verbose >"$work/cmake-build.log" 2>&1 ||
  { cat "$work/cmake-build.log"; fail "building the example through CMake failed"; }
# The target hands on the rules the formulas are compiled under.
grep -q -- '-ffp-contract=off' "$work/cmake-build.log" || fail "torvel::torvel did not pass on -ffp-contract=off"
for example in torvel_example torvel_example_shared; do
  out=$("$work/cmake-build/$example") || fail "$example built through CMake failed"
  [ "$out" = "$expected" ] || fail "$example built through CMake printed
$out
where the program prints
$expected"
done
needs() { readelf -d "$1" | grep -c 'NEEDED.*\[libtorvel\.so\.[0-9]*\]'; }
[ "$(needs "$work/cmake-build/torvel_example")" -eq 0 ] || fail "torvel::torvel_static linked the shared library"
[ "$(needs "$work/cmake-build/torvel_example_shared")" -eq 1 ] || fail "torvel::torvel_shared did not link libtorvel.so"

# Through pkg-config, with only PREFIX's files to look in.
pc_dir=$(dirname "$(find "$prefix" -name torvel.pc -print -quit)")
[ -f "$pc_dir/torvel.pc" ] || fail "no torvel.pc under $prefix"
pc() { PKG_CONFIG_LIBDIR=$pc_dir PKG_CONFIG_PATH= PKG_CONFIG_SYSROOT_DIR=$sysroot pkg-config "$@"; }
flags=$(pc --cflags --libs torvel) || fail "pkg-config does not know torvel"
rules=$(pc --variable=float_rules torvel)
[[ $rules == *-ffp-contract=off* ]] || fail "torvel.pc's float_rules are '$rules'"
# With both libraries there, -ltorvel links the shared one, and -static the
# static one. The shared build runs with the library found beside it
# (pkg-config gives the libdir under the sysroot).
libdir=$(pc --variable=libdir torvel)
# shellcheck disable=SC2086 # the flags are words
for way in shared static; do
  extra=
  [ "$way" = static ] && extra=-static
  "$cxx" -std=c++20 $strict $rules "$work/example-source/torvel_example.cpp" -o "$work/pkg-config-$way" $flags $extra \
    >"$work/pkg-config-$way.log" 2>&1 || { cat "$work/pkg-config-$way.log"; fail "building the $way example through pkg-config failed"; }
  out=$(LD_LIBRARY_PATH=$libdir "$work/pkg-config-$way") || fail "the $way example built through pkg-config failed"
  [ "$out" = "$expected" ] || fail "the $way example built through pkg-config printed
$out
where the program prints
$expected"
done
[ "$(needs "$work/pkg-config-shared")" -eq 1 ] || fail "-ltorvel did not link libtorvel.so"

# The library's record writer writes what torvel-calc writes, in each format,
# from the static library and the shared one.
calc=$(dirname "$program")/torvel-calc
for format in csv tsv json; do
  records=$("$calc" rod-stroke-ratio-range --rod-length 5.7:6.2:0.1 --stroke 3.48 --format $format) ||
    fail "torvel-calc failed for the $format records"
  for built in "$work/cmake-build/torvel_example" "$work/cmake-build/torvel_example_shared" "$work/pkg-config-shared"; do
    out=$(LD_LIBRARY_PATH=$libdir "$built" $format) || fail "$built $format failed"
    [ "$out" = "$records" ] || fail "$built $format wrote
$out
where torvel-calc writes
$records"
  done
done

# Every public header alone, through pkg-config and through the CMake package.
headers=$(cd "$prefix/include" && ls torvel/*.h) || fail "no public headers under $prefix/include"
pedantic="-Wall -Wextra -Wpedantic -Wconversion -Werror"
compilers=$cxx
for other in g++ clang++; do
  command -v "$other" >/dev/null && [ "$other" != "$(basename "$cxx")" ] && compilers="$compilers $other"
done
mkdir -p "$work/headers" || exit 1
cat >"$work/headers/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(torvel_headers LANGUAGES CXX)
find_package(torvel 3 CONFIG REQUIRED)
file(GLOB each CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/*.cpp)
add_library(headers OBJECT ${each})
target_link_libraries(headers PRIVATE torvel::torvel)
CMAKE
mkdir -p "$work/headers/torvel" || exit 1
for header in $headers; do
  echo "#include <$header>" >"$work/headers/$(basename "$header" .h).cpp"
done
# A program's own headers named as ours (kit/state.h, config.h, ...) on
# the include path before ours must not stand in for them.
mkdir -p "$work/own/kit" "$work/own/geometry" || exit 1
for own in kit/state.h kit/numeric.h kit/description.h geometry/displacement.h config.h version.h numeric.h; do
  echo '#error "a header of the program'"'"'s own was taken for one of libtorvel'"'"'s"' >"$work/own/$own"
done
for compiler in $compilers; do
  for std in c++20 c++23; do
    # An older compiler knows C++23 as c++2b.
    echo | "$compiler" -x c++ -std=$std -fsyntax-only - 2>/dev/null || std=${std/23/2b}
    cflags=$(pc --cflags torvel)
    # shellcheck disable=SC2086 # the flags are words
    printf '%s\n' $headers | xargs -P 4 -I{} sh -c 'echo "#include <{}>" | "$0" -x c++ $1 -fsyntax-only - >"$2/{}.log" 2>&1 ||
      { cat "$2/{}.log"; echo "{} does not compile alone with $0 through pkg-config"; exit 1; }' \
      "$compiler" "-std=$std $pedantic $rules -I$work/own $cflags" "$work/headers" || fail "a header failed through pkg-config"
    cmake -S "$work/headers" -B "$work/headers-$compiler-$std" -DCMAKE_CXX_COMPILER="$compiler" \
      -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_FLAGS="-std=$std $pedantic -I$work/own" >"$work/header.log" 2>&1 &&
      cmake --build "$work/headers-$compiler-$std" -j 4 >>"$work/header.log" 2>&1 ||
      { cat "$work/header.log"; fail "a header does not compile alone with $compiler -std=$std through the CMake package"; }
  done
done
exit 0
