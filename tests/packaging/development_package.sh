#!/usr/bin/env bash
# The library's packages as `make package` builds them beside the program's:
# libtorvel-dev's and libtorvel3's names and fields, the libraries (the
# shared one with its SONAME, neither calling a terminal, signal or spooler
# function), headers, CMake and pkg-config files, the example and the guide,
# lintian finding neither error nor warning in either, and the example
# building against the unpacked packages through CMake and through pkg-config.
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
[ "$(field Depends)" = "libtorvel3 (= $version)" ] || fail "Depends: $(field Depends)"
runtime=$work/out/libtorvel3_${version}_$(dpkg --print-architecture).deb
[ -f "$runtime" ] || fail "no $(basename "$runtime"); cpack made: $(ls "$work/out")"
[ "$(dpkg-deb -f "$runtime" Section)" = libs ] || fail "libtorvel3's Section: $(dpkg-deb -f "$runtime" Section)"
[ -z "$(field Recommends)" ] || fail "the library recommends $(field Recommends), which only the program uses"
summary=$(field Description)
[[ ${summary%%$'\n'*} == *"formulas for C++"* ]] || fail "Description: ${summary%%$'\n'*}"

root=$work/root
dpkg-deb -x "$deb" "$root" && dpkg-deb -x "$runtime" "$root" || fail "dpkg-deb -x failed"
[ -z "$(dpkg-deb -c "$runtime" | grep -v -e 'libtorvel\.so\.3' -e '/$' -e '/share/doc/libtorvel3/' -e '/overrides/libtorvel3$')" ] ||
  fail "libtorvel3 holds more than the shared library: $(dpkg-deb -c "$runtime")"
dpkg-deb -c "$deb" | grep -q 'libtorvel\.so -> libtorvel\.so\.3$' || fail "libtorvel-dev has no libtorvel.so link"
shared=$(find "$root/usr/lib" -name 'libtorvel.so.3')
[ -n "$shared" ] || fail "no libtorvel.so.3 under /usr/lib"
readelf -d "$shared" | grep -q 'SONAME.*\[libtorvel\.so\.3\]' || fail "libtorvel.so.3's SONAME: $(readelf -d "$shared" | grep SONAME)"
hardening=$(hardening-check "$shared" 2>&1)
for feature in 'Stack protected' 'Fortify Source functions' 'Read-only relocations' 'Immediate binding'; do
  grep -qF "$feature: yes" <<<"$hardening" || fail "libtorvel.so.3: hardening-check does not say '$feature: yes':
$hardening"
done
# Exported: the names of namespace torvel, none of its internals.
exported=$(nm -D -C --defined-only "$shared" | cut -c20-)
grep -q '^torvel::geometry::displacement(' <<<"$exported" || fail "libtorvel.so.3 does not export displacement()"
# (with the vtables and type information of its classes, which a program's
# own sink derived from one of them needs)
outside=$(grep -Ev '^((vtable|typeinfo|typeinfo name) for )?torvel::' <<<"$exported")
[ -n "$outside" ] && fail "libtorvel.so.3 exports more than namespace torvel: $(head -3 <<<"$outside")"
grep -q 'torvel::detail::' <<<"$exported" && fail "libtorvel.so.3 exports torvel::detail"
library=$(find "$root/usr/lib" -name libtorvel.a)
[ -f "$library" ] || fail "no libtorvel.a under /usr/lib"
nm -C "$library" >"$work/symbols" && readelf -S --wide "$library" >"$work/sections" || fail "cannot read libtorvel.a"
grep -q ' T torvel::geometry::displacement(' "$work/symbols" || fail "libtorvel.a defines no displacement()"
grep -q '\.debug_' "$work/sections" && fail "libtorvel.a is packaged with its debugging sections"
# Nothing of the platform: no terminal, signal, process or spooler call.
platform='^(tc[gs]etattr|tcflush|cfmakeraw|isatty|ioctl|sig[a-z]*|signal|raise|kill|fork|vfork|execv[pe]*|posix_spawnp?|waitpid|pipe2?|poll|open|read|write|cups[A-Za-z]*)$'
for lib in "$library" "$shared"; do
  called=$(nm -u -D "$lib" 2>/dev/null || nm -u "$lib")
  called=$(awk 'NF == 2 {print $2}' <<<"$called" | sed 's/@.*//' | sort -u)
  grep -qE "$platform" <<<"$called" && fail "$(basename "$lib") calls the platform: $(grep -E "$platform" <<<"$called" | tr '\n' ' ')"
done
grep -qx 'prefix=/usr' "$(find "$root/usr/lib" -name torvel.pc)" || fail "the packaged torvel.pc does not say prefix=/usr"
[ -f "$root/usr/share/doc/libtorvel-dev/examples/torvel_example.cpp" ] || fail "no examples in /usr/share/doc/libtorvel-dev"
[ -f "$root/usr/share/doc/libtorvel-dev/library.md" ] || fail "no library guide in /usr/share/doc/libtorvel-dev"
[ -f "$root/usr/include/torvel/torvel.h" ] || fail "no /usr/include/torvel/torvel.h"
[ -n "$(find "$root/usr/lib" -path '*/pkgconfig/torvel.pc')" ] || fail "no torvel.pc"
[ -n "$(find "$root/usr/lib" -path '*/cmake/torvel/torvel-config.cmake')" ] || fail "no CMake package"
[ -s "$root/usr/share/doc/libtorvel-dev/copyright" ] || fail "no /usr/share/doc/libtorvel-dev/copyright"
[ -e "$root/usr/bin/torvel" ] && fail "the program is in the development package too"

said=$(lintian --tag-display-limit 0 "$deb" "$runtime" 2>&1)
status=$?
problems=$(grep -E '^(E|W):' <<<"$said")
[ -z "$problems" ] || fail "lintian reports:
$said"
[ $status -eq 0 ] || fail "lintian ended with status $status:
$said"

"$source/tests/packaging/example_consumer.sh" "$root/usr" "$source" "$build/torvel" "$cxx" "$work/example" "$root"
