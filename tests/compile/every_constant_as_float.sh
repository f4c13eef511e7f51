#!/usr/bin/env bash
# Turns each fractional constant of each formula source into a float
# constant, one at a time, and fails if any such slip still compiles, or if
# the compiler stops it for a reason other than the float itself, on that
# line: a constructor that the numeric types delete for a float (ext, real).
# Usage: every_constant_as_float.sh SOURCE_DIR COMPILER [FLAGS...]
set -uo pipefail
src=$1 compiler=$2
shift 2
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
tried=0 slipped=0 other=0
# The compiler's messages untranslated and with plain quotes.
export LC_ALL=C
refusal="use of deleted function 'torvel::[^']*\(float\)"
# Headers too, included into an empty unit so that they compile as headers.
compiles() { "$compiler" -std=c++20 -fsyntax-only "${flags[@]}" -I"$src" -x c++ -include "$1" /dev/null; }
flags=("$@")
for file in "$src"/{geometry,induction,exhaust,vehicle,corrections,drivetrain}/*.{cpp,h} "$src"/kit/range_table.h; do
  # The file as it stands must compile, or a failure below would prove nothing.
  if ! compiles "$file"; then
    echo "does not compile as it stands: $file"
    exit 1
  fi
  # Lines with a constant such as 3.1416, leaving comments and quoted texts alone.
  while IFS=: read -r line text; do
    for constant in $(grep -oE '\b[0-9]+\.[0-9]+\b' <<<"$text" | sort -u); do
      tried=$((tried + 1))
      copy="$work/$(basename "$file")"
      sed "${line}s/\b${constant}\b/${constant}f/" "$file" > "$copy"
      if said=$(compiles "$copy" 2>&1); then
        echo "still compiles with ${constant}f: $file line $line"
        slipped=$((slipped + 1))
      elif ! grep -qE "^$copy:$line:[0-9]+: error: $refusal" <<<"$said"; then
        echo "with ${constant}f, $file line $line fails to compile for another reason:"
        grep -m 3 'error:' <<<"$said"
        other=$((other + 1))
      fi
    done
  done < <(grep -nE '\b[0-9]+\.[0-9]+\b' "$file" | grep -vE '^[0-9]+:\s*//' | grep -v '"')
done
if [ "$tried" -eq 0 ]; then
  echo "no constants found under $src"
  exit 1
fi
echo "$tried constants tried, $slipped compiled as floats, $other refused for another reason"
[ "$slipped" -eq 0 ] && [ "$other" -eq 0 ]
