#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Each program's manual page describes what its --help lists: every option, every option's
# value as --help names it ("--rate CPS"), every environment variable and every argument of
# the usage line.
#   man_pages_test.sh PROGRAM MAN_PAGE [PROGRAM MAN_PAGE ...]
set -euo pipefail

command -v man >/dev/null && command -v col >/dev/null ||
  { echo "FAIL: man or col is missing (scripts/setup installs man-db)" >&2; exit 1; }

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The page as a reader sees it, one paragraph a line: no hyphenation, no justification, no
# line breaks inside a paragraph, no bold or underline.
rendered_page() {
  MANWIDTH=10000 LC_ALL=C.UTF-8 man --nh --nj -l "$1" 2>/dev/null | col -bx
}

# Whether TEXT holds WORD standing alone (not inside a longer option or word).
holds_word() { # holds_word WORD TEXT
  grep -qE -- "(^|[^A-Za-z0-9_-])$(printf '%s' "$1" | sed 's/[.[\*^$]/\\&/g')([^A-Za-z0-9_-]|$)" <<<"$2"
}

check_page() { # check_page PROGRAM MAN_PAGE
  local program="$1" page="$2" name help text
  name="$(basename "$program")"
  help="$("$program" --help)"
  text="$(rendered_page "$page")"
  [ -n "$text" ] || { fail "$page renders to nothing"; return; }
  holds_word "$name" "$(grep -A1 '^NAME' <<<"$text")" || fail "$page is not the page of $name"

  local option pair variable argument
  while read -r option; do
    holds_word "$option" "$text" || fail "$name --help lists $option; $page does not"
  done < <(grep -oE -- '(^|[^A-Za-z0-9-])--?[a-z][a-z0-9-]*' <<<"$help" | sed 's/^[^-]*//' | sort -u)

  while read -r pair; do
    grep -qF -- "$pair" <<<"$text" || fail "$name --help names \"$pair\"; $page does not"
  done < <(grep -oE -- '--[a-z][a-z0-9-]* [A-Z][A-Z0-9=_]*([^a-z]|$)' <<<"$help" |
           sed -E 's/[^A-Z0-9=_]$//' | sort -u)

  while read -r variable; do
    holds_word "$variable" "$text" || fail "$name --help names $variable; $page does not"
  done < <(grep -oE 'KORVADYNE_[A-Z0-9_]+' <<<"$help" | sort -u)

  while read -r argument; do
    holds_word "$argument" "$text" || fail "$name's usage names $argument; $page does not"
  done < <(grep -m1 '^Usage:' <<<"$help" | tr ' []' '\n\n\n' | sed 's/\.\.\.$//' |
           grep -E '^[A-Z][A-Za-z0-9.=_]*$' | grep -v '^Usage' | sort -u)
}

[ $# -ge 2 ] && [ $(($# % 2)) -eq 0 ] || { echo "usage: $0 PROGRAM MAN_PAGE ..." >&2; exit 2; }
while [ $# -ge 2 ]; do
  check_page "$1" "$2"
  shift 2
done
if [ "$failures" -gt 0 ]; then
  exit 1
fi
echo "every option, value, variable and argument of --help is in the manual pages"
