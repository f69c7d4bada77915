#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on an X display of its own, under Xvfb, and takes the display down after it.
# Xvfb picks a free display number itself (-displayfd) and names it once it takes clients, so
# two runs at once never share one: with xvfb-run -a both may pick the same number, and the
# first to end takes the display away from the other's windows.
#
# Usage: with_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARG...]
set -euo pipefail
SCREEN=${1:?usage: with_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARG...]}
shift
HERE=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "$SCREEN" -nolisten tcp 3>"$HERE/display" >"$HERE/xvfb.log" 2>&1 &
XVFB=$!
trap 'kill "$XVFB" 2>/dev/null; wait "$XVFB" 2>/dev/null; rm -rf "$HERE"' EXIT
# Up to a minute for the server to come up (a busy machine); it ends the wait as soon as it
# names its display.
for _ in $(seq 1 600); do
  [ -s "$HERE/display" ] && break
  kill -0 "$XVFB" 2>/dev/null || { cat "$HERE/xvfb.log" >&2; echo "with_xvfb: Xvfb ended" >&2; exit 1; }
  sleep 0.1
done
NUMBER=$(head -n 1 "$HERE/display")
[ -n "$NUMBER" ] || { echo "with_xvfb: Xvfb named no display" >&2; exit 1; }
DISPLAY=":$NUMBER" "$@"
