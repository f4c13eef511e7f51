#!/usr/bin/env bash
# `make install` and `make uninstall` as the Makefile runs them: the program,
# stripped, and its manual page land under DESTDIR and PREFIX, and uninstalling takes
# away exactly those files and leaves everything else.
# Usage: install_uninstall.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1 source=$2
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
mkdir -p "$stage$prefix/bin"
echo keep > "$stage$prefix/bin/someone-else"
install() { DESTDIR=$1 "$source/packaging/install-files" "$build" "$prefix" >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; fail "install-files failed"; }; }
uninstall() { DESTDIR=$1 cmake -DMANIFEST="$build/installed_files.txt" -P "$source/packaging/uninstall.cmake" \
  >"$work/uninstall.log" 2>&1; }

install "$stage"
[ -x "$stage$prefix/bin/torvel" ] || fail "bin/torvel was not installed as a program"
# Stripped of its symbols and debug information, which the build keeps.
sections=$(readelf -S -W "$stage$prefix/bin/torvel") || fail "readelf cannot read the installed program"
grep -qE '\.(symtab|debug_)' <<<"$sections" && fail "the installed program is not stripped"
readelf -S -W "$build/torvel" | grep -q '\.debug_info' || fail "the built program has no debug information, so this proves nothing"
page=$stage$prefix/share/man/man1/torvel.1
[ -f "$page" ] || fail "share/man/man1/torvel.1 was not installed"
grep -q '^\.TH TORVEL 1 .*"torvel [0-9][0-9.]*"' "$page" || fail "the installed manual page names no version: $(head -n 1 "$page")"
printf '0\n' | setsid -w "$stage$prefix/bin/torvel" >/dev/null 2>&1 || fail "the installed program did not end with status 0"
[ -x "$stage$prefix/bin/torvel-calc" ] || fail "bin/torvel-calc was not installed as a program"
[ -f "$stage$prefix/share/man/man1/torvel-calc.1" ] || fail "share/man/man1/torvel-calc.1 was not installed"
completion=$stage$prefix/share/bash-completion/completions/torvel-calc
grep -q 'complete -F _torvel_calc torvel-calc' "$completion" 2>/dev/null || fail "the bash completion was not installed"
[ "$("$stage$prefix/bin/torvel-calc" cubic-inches --bore 4 --stroke 3.48 --cylinders 8)" = 349.849 ] ||
  fail "the installed torvel-calc did not compute"
# Where charts are built, the installed torvel-calc finds the installed
# drawer beside its bin folder and draws through it.
if [ -e "$build/torvel-chart" ]; then
  [ -x "$stage$prefix/libexec/torvel/torvel-chart" ] || fail "libexec/torvel/torvel-chart was not installed"
  "$stage$prefix/bin/torvel-calc" 57 --rpm 1000:2000:500 --gear-ratio 3.73 --tire-diameter 28 --format none \
    --plot "$work/installed.png" || fail "the installed torvel-calc drew no chart"
  [ -s "$work/installed.png" ] || fail "the installed torvel-calc wrote no chart"
fi

uninstall "$stage" || { cat "$work/uninstall.log"; fail "uninstall failed"; }
left=$(cd "$stage" && find . -type f | sort)
[ "$left" = "./opt/torvel-test/bin/someone-else" ] || fail "uninstall left or took other files: $left"
[ -d "$stage$prefix/share/man/man1" ] || fail "uninstall removed a folder"

# A second uninstall has nothing to go by and says so.
uninstall "$stage" && fail "a second uninstall claimed success"
grep -q 'Nothing to uninstall' "$work/uninstall.log" || { cat "$work/uninstall.log"; fail "no reason given"; }

# Files that are not where the list says (another DESTDIR) fail the run and
# leave the real install alone.
install "$stage"
uninstall "$work/elsewhere" && fail "uninstall under the wrong DESTDIR claimed success"
grep -q 'Not found' "$work/uninstall.log" || { cat "$work/uninstall.log"; fail "no reason given for the wrong DESTDIR"; }
[ -x "$stage$prefix/bin/torvel" ] || fail "the wrong DESTDIR removed the real install"
exit 0
