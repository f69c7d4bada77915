#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real console against the ECU simulator at the full link rate (1920 characters a
# second) under Xvfb, once for each chunk interval of the simulator (the line handing characters
# on every 4 ms, as a native UART with a FIFO interrupts, and every 16 ms, as a USB serial
# adapter does), connects with F1 as a user would, and after the link is up measures for
# SECONDS wall seconds:
#   - the console's CPU seconds per wall second (utime + stime from /proc/PID/stat), also split
#     into user time (its own work) and system time (mostly the poll and read calls of its
#     wakeups, whose cost on a virtual machine varies a lot from run to run),
#   - its wakeups per second, and
#   - its peak resident memory over its whole life (VmHWM from /proc/PID/status).
# Only the console's own CPU time is read, but a busy shared machine makes the same work cost
# more, so the machine's load during the measurement is printed beside it.
#
# Usage: bench/live/measure_console.sh [BUILD_DIR] [SECONDS]
#   BUILD_DIR  holds sim/korvadyne-ecu-sim and src/app/korvadyne (default: build)
#   SECONDS    measuring time (default: 60)
# Environment: CHUNK_MS="4 16" the simulator's chunk intervals to measure at, in ms (default
# both); VIEWS="main grids gauges" the windows to have in front, one run each (default all:
# the main window, the main window showing the table grids, the gauges window); SHOT_DIR=DIR
# also saves two screenshots of the running console there, taken SHOT_GAP seconds apart
# (default 2) when the measurement ends; PROFILE_DIR=DIR records the console's call stacks
# with perf meanwhile (perf report -i DIR/console-VIEW-*.data).
set -euo pipefail

if [ "${1:-}" = "--inside-display" ]; then
  # Second stage, on the Xvfb display: start the console, connect, measure.
  CONSOLE=$2
  SECONDS_TO_RUN=$3
  LINK=$4
  WORK=$5
  VIEW=$6

  "$CONSOLE" >"$WORK/console.log" 2>&1 &
  PID=$!
  stop_console() {
    if kill -0 "$PID" 2>/dev/null; then
      kill "$PID"
      wait "$PID" 2>/dev/null || true
    fi
  }
  trap stop_console EXIT

  WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --name 'Korvadyne' | head -n 1)
  [ -n "$WINDOW" ] || { echo "measure: the console window did not appear" >&2; exit 1; }

  DEVICE=$(readlink -f "$LINK")
  link_open() { ls -l "/proc/$PID/fd" 2>/dev/null | grep -q -- "-> $DEVICE\$"; }
  for _ in $(seq 1 20); do
    link_open && break
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
    xdotool key F1
    sleep 0.5
  done
  link_open || { echo "measure: F1 did not open $DEVICE" >&2; exit 1; }
  sleep 2 # the greeting and the first frames

  # The window in front while measuring: the main window as it connected, the main window
  # showing the two table grids (key T reads the main map into them), or the gauges window
  # (menu "&DATA Gauges", Alt+D), which hides the main window while it is open.
  case "$VIEW" in
    main) ;;
    grids)
      xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
      xdotool key t
      sleep 3 # the map dump and the first grid updates
      ;;
    gauges)
      xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
      xdotool key alt+d
      timeout 10 xdotool search --sync --onlyvisible --name 'Korvadyne Data Gauges' >/dev/null ||
        { echo "measure: the gauges window did not open" >&2; exit 1; }
      sleep 2
      ;;
    *) echo "measure: unknown view $VIEW (main, grids or gauges)" >&2; exit 1 ;;
  esac

  cpu_ticks() {
    # Fields after the ")" that closes the command name: utime is the 12th, stime the 13th.
    sed -e 's/^.*) //' "/proc/$PID/stat" | awk '{ print $12, $13 }'
  }
  machine_ticks() {
    # busy and steal ticks of all CPUs: user nice system irq softirq, and steal.
    awk '/^cpu / { print $2 + $3 + $4 + $7 + $8, $9, $2 + $3 + $4 + $5 + $6 + $7 + $8 + $9 }' /proc/stat
  }
  run_ns() {
    # The scheduler's own count of the time on a CPU, in ns, of all the console's threads: exact,
    # where utime and stime are sampled at each clock tick and scatter widely for a program
    # that runs a few per cent of the time.
    cat /proc/"$PID"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f", sum }'
  }
  HZ=$(getconf CLK_TCK)
  LOAD0=$(cut -d' ' -f1 /proc/loadavg)
  read -r BUSY0 STEAL0 ALL0 < <(machine_ticks)
  switches() { awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$PID/status"; }
  W0=$(switches)
  T0=$(date +%s.%N)
  read -r U0 S0 < <(cpu_ticks)
  R0=$(run_ns)
  if [ -n "${PROFILE_DIR:-}" ]; then
    # Sampling the console's call stacks costs it little, but the figures of a profiled run are
    # not the plain ones: compare runs without PROFILE_DIR.
    mkdir -p "$PROFILE_DIR"
    perf record -q --call-graph dwarf,16384 -F 1999 -p "$PID" -o "$PROFILE_DIR/console-$VIEW-$(basename "$WORK").data" \
      -- sleep "$SECONDS_TO_RUN" 2>/dev/null
  else
    sleep "$SECONDS_TO_RUN"
  fi
  read -r U1 S1 < <(cpu_ticks)
  R1=$(run_ns)
  T1=$(date +%s.%N)
  W1=$(switches)
  read -r BUSY1 STEAL1 ALL1 < <(machine_ticks)
  LOAD1=$(cut -d' ' -f1 /proc/loadavg)
  HWM_KB=$(awk '/^VmHWM:/ { print $2 }' "/proc/$PID/status")
  link_open || { echo "measure: the link closed during the measurement" >&2; exit 1; }

  if [ -n "${SHOT_DIR:-}" ]; then
    mkdir -p "$SHOT_DIR"
    import -window root "$SHOT_DIR/console-$VIEW-1.png"
    sleep "${SHOT_GAP:-2}"
    import -window root "$SHOT_DIR/console-$VIEW-2.png"
  fi

  awk -v u0="$U0" -v u1="$U1" -v s0="$S0" -v s1="$S1" -v t0="$T0" -v t1="$T1" -v hz="$HZ" -v hwm="$HWM_KB" \
      -v b0="$BUSY0" -v b1="$BUSY1" -v st0="$STEAL0" -v st1="$STEAL1" -v a0="$ALL0" -v a1="$ALL1" \
      -v l0="$LOAD0" -v l1="$LOAD1" -v r0="$R0" -v r1="$R1" -v cpus="$(nproc)" -v w0="$W0" -v w1="$W1" 'BEGIN {
    user = (u1 - u0) / hz; sys = (s1 - s0) / hz; cpu = user + sys; wall = t1 - t0;
    printf "wall_seconds=%.1f\n", wall;
    printf "console_cpu_seconds=%.2f (user %.2f, system %.2f)\n", cpu, user, sys;
    run = (r1 - r0) / 1e9;
    printf "console_run_seconds=%.3f (the scheduler\047s exact count, all threads)\n", run;
    printf "cpu_seconds_per_wall_second=%.4f (%.2f %% of one core; target below 2 %%)\n", run / wall, 100 * run / wall;
    printf "  by clock ticks: %.2f %% of one core\n", 100 * cpu / wall;
    # System time is mostly the poll and read calls of the wakeups; on a virtual machine their
    # cost varies from run to run, while user time is the console\047s own work.
    printf "  user %.2f %% and system %.2f %% of one core\n", 100 * user / wall, 100 * sys / wall;
    printf "console_wakeups_per_second=%.0f (voluntary context switches of its main thread)\n", (w1 - w0) / wall;
    printf "peak_memory_VmHWM=%d kB (%.1f MB; target below 80 MB)\n", hwm, hwm / 1024;
    # How busy the shared machine was meanwhile: a busy machine makes the same work cost
    # more CPU time (shared caches and cores, time stolen by the hypervisor).
    all = a1 - a0;
    if (all > 0) {
      printf "machine: load average %s -> %s on %d CPUs, %.0f %% busy, %.1f %% stolen\n", l0, l1, cpus, 100 * (b1 - b0) / all, 100 * (st1 - st0) / all;
    }
  }'
  exit 0
fi

BUILD=${1:-build}
SECONDS_TO_RUN=${2:-60}
SIM=$BUILD/sim/korvadyne-ecu-sim
CONSOLE=$BUILD/src/app/korvadyne
for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "measure: $tool is missing (scripts/setup)" >&2; exit 1; }
done
for program in "$SIM" "$CONSOLE"; do
  [ -x "$program" ] || { echo "measure: $program is not built" >&2; exit 1; }
done

measure_at_chunks() {
  local chunk_ms=$1 view=$2
  WORK=$(mktemp -d)
  LINK=$WORK/com1
  "$SIM" --link "$LINK" --chunk-ms "$chunk_ms" >"$WORK/sim.log" 2>&1 &
  SIM_PID=$!
  for _ in $(seq 1 50); do
    [ -e "$LINK" ] && break
    sleep 0.1
  done
  [ -e "$LINK" ] || { echo "measure: the simulator made no link" >&2; return 1; }

  echo "== simulator handing characters on every $chunk_ms ms, $view in front"
  # The console records its drive (on by default) into the measurement's own folder.
  KORVADYNE_COM1="$LINK" XDG_STATE_HOME="$WORK/state" XDG_CONFIG_HOME="$WORK/config" xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash "$0" --inside-display "$(realpath "$CONSOLE")" "$SECONDS_TO_RUN" "$LINK" "$WORK" "$view"
  cleanup
}
cleanup() {
  if [ -n "${SIM_PID:-}" ]; then
    kill "$SIM_PID" 2>/dev/null || true
    wait "$SIM_PID" 2>/dev/null || true
    SIM_PID=
  fi
  [ -n "${WORK:-}" ] && rm -rf "$WORK"
  WORK=
}
trap cleanup EXIT
for view in ${VIEWS:-main grids gauges}; do
  for chunk_ms in ${CHUNK_MS:-4 16}; do
    measure_at_chunks "$chunk_ms" "$view"
  done
done
