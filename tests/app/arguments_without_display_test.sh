#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The console's command line is read before Qt needs a display: with no display at all, a
# wrong argument exits 2 with its message, and --help, --version and --list-ports work.
#   arguments_without_display_test.sh KORVADYNE
set -uo pipefail
console="$1"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# run EXPECTED_STATUS EXPECTED_TEXT ARGS...: the status and a text of standard output or error.
run() {
  local want="$1" text="$2" out status
  shift 2
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$console" "$@" 2>&1)"
  status=$?
  [ "$status" -eq "$want" ] || fail "korvadyne $* exits $status, not $want: $out"
  case "$out" in *"$text"*) ;; *) fail "korvadyne $* says \"$out\", without \"$text\"" ;; esac
  echo "korvadyne $* -> $status"
}
run 2 'korvadyne: unknown argument "--bogus" (see --help)' --bogus
run 2 'korvadyne: unknown argument "map.KVM" (see --help)' map.KVM
run 2 'korvadyne: --port needs N=DEVICE' --port
run 2 'korvadyne: --port needs N=DEVICE with N from 1 to 6, not "9=/dev/ttyS0"' --port 9=/dev/ttyS0
run 2 'korvadyne: --record-link needs a file' --record-link
run 2 'korvadyne: unknown argument "--bogus"' -platform offscreen --bogus
run 0 'Usage: korvadyne' --help
run 0 'Usage: korvadyne' --bogus --help
run 0 'GPL-3.0-or-later' --version
run 0 'COM6  ' --list-ports
run 0 'COM1  /dev/pts/9' --list-ports --port 1=/dev/pts/9
[ "$failures" -eq 0 ] || exit 1
echo "every argument is read without a display"
