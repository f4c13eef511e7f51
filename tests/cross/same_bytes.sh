#!/usr/bin/env bash
# Replays sessions with no terminal through two builds of the program (the
# second through an emulator command, if given) and fails on any byte of
# standard output, standard error or exit status that differs.
# Usage: same_bytes.sh REFERENCE_BINARY OTHER_BINARY [EMULATOR ARGS...]
set -uo pipefail
reference=$1 other=$2
shift 2
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

# Each session: every choice of both menus with one set of figures.
sessions=(
  "3\n4 3.48 8\n5\n3.48 350 8\n6\n4 350 8\n9\n4 3.48\n12\n5.7 3.48\n15\n5.7 6.2 0.1 3.48\n18\n1.75 3.48\n20\n1.5 1.8 0.05 3.48\n22\n3.48 6000\n24\n350 8 400 6000\n25\n300 400 25 8 1.2\n26\n350 200 300 50 8\n27\n200 300 50 1.5 28\n29\n1.5\n30\n350 6000 0.85\n33\n350 4500 2\n36\n3.5 6000 4 2 I\n39\n350 6000 1.75\n41\n350 36 6000\n43\n350 3\n44\n150\n45\n150\n95\n46\n500 3000\n48\n120 3000\n51\n100 120 5 3000\n54\n10 11 0.25 3000\n57\n2000 6000 1000 3.73 28\n60\n50 100 10 3.73 28\n62\n400 7\n64\n9 7\n66\n9 10 400\n67\n4 4.03 400\n68\n60 90 400\n69\n20 80 400\n70\n29.92 28.5 400\n72\n14.7\n73\n29.92\n75\n110 10 400\n78\n110 10 400\n81\n60 26 3000\n84\n195 75 16\n96\n0\n"
  "3\n4.125 3.875 6\n5\n3.25 427 6\n6\n4.25 454 8\n9\n3.99 3.01\n15\n5 7 0.013 3.25\n20\n1.3 2.1 0.011 3.1\n24\n454 6 620 7200\n25\n100 900 3.7 6 1.37\n26\n454 100 900 1.3 6\n27\n10 900 7.7 1.3 27.7\n36\n3.1 7700 4.1 1.9 E\n41\n302 29 7100\n95\n46\n777 3333\n51\n80 160 0.7 2950\n54\n8.5 13 0.013 2700\n57\n0 9000 7 3.73 28\n60\n1 200 0.37 4.11 26.5\n66\n8.5 11.5 555\n67\n3.9 4.1 612\n68\n40 100 612\n69\n5 95 612\n70\n27.1 30.9 612\n84\n245 45 18\n0\n"
  "95\n57\n0\n20000\n1\n3.73\n28\n60\n0\n300\n0.1\n3.55\n27.3\n0\n"
)
status=0
for i in "${!sessions[@]}"; do
  printf '%b' "${sessions[$i]}" > "$work/in"
  setsid -w "$reference" < "$work/in" > "$work/out.a" 2> "$work/err.a"; echo $? > "$work/rc.a"
  setsid -w "$@" "$other" < "$work/in" > "$work/out.b" 2> "$work/err.b"; echo $? > "$work/rc.b"
  for part in out err rc; do
    if ! cmp -s "$work/$part.a" "$work/$part.b"; then
      echo "session $i: the $part of the two programs differs:"
      cmp "$work/$part.a" "$work/$part.b" | head -1
      diff <(od -c "$work/$part.a") <(od -c "$work/$part.b") | head -10
      status=1
    fi
  done
  [ -s "$work/out.a" ] || { echo "session $i: the reference wrote nothing"; status=1; }
done
[ $status -eq 0 ] && echo "${#sessions[@]} sessions: every byte the same"
exit $status
