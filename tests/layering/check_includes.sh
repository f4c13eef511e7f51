#!/usr/bin/env bash
# Reads the #include lines of every source file under SRC_DIR ("kit/x.h" or
# <torvel/kit/x.h>, the same file) and fails on an
# include that runs up the layers, or on calculations that use each other in
# a circle. The layers, from the top:
#   web       the web page's door, torvel-calc compiled for the page: it
#             stands on calc, and nothing includes it
#   program   the entry point, the menus, start-up
#   calc      torvel-calc, the command-line door beside program; neither
#             includes the other
#   catalogue every calculation's description in one table, below both doors
#   the calculations: geometry induction exhaust vehicle corrections drivetrain
#   kit       numbers, input, prompts, streams, the sweep, the state
#   platform  the machine
# Beside the calculations, chart draws torvel-calc's charts of the kit's
# tables: it stands on the kit and the platform only, and only the
# command-line door (calc) may use it, so the interactive program never
# depends on cairo.
# A file may include its own layer and those below it; a calculation may use
# another calculation where a formula is shared, as long as no circle forms.
# Usage: check_includes.sh SRC_DIR
set -uo pipefail
src=${1:?usage: check_includes.sh SRC_DIR}
calculations="geometry induction exhaust vehicle corrections drivetrain"

# The folder a path under SRC_DIR stands for, and its layer's rank.
part_of() {
  case $1 in
    program/*) echo program ;;
    calc/*) echo calc ;;
    web/*) echo web ;;
    catalogue/*) echo catalogue ;;
    kit/*) echo kit ;;
    platform/*) echo platform ;;
    chart/*) echo chart ;;
    *)
      local top=${1%%/*}
      for c in $calculations; do
        if [ "$top" = "$c" ]; then
          echo "$c"
          return
        fi
      done
      echo unknown
      ;;
  esac
}
rank() {
  case $1 in
    web) echo 6 ;;
    program | calc) echo 5 ;;
    catalogue) echo 4 ;;
    kit) echo 2 ;;
    platform) echo 1 ;;
    chart) echo 3 ;;
    unknown) echo 0 ;;
    *) echo 3 ;;
  esac
}

bad=0 files=0
edges=$(mktemp) || exit 1
trap 'rm -f "$edges"' EXIT
while IFS= read -r file; do
  files=$((files + 1))
  from=$(part_of "${file#"$src"/}")
  if [ "$from" = unknown ]; then
    echo "not in any layer: $file"
    bad=1
    continue
  fi
  while IFS=: read -r line target; do
    to=$(part_of "$target")
    if [ "$to" = unknown ]; then
      echo "$file:$line: includes \"$target\", which is in no layer"
      bad=1
    elif [ "$to" = chart ] && [ "$from" != chart ] && [ "$from" != calc ]; then
      echo "$file:$line: $from includes \"$target\"; only torvel-calc (calc) draws charts"
      bad=1
    elif [ "$from" = chart ] && [ "$to" != chart ] && [ "$to" != kit ] && [ "$to" != platform ]; then
      echo "$file:$line: chart includes \"$target\" from $to; charts stand on the kit and the platform only"
      bad=1
    elif [ "$from" = program ] && [ "$to" = calc ]; then
      echo "$file:$line: the interactive program includes \"$target\" of torvel-calc"
      bad=1
    elif [ "$from" = calc ] && [ "$to" = program ]; then
      echo "$file:$line: torvel-calc includes \"$target\" of the interactive program's top"
      bad=1
    elif [ "$(rank "$to")" -gt "$(rank "$from")" ]; then
      echo "$file:$line: $from includes \"$target\" from the $to layer above it"
      bad=1
    elif [ "$(rank "$from")" -eq 3 ] && [ "$from" != "$to" ] && [ "$(rank "$to")" -eq 3 ]; then
      echo "$from $to" >>"$edges"
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*("|<torvel/)' "$file" |
             sed -E -e 's/^([0-9]+):[^"<]*"([^"]+)".*/\1:\2/' -e 's/^([0-9]+):[^<]*<torvel\/([^>]+)>.*/\1:\2/')
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

if [ "$files" -eq 0 ]; then
  echo "no sources found under $src"
  exit 1
fi
# The calculations' uses of each other must have an order: tsort finds a circle.
if [ -s "$edges" ] && ! sort -u "$edges" | tsort >/dev/null 2>&1; then
  echo "calculations use each other in a circle:"
  sort -u "$edges" | tsort 2>&1 >/dev/null | sed 's/^/  /'
  bad=1
fi
[ "$bad" -eq 0 ] && echo "$files files, every include points down"
exit "$bad"
