#!/usr/bin/env bash
# Builds examples/ against the libtorvel installed under PREFIX, once through
# its CMake package and once through pkg-config, from a copy of the example
# alone so that nothing of the source tree can be found, and checks that
# each build prints exactly what the interactive program prints for the same
# answers. Used by the install and the package tests.
# Usage: example_consumer.sh PREFIX SOURCE_DIR PROGRAM CXX WORK_DIR
set -uo pipefail
prefix=$1 source=$2 program=$3 cxx=$4 work=$5
fail() { echo "$*"; exit 1; }

mkdir -p "$work" || exit 1
cp -r "$source/examples" "$work/example-source" || fail "cannot copy the example"

# The example's own answers, typed to the program with no terminal:
# choices 3, 5, 6, then 46, 68, 72 and 84 in the second menu.
expected=$(printf '3\n4 3.48 8\n5\n3.48 350 8\n6\n4 350 8\n95\n46\n300 3000\n68\n60 90 400\n72\n14.7\n84\n195 75 16\n0\n' |
  setsid -w "$program" 2>"$work/program.err") || { cat "$work/program.err"; fail "the program failed"; }
[ "$(wc -l <<<"$expected")" -eq 7 ] || fail "the program gave other than seven results: $expected"

# Every calculation's header is reached from torvel/torvel.h, so none is
# left out of the library's headers.
for header in "$source"/src/{corrections,drivetrain,exhaust,geometry,induction,vehicle}/*.h; do
  name=${header#"$source/src/"}
  grep -q "^#include \"$name\"" "$source"/include/torvel/*.h || fail "no public header includes $name"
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
out=$("$work/cmake-build/torvel_example") || fail "the example built through CMake failed"
[ "$out" = "$expected" ] || fail "the example built through CMake printed
$out
where the program prints
$expected"

# Through pkg-config, with only PREFIX's files to look in.
pc_dir=$(dirname "$(find "$prefix" -name torvel.pc -print -quit)")
[ -f "$pc_dir/torvel.pc" ] || fail "no torvel.pc under $prefix"
flags=$(PKG_CONFIG_LIBDIR=$pc_dir PKG_CONFIG_PATH= pkg-config --cflags --libs torvel) || fail "pkg-config does not know torvel"
rules=$(PKG_CONFIG_LIBDIR=$pc_dir PKG_CONFIG_PATH= pkg-config --variable=float_rules torvel)
[[ $rules == *-ffp-contract=off* ]] || fail "torvel.pc's float_rules are '$rules'"
# shellcheck disable=SC2086 # the flags are words
"$cxx" -std=c++20 $strict $rules "$work/example-source/torvel_example.cpp" -o "$work/pkg-config-example" $flags \
  >"$work/pkg-config-build.log" 2>&1 || { cat "$work/pkg-config-build.log"; fail "building the example through pkg-config failed"; }
out=$("$work/pkg-config-example") || fail "the example built through pkg-config failed"
[ "$out" = "$expected" ] || fail "the example built through pkg-config printed
$out
where the program prints
$expected"
exit 0
