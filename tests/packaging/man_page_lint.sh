#!/usr/bin/env bash
# The manual page formats with no warning from groff or from man.
# Usage: man_page_lint.sh PAGE
set -uo pipefail
page=$1
status=0
said=$(groff -man -ww -z "$page" 2>&1) || { echo "groff failed on $page"; status=1; }
[ -z "$said" ] || { echo "groff -man -ww -z warns:"; echo "$said"; status=1; }
said=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || { echo "man failed on $page"; status=1; }
[ -z "$said" ] || { echo "man --warnings warns:"; echo "$said"; status=1; }
exit $status
