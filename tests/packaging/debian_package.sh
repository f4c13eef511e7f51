#!/usr/bin/env bash
# The Debian package as `make package` builds it: its name, its fields and
# files, the packaged program working with no terminal, its programs built
# with the distribution's hardening (hardening-check), and lintian finding
# no error in it.
# Usage: debian_package.sh BUILD_DIR VERSION SOURCE_DIR
set -uo pipefail
build=$1 version=$2 source=$3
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

deb=$work/out/torvel_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = torvel ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Recommends)" = cups-client ] || fail "Recommends: $(field Recommends)"
# Depends comes from the programs' shared libraries: those a dynamically
# linked program loads, none for the statically linked one `make` builds;
# and, where charts are built, cairo's and zlib's for the chart drawer (which
# writes its PNG with zlib itself).
depends_on() { field Depends | grep -q "\(^\|, \)$1\( \|,\|$\)" || fail "Depends names no $1: $(field Depends)"; }
drawer=$build/torvel-chart
if readelf -d "$build/torvel" 2>/dev/null | grep -q NEEDED; then
  for library in $(readelf -d "$build/torvel" | sed -n 's/.*Shared library: \[\(libc\|libstdc++\)\..*/\1/p'); do
    depends_on "$([ "$library" = libc ] && echo libc6 || echo libstdc++6)"
  done
elif [ ! -e "$drawer" ]; then
  [ -z "$(field Depends)" ] || fail "a statically linked program depends on nothing, yet Depends: $(field Depends)"
fi
if [ -e "$drawer" ]; then
  depends_on libcairo2
  depends_on zlib1g
fi

root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
[ -x "$root/usr/bin/torvel" ] || fail "no /usr/bin/torvel"
if [ -e "$drawer" ]; then
  [ -x "$root/usr/libexec/torvel/torvel-chart" ] || fail "no /usr/libexec/torvel/torvel-chart"
fi
page=$root/usr/share/man/man1/torvel.1.gz
gzip -t "$page" 2>/dev/null || fail "no compressed manual page at /usr/share/man/man1/torvel.1.gz"
[ -e "$root/usr/share/man/man1/torvel.1" ] && fail "the manual page is packaged uncompressed too"
zcat "$page" | grep -q '^\.SH NAME' || fail "the packaged manual page has no NAME section"
copyright=$root/usr/share/doc/torvel/copyright
[ -s "$copyright" ] || fail "no /usr/share/doc/torvel/copyright"
# Machine-readable, and the licence it states is LICENSE's word for word.
[ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "the copyright file is not in the machine-readable format: $(head -n 1 "$copyright")"
grep -qx 'Copyright: 2026 The TORVEL authors' "$copyright" || fail "the copyright file names no holder as LICENSE does"
grep -qx 'License: Expat' "$copyright" || fail "the copyright file's Files: stanza states no Expat (MIT) licence"
stated=$(awk '/^License: Expat$/ { n++; next } n == 2 && /^ / { line = substr($0, 2); print (line == "." ? "" : line) }' "$copyright")
licence=$(sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE")
[ -n "$licence" ] && [ "$stated" = "$licence" ] || fail "the copyright file's licence text is not LICENSE's:
$(diff <(echo "$stated") <(echo "$licence"))"

# The packaged program, with no controlling terminal, works out one result.
out=$(printf '3\n4 3.48 8\n0\n' | setsid -w "$root/usr/bin/torvel" 2>"$work/err")
status=$?
[ $status -eq 0 ] || { cat "$work/err"; fail "the packaged program ended with status $status"; }
[ "$out" = "349.849" ] || fail "the packaged program printed '$out' for a 4 x 3.48 inch V8"

# Built as Debian builds its tools. hardening-check reads a program's
# dynamic symbols and program headers: for the chart drawer, a dynamically
# linked program, it finds PIE, the stack protector, fortified functions,
# relro and bind-now. For torvel and torvel-calc, linked -static-pie, it
# finds relro and bind-now, but takes a PIE with no interpreter for a shared
# library and sees no symbol in a static program: there readelf shows the
# static PIE, and the objects they are linked from call the stack protector.
check_features() {
  local program=$1
  shift
  local checked
  checked=$(hardening-check "$program" 2>&1)
  for feature in "$@"; do
    grep -qF "$feature: yes" <<<"$checked" || fail "$(basename "$program"): hardening-check does not say '$feature: yes':
$checked"
  done
}
if [ -e "$drawer" ]; then
  check_features "$root/usr/libexec/torvel/torvel-chart" 'Position Independent Executable' 'Stack protected' \
    'Fortify Source functions' 'Read-only relocations' 'Immediate binding'
fi
for program in torvel torvel-calc; do
  check_features "$root/usr/bin/$program" 'Read-only relocations' 'Immediate binding'
  header=$(readelf -h "$root/usr/bin/$program") segments=$(readelf -l "$root/usr/bin/$program")
  grep -q 'Type: *DYN' <<<"$header" && ! grep -q INTERP <<<"$segments" ||
    fail "$program is not a static PIE: $(grep Type <<<"$header")"
done
for layer in calc program; do
  called=$(nm -u "$build/src/libtorvel_$layer.a" 2>/dev/null)
  grep -q ' __stack_chk_fail$' <<<"$called" || fail "torvel_$layer is built without the stack protector"
done

said=$(lintian --no-tag-display-limit "$deb" 2>&1)
status=$?
errors=$(grep '^E:' <<<"$said")
[ -z "$errors" ] || fail "lintian reports errors:
$said"
[ $status -eq 0 ] || fail "lintian ended with status $status:
$said"
exit 0
