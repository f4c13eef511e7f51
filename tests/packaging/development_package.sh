#!/usr/bin/env bash
# The development package as `make package` builds it beside the program's:
# its name and fields, the library, headers, CMake and pkg-config files in
# it, lintian finding neither error nor warning, and the example building
# against the unpacked package through CMake and through pkg-config.
# Usage: development_package.sh BUILD_DIR VERSION SOURCE_DIR CXX
set -uo pipefail
build=$1 version=$2 source=$3 cxx=$4
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

# Built apart from the build folder, so `make package`'s own result and the
# build folder's install list stay as they were.
# CPack writes one list per package's component beside CMake's own.
mkdir "$work/manifests" || exit 1
for f in "$build"/install_manifest*.txt; do [ -e "$f" ] && cp -p "$f" "$work/manifests/"; done
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1
built=$?
rm -f "$build"/install_manifest*.txt
for f in "$work/manifests"/*; do [ -e "$f" ] && cp -p "$f" "$build/"; done
[ $built -eq 0 ] || { cat "$work/cpack.log"; fail "cpack failed"; }

deb=$work/out/libtorvel-dev_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work/out")"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = libtorvel-dev ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = libdevel ] || fail "Section: $(field Section)"
[ -z "$(field Recommends)" ] || fail "the library recommends $(field Recommends), which only the program uses"
summary=$(field Description)
[[ ${summary%%$'\n'*} == *"formulas for C++"* ]] || fail "Description: ${summary%%$'\n'*}"

root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
library=$(find "$root/usr/lib" -name libtorvel.a)
[ -f "$library" ] || fail "no libtorvel.a under /usr/lib"
nm -C "$library" >"$work/symbols" && readelf -S --wide "$library" >"$work/sections" || fail "cannot read libtorvel.a"
grep -q ' T torvel::geometry::displacement(' "$work/symbols" || fail "libtorvel.a defines no displacement()"
grep -q '\.debug_' "$work/sections" && fail "libtorvel.a is packaged with its debugging sections"
[ -f "$root/usr/include/torvel/torvel.h" ] || fail "no /usr/include/torvel/torvel.h"
[ -n "$(find "$root/usr/lib" -path '*/pkgconfig/torvel.pc')" ] || fail "no torvel.pc"
[ -n "$(find "$root/usr/lib" -path '*/cmake/torvel/torvel-config.cmake')" ] || fail "no CMake package"
[ -s "$root/usr/share/doc/libtorvel-dev/copyright" ] || fail "no /usr/share/doc/libtorvel-dev/copyright"
[ -e "$root/usr/bin/torvel" ] && fail "the program is in the development package too"

said=$(lintian --tag-display-limit 0 "$deb" 2>&1)
status=$?
problems=$(grep -E '^(E|W):' <<<"$said")
[ -z "$problems" ] || fail "lintian reports:
$said"
[ $status -eq 0 ] || fail "lintian ended with status $status:
$said"

"$source/tests/packaging/example_consumer.sh" "$root/usr" "$source" "$build/torvel" "$cxx" "$work/example"
