#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built programs into a fresh prefix with umask 077, checks what landed where and
# with which modes, and starts the installed console from there: offscreen it must keep
# running, and under Xvfb (when Xvfb and xdotool are there) its main window must appear
# with the program's icon.
# (package_test.sh checks the Debian package.)
#   install_test.sh BUILD_FOLDER
set -euo pipefail
build="$1"
prefix="$(mktemp -d "${TMPDIR:-/tmp}/kv-install-test.XXXXXX")"
console_pid=""
cleanup() {
  if [ -n "$console_pid" ]; then kill "$console_pid" 2>/dev/null || true; wait "$console_pid" 2>/dev/null || true; fi
  rm -rf "$prefix"
}
trap cleanup EXIT
# The console's state and settings (its drive recordings) stay inside the test's folder.
export XDG_STATE_HOME="$prefix/state" XDG_CONFIG_HOME="$prefix/config"

(umask 077 && cmake --install "$build" --prefix "$prefix" >/dev/null)

for file in bin/korvadyne bin/korvadyne-ecu-sim bin/korvadyne-log2csv \
            share/korvadyne/KV_Help.html share/applications/korvadyne.desktop \
            share/icons/hicolor/scalable/apps/korvadyne.svg \
            share/metainfo/invalid.korvadyne.console.metainfo.xml \
            share/man/man1/korvadyne.1.gz share/man/man1/korvadyne-ecu-sim.1.gz \
            share/man/man1/korvadyne-log2csv.1.gz \
            share/doc/korvadyne/copyright share/doc/korvadyne/changelog.gz; do
  if [ ! -e "$prefix/$file" ]; then
    echo "FAIL: $file was not installed" >&2
    exit 1
  fi
done
if [ -e "$build/src/app/driveby.wav" ] && [ ! -e "$prefix/share/korvadyne/driveby.wav" ]; then
  echo "FAIL: the sound driveby.wav was built but not installed" >&2
  exit 1
fi
# Whoever installs with umask 077 still gives every user the folders, files and programs.
while read -r mode path; do
  case "$path" in
    "$prefix"/bin/*) want=755 ;;
    *) want=644 ;;
  esac
  [ -d "$path" ] && want=755
  [ "$mode" = "$want" ] || { echo "FAIL: ${path#"$prefix"/} has mode $mode, not $want" >&2; exit 1; }
done < <(find "$prefix" -mindepth 1 -printf '%m %p\n')
expect() { # expect TEXT WHAT OUTPUT
  case "$3" in *"$1"*) ;; *) echo "FAIL: $2 lacks \"$1\"" >&2; exit 1 ;; esac
}
expect 'Exec=korvadyne' "the .desktop entry" "$(cat "$prefix/share/applications/korvadyne.desktop")"
expect 'Icon=korvadyne' "the .desktop entry" "$(cat "$prefix/share/applications/korvadyne.desktop")"
expect '--record-link FILE' "korvadyne --help" "$("$prefix/bin/korvadyne" --help)"
expect '--replay FILE' "korvadyne-ecu-sim --help" "$("$prefix/bin/korvadyne-ecu-sim" --help)"
expect 'IN.KVL' "korvadyne-log2csv --help" "$("$prefix/bin/korvadyne-log2csv" --help)"

# Started from a folder that holds none of its files, as a desktop menu would.
cd "$prefix"
QT_QPA_PLATFORM=offscreen "$prefix/bin/korvadyne" >/dev/null 2>&1 &
console_pid=$!
sleep 3
if ! kill -0 "$console_pid" 2>/dev/null; then
  wait "$console_pid" && status=0 || status=$?
  echo "FAIL: the installed console ended (status $status) instead of showing its window" >&2
  exit 1
fi
kill "$console_pid"; wait "$console_pid" 2>/dev/null || true
console_pid=""
echo "offscreen: the installed console is up"

if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  shown="$(bash "$(dirname "$0")/../support/with_xvfb.sh" 1280x1024x24 bash -c '
    QT_QPA_PLATFORM=xcb "$1" >/dev/null 2>&1 &
    pid=$!
    window="$(timeout 15 xdotool search --sync --onlyvisible --name "^Korvadyne" 2>/dev/null | head -n 1)"
    if [ -n "$window" ]; then
      # The icon is built into the program: the window carries it wherever it is installed.
      icon="$(xprop -id "$window" _NET_WM_ICON 2>/dev/null)"
      icon="${icon%%$'"'"'\n'"'"'*}"
      echo "$(xdotool getwindowname "$window")|${icon%% = *}"
    fi
    kill "$pid"; wait "$pid" 2>/dev/null
    true' _ "$prefix/bin/korvadyne")"
  if [ -z "$shown" ]; then
    echo "FAIL: no window of the installed console appeared under Xvfb" >&2
    exit 1
  fi
  if [ "${shown#*|}" != "_NET_WM_ICON(CARDINAL)" ]; then
    echo "FAIL: the installed console's window \"${shown%%|*}\" carries no icon (${shown#*|})" >&2
    exit 1
  fi
  echo "Xvfb: the installed console shows its window \"${shown%%|*}\" with its icon"
else
  echo "Xvfb: Xvfb or xdotool missing; the window was checked offscreen only"
fi
