#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The drive recorder from outside: the real console against the simulator under Xvfb connects
# (F1), opens the logger (Alt+L) and starts it (Shift), and is killed with SIGKILL at a random
# moment; started again, it offers the drive back (a box, answered Yes) and opens the logger.
# The log it opens is the one korvadyne-log2csv --logger rebuilds from the recording (the same
# rebuild): it holds one record for every logger record the recording marks, numbered 1 to N
# without a gap, and the recording marks at least one. How many records the logger had shown is
# not guessed from the wall clock: a busy machine delays the logger's ticks, not the clock.
# At most a second is lost: the kill's moment on the recording's time scale is the console's
# greeting in the recording (its first byte sent) plus the wall-clock time from the simulator's
# report of that greeting (its output lines are stamped as they come) to the kill; the last
# record the recording marks lies no more than 1 s and one logger period (175 ms) before it.
#
# Usage: drive_recovery_test.sh BUILD_DIR [KILLS [time-bound|no-time-bound]]
#   (KILLS default 5, each takes some 8 s; no-time-bound leaves out the one-second check, for
#   builds whose ticks run late by design, such as the sanitizer build)
# Needs Xvfb and xdotool (scripts/setup installs them).
set -euo pipefail

if [ "${1:-}" = "--inside-display" ]; then
  BUILD=$2
  KILLS=$3
  WORK=$4
  TIME_BOUND=$5
  CONSOLE=$BUILD/src/app/korvadyne
  LOG2CSV=$BUILD/src/logging/korvadyne-log2csv
  export XDG_STATE_HOME=$WORK/state XDG_CONFIG_HOME=$WORK/config
  export QT_QPA_PLATFORM=xcb # on the Xvfb display, whatever the tests around it use
  DRIVES=$XDG_STATE_HOME/korvadyne/drives
  fail() { echo "drive recovery: $*" >&2; exit 1; }
  PID=
  stop_console() { [ -n "$PID" ] && kill -9 "$PID" 2>/dev/null; wait "$PID" 2>/dev/null || true; PID=; }
  trap stop_console EXIT
  start_console() {
    "$CONSOLE" >>"$WORK/console.log" 2>&1 &
    PID=$!
    WINDOW=$(wait_for_window '^Korvadyne Darovuradu Systems$' 60)
    [ -n "$WINDOW" ] || fail "the console window did not appear"
  }
  DEVICE=$(readlink -f "$WORK/com1")
  link_open() { ls -l "/proc/$PID/fd" 2>/dev/null | grep -q -- "-> $DEVICE\$"; }
  # The first visible window of the console named like $1 (a regular expression, case
  # ignored), waited for up to $2 seconds (a window closing while xdotool walks the tree makes
  # one search fail; the next one looks again).
  wait_for_window() {
    local deadline found
    deadline=$(($(date +%s) + $2))
    while [ "$(date +%s)" -lt "$deadline" ]; do
      found=$(xdotool search --all --onlyvisible --pid "$PID" --name "$1" 2>/dev/null | head -n 1 || true)
      [ -n "$found" ] && { echo "$found"; return 0; }
      sleep 0.1
    done
  }

  for round in $(seq 1 "$KILLS"); do
    SIM_LINES=$(wc -l <"$WORK/sim.log")
    start_console
    for _ in $(seq 1 20); do
      link_open && break
      xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
      xdotool key F1
      sleep 0.3
    done
    link_open || fail "round $round: F1 did not open the link"
    sleep 0.5 # the first frames
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
    xdotool key alt+l
    LOGGER=$(wait_for_window '^Korvadyne LOGGER$' 60)
    [ -n "$LOGGER" ] || fail "round $round: the logger did not open"
    xdotool windowfocus --sync "$LOGGER" 2>/dev/null || true
    xdotool key shift
    # The kill comes at a random moment after the recording on disk first holds a logger
    # record: before that the logger has shown nothing to lose (a busy machine may take a while
    # to write its first record), and the drive is rightly not offered back.
    RECORDING=$(ls "$DRIVES"/*.kvlink | sort | tail -n 1)
    deadline=$(($(date +%s) + 60))
    until grep -q ' mark log-record ' "$RECORDING"; do
      [ "$(date +%s)" -lt "$deadline" ] || fail "round $round: no logger record reached the recording"
      sleep 0.1
    done
    sleep "$(awk -v seed="$RANDOM" 'BEGIN { srand(seed); printf "%.2f", 3 * rand() }')"
    KILLED=$(date +%s.%N)
    kill -9 "$PID"
    wait "$PID" 2>/dev/null || true
    PID=
    RECORDING=$(ls "$DRIVES"/*.kvlink | sort | tail -n 1)
    # The greeting of this round as the simulator reported it, and in the recording.
    GREETED=$(tail -n +"$((SIM_LINES + 1))" "$WORK/sim.log" | awk '/ greeted after / { print $1; exit }')
    [ -n "$GREETED" ] || fail "round $round: the simulator reported no greeting"
    FIRST_SENT=$(awk '$2 == "tx" { print $1; exit }' "$RECORDING")
    [ -n "$FIRST_SENT" ] || fail "round $round: the recording holds no byte sent"
    LAST_MARK=$(awk '$1 == "#" && $3 == "mark" && $4 == "log-record" { ms = $2 } END { print ms }' "$RECORDING")

    # Started again: the drive is offered back and Yes opens the logger.
    start_console
    BOX=$(wait_for_window '^KORVADYNE$' 60)
    [ -n "$BOX" ] || fail "round $round: no recovery was offered for $RECORDING"
    xdotool windowfocus --sync "$BOX" 2>/dev/null || true
    xdotool key alt+y
    [ -n "$(wait_for_window '^Korvadyne LOGGER$' 60)" ] || fail "round $round: the recovered log did not open"
    stop_console
    grep -q "^# 0 mark recovered$" "$RECORDING" || { tail -c 300 "$RECORDING" >&2; ls -l "$DRIVES" >&2; fail "round $round: the answer was not marked"; }

    "$LOG2CSV" --logger "$RECORDING" "$WORK/recovered.csv" 2>/dev/null
    MARKS=$(grep -c ' mark log-record ' "$RECORDING" || true)
    awk -F, -v marks="$MARKS" -v round="$round" -v greeted="$GREETED" -v killed="$KILLED" \
        -v first_sent="$FIRST_SENT" -v last_mark="${LAST_MARK:-0}" -v bound="$TIME_BOUND" '
      NR > 1 { n++; if ($1 != n) { printf "round %d: record %d is numbered %s\n", round, n, $1; bad = 1 } }
      END {
        kill_ms = first_sent + (killed - greeted) * 1000;
        printf "round %d: %d records recovered, %d marked; killed at %d ms of the recording, " \
               "the last record marked at %d ms (%d ms before)\n",
               round, n, marks, kill_ms, last_mark, kill_ms - last_mark;
        if (marks < 1) { print "  the recording marks no logger record"; bad = 1 }
        if (n != marks) { print "  the recovered log does not hold every marked record"; bad = 1 }
        if (bound == "time-bound" && last_mark < kill_ms - 1000 - 175) { print "  more than a second before the kill is lost"; bad = 1 }
        exit bad
      }' "$WORK/recovered.csv" || fail "round $round failed"
  done
  exit 0
fi

BUILD=$(realpath "${1:?usage: drive_recovery_test.sh BUILD_DIR [KILLS]}")
KILLS=${2:-5}
TIME_BOUND=${3:-time-bound}
case "$TIME_BOUND" in time-bound | no-time-bound) ;; *) echo "drive recovery: $TIME_BOUND?" >&2; exit 2 ;; esac
WORK=$(mktemp -d)
SIM_PID=
cleanup() {
  [ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null; wait "$SIM_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
# Each line the simulator writes is stamped with the wall-clock time it came.
: >"$WORK/sim.log"
"$BUILD/sim/korvadyne-ecu-sim" --link "$WORK/com1" \
  > >(while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done >>"$WORK/sim.log") 2>&1 &
SIM_PID=$!
for _ in $(seq 1 50); do [ -e "$WORK/com1" ] && break; sleep 0.1; done
[ -e "$WORK/com1" ] || { echo "drive recovery: the simulator made no link" >&2; exit 1; }
KORVADYNE_COM1="$WORK/com1" bash "$(dirname "$0")/../support/with_xvfb.sh" 1280x1024x24 \
  bash "$0" --inside-display "$BUILD" "$KILLS" "$WORK" "$TIME_BOUND" || { cat "$WORK/console.log" >&2; exit 1; }
