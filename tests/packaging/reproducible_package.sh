#!/usr/bin/env bash
# `make package` twice from one build gives the same bytes: every time in the
# package is SOURCE_DATE_EPOCH, the last commit's time unless it is given.
# Usage: reproducible_package.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1 source=$2
work=$(mktemp -d) || exit 1
# The build folder's install lists (CPack writes one per package's component
# beside CMake's own) stay as they were.
mkdir "$work/manifests" || exit 1
for f in "$build"/install_manifest*.txt; do [ -e "$f" ] && cp -p "$f" "$work/manifests/"; done
restore() {
  rm -f "$build"/install_manifest*.txt
  for f in "$work/manifests"/*; do [ -e "$f" ] && cp -p "$f" "$build/"; done
  rm -rf "$work"
}
trap restore EXIT
fail() { echo "$*"; exit 1; }

# Builds the packages into $work/NAME.
package() {
  "$source/packaging/build-package" "$build" "$work/$1" >"$work/$1.log" 2>&1 || { cat "$work/$1.log"; fail "build-package failed"; }
  ls "$work/$1"/*.deb >/dev/null 2>&1 || fail "no package in $work/$1"
}
# Every file's time in the package, and its changelog's date, must be EPOCH.
times_are() {
  local deb=$1 epoch=$2 expected listed changelog name
  name=$(dpkg-deb -f "$deb" Package)
  expected=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
  listed=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time) || fail "cannot list $deb"
  awk -v t="$expected" '$4 " " $5 != t { print "  " $0; bad = 1 } END { exit bad }' <<<"$listed" ||
    fail "files in the package not dated $expected (SOURCE_DATE_EPOCH $epoch): see above"
  changelog=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/doc/$name/changelog.gz" | zcat) ||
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
package first
# A second later, so that anything dated when it is made would differ.
sleep 1.1
package second
[ "$(cd "$work/first" && ls ./*.deb)" = "$(cd "$work/second" && ls ./*.deb)" ] || fail "the two builds made other packages"
for first in "$work"/first/*.deb; do
  second=$work/second/$(basename "$first")
  if ! cmp -s "$first" "$second"; then
    for member in $(ar t "$first"); do
      cmp -s <(ar p "$first" "$member") <(ar p "$second" "$member") || echo "  $member differs"
    done
    fail "two builds of $(basename "$first") from one build folder differ"
  fi
  times_are "$first" "$epoch"
done

# A SOURCE_DATE_EPOCH given wins over the commit's time.
SOURCE_DATE_EPOCH=1000000000 package given
for deb in "$work"/given/*.deb; do times_are "$deb" 1000000000; done
exit 0
