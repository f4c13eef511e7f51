#!/usr/bin/env bash
# `make install` into a temporary DESTDIR puts libtorvel, its headers and its
# CMake and pkg-config files there, and the example builds against that tree
# through each of them.
# Usage: library_install.sh BUILD_DIR SOURCE_DIR CXX
set -uo pipefail
build=$1 source=$2 cxx=$3
work=$(mktemp -d) || exit 1
# The build folder's own lists of installed files stay as they were.
for f in installed_files.txt install_manifest.txt; do
  [ -e "$build/$f" ] && cp -p "$build/$f" "$work/$f.saved"
done
restore() {
  for f in installed_files.txt install_manifest.txt; do
    if [ -e "$work/$f.saved" ]; then cp -p "$work/$f.saved" "$build/$f"; else rm -f "$build/$f"; fi
  done
  rm -rf "$work"
}
trap restore EXIT
fail() { echo "$*"; exit 1; }

stage=$work/stage prefix=/opt/torvel-test
DESTDIR=$stage "$source/packaging/install-files" "$build" "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "install-files failed"; }
root=$stage$prefix
for file in include/torvel/torvel.h include/torvel/config.h include/torvel/kit/fixed_format.h \
  include/torvel/geometry/displacement.h; do
  [ -f "$root/$file" ] || fail "$file was not installed"
done
[ -n "$(find "$root" -name libtorvel.a)" ] || fail "libtorvel.a was not installed"
[ -n "$(find "$root" -name libtorvel.so.3)" ] || fail "libtorvel.so.3 was not installed"
grep -qx "prefix=$prefix" "$(find "$root" -name torvel.pc)" || fail "torvel.pc does not name the prefix $prefix"
[ -n "$(find "$root" -path '*/cmake/torvel/torvel-config.cmake')" ] || fail "the CMake package was not installed"

"$source/tests/packaging/example_consumer.sh" "$root" "$source" "$build/torvel" "$cxx" "$work/example" "$stage"
