#!/usr/bin/env bash
# `make package` twice from one build gives the same bytes: every time in the
# package is SOURCE_DATE_EPOCH, the last commit's time unless it is given.
# Usage: reproducible_package.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1 source=$2
work=$(mktemp -d) || exit 1
[ -e "$build/install_manifest.txt" ] && cp -p "$build/install_manifest.txt" "$work/manifest.saved"
restore() {
  if [ -e "$work/manifest.saved" ]; then cp -p "$work/manifest.saved" "$build/install_manifest.txt"; else rm -f "$build/install_manifest.txt"; fi
  rm -rf "$work"
}
trap restore EXIT
fail() { echo "$*"; exit 1; }

# Builds the package into $work/NAME and names the file.
package() {
  "$source/packaging/build-package" "$build" "$work/$1" >"$work/$1.log" 2>&1 || { cat "$work/$1.log"; fail "build-package failed"; }
  local deb=("$work/$1"/*.deb)
  [ -f "${deb[0]}" ] || fail "no package in $work/$1"
  echo "${deb[0]}"
}
# Every file's time in the package, and the changelog's date, must be EPOCH.
times_are() {
  local deb=$1 epoch=$2 expected listed changelog
  expected=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
  listed=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time) || fail "cannot list $deb"
  awk -v t="$expected" '$4 " " $5 != t { print "  " $0; bad = 1 } END { exit bad }' <<<"$listed" ||
    fail "files in the package not dated $expected (SOURCE_DATE_EPOCH $epoch): see above"
  changelog=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/torvel/changelog.gz | zcat) ||
    fail "no changelog in $deb"
  grep -qF -- ">  $(TZ=UTC LC_ALL=C date -d "@$epoch" '+%a, %d %b %Y %H:%M:%S +0000')" <<<"$changelog" ||
    fail "the changelog is not dated SOURCE_DATE_EPOCH $epoch: $changelog"
}

unset SOURCE_DATE_EPOCH
if commit_time=$(git -C "$source" log -1 --format=%ct 2>/dev/null) && [ -n "$commit_time" ]; then
  epoch=$commit_time
else
  # Not a git checkout: the time must then be given.
  epoch=1767225600
  export SOURCE_DATE_EPOCH=$epoch
fi
first=$(package first) || exit 1
# A second later, so that anything dated when it is made would differ.
sleep 1.1
second=$(package second) || exit 1
if ! cmp -s "$first" "$second"; then
  for member in $(ar t "$first"); do
    cmp -s <(ar p "$first" "$member") <(ar p "$second" "$member") || echo "  $member differs"
  done
  fail "two packages of one build differ"
fi
times_are "$first" "$epoch"

# A SOURCE_DATE_EPOCH given wins over the commit's time.
given=$(SOURCE_DATE_EPOCH=1000000000 package given) || exit 1
times_are "$given" 1000000000
exit 0
