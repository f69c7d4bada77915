#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Proves the Debian package on a fresh Debian 12: a minimal bookworm root made with mmdebstrap,
# the package installed there with apt and nothing else (no Recommends), and the installed
# programs run there as an ordinary user:
#   1. korvadyne-log2csv turns a sample data log into CSV; korvadyne with no display at all
#      exits 2 on a wrong argument and answers --help, --version and --list-ports;
#   2. korvadyne shows its main window with the program's icon, connects to korvadyne-ecu-sim
#      on a pseudo-terminal (COM port# 1, F1) and opens the 3D chart, which must be drawn
#      (OpenGL); Help > Help without xdg-utils shows a box naming the help file; File > Save
#      Map saves "map2" as map2.KVM, and Open Map lists it and opens it;
#   3. with pulseaudio added, one of the sound servers the package recommends, Help > About
#      shows its window and plays the drive-by sound: a stream of korvadyne's shows on the
#      sound server.
#
#   prove-in-fresh-debian.sh PACKAGE.deb    the proof; exit 0 proved, 1 failed, 77 when this
#                                           machine cannot run it (see --check)
#   prove-in-fresh-debian.sh --check        exit 0 when it can run here, else 77 and why
#
# Needs root (mounts and chroot in mount and PID namespaces of its own, so that nothing stays
# mounted or running afterwards), mmdebstrap, and on this machine Xvfb, xdotool, xwininfo and
# ImageMagick. The X server runs outside the root so that none of its libraries stand in for
# one the package fails to bring.
#
# The root is cached in $KV_PROOF_CACHE (default /var/cache/korvadyne-proof): made once a week
# (bookworm-YEAR-Wnn.tar, with apt's package lists), unpacked afresh into memory for every run;
# the packages apt fetches are kept in archives/ there, so a run in the same week needs no
# network. Screenshots and logs of the last run are left in $KV_PROOF_CACHE/last/.
set -euo pipefail

CACHE="${KV_PROOF_CACHE:-/var/cache/korvadyne-proof}"
MIRROR="${KV_PROOF_MIRROR:-http://deb.debian.org/debian}"
SECURITY_MIRROR="${KV_PROOF_SECURITY_MIRROR:-http://deb.debian.org/debian-security}"
TUNER_UID=1000
MAIN_WINDOW='^Korvadyne Darovuradu Systems$'
CHART_WINDOW='^Korvadyne 3D Chart$'
ABOUT_WINDOW='^KORVADYNE$'

# Time since the proof started, the same in this shell and in the one inside the namespaces.
export KV_PROOF_T0="${KV_PROOF_T0:-$(date +%s%N)}"
elapsed() {
  local ms=$((($(date +%s%N) - KV_PROOF_T0) / 1000000))
  printf '%d.%d' $((ms / 1000)) $((ms % 1000 / 100))
}
say() { printf '[%6ss] %s\n' "$(elapsed)" "$*"; }
cannot() { echo "cannot prove the package here: $*" >&2; exit 77; }

check_usable() {
  [ "$(id -u)" -eq 0 ] || cannot "needs root (mounts and chroot)"
  local tool
  for tool in mmdebstrap unshare chroot Xvfb xdotool xwininfo xprop import convert; do
    command -v "$tool" >/dev/null || cannot "$tool is missing"
  done
  unshare --mount --pid --fork --propagation private true 2>/dev/null ||
    cannot "no mount and PID namespaces (unshare failed)"
}

# ---------------------------------------------------------------------------------------------
# Inside the namespaces: the root unpacked from TARBALL into memory at ROOT, PACKAGE
# installed in it and the programs tried; logs and screenshots go to OUT.
# ---------------------------------------------------------------------------------------------
inside() { # inside TARBALL ROOT PACKAGE OUT
  local tarball="$1" root="$2" package="$3" out="$4"
  mount -t tmpfs -o mode=0755 proof-root "$root"
  tar --numeric-owner -xpf "$tarball" -C "$root"
  cp "$package" "$root/tmp/package.deb"
  say "a fresh copy of the root is unpacked"
  mount -t proc proc "$root/proc"
  mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"
  mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
  mount --bind "$CACHE/archives" "$root/var/cache/apt/archives"
  mkdir -p "$root/tmp/.X11-unix"
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  install -d -o $TUNER_UID -g $TUNER_UID -m 0700 "$root/run/user/$TUNER_UID"

  as_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
      DEBIAN_FRONTEND=noninteractive "$@"
  }
  as_tuner() {
    chroot --userspec=$TUNER_UID:$TUNER_UID "$root" /usr/bin/env -i PATH=/usr/bin:/bin \
      HOME=/home/tuner XDG_RUNTIME_DIR=/run/user/$TUNER_UID DISPLAY="${DISPLAY:-}" "$@"
  }
  apt_install() { # apt_install LOG PACKAGE...; with fresh package lists when the cached ones are stale
    local log="$1" options=(-y -q --no-install-recommends -o APT::Keep-Downloaded-Packages=true)
    shift
    as_root apt-get install "${options[@]}" "$@" >"$log" 2>&1 ||
      { as_root apt-get update -q >>"$log" 2>&1 &&
        as_root apt-get install "${options[@]}" "$@" >>"$log" 2>&1; } ||
      { tail -n 30 "$log" >&2; return 1; }
  }
  installed_count() { as_root dpkg-query -W -f '${Package}\n' | wc -l; }

  # What runs here is ended before the namespaces go: Xvfb then removes its lock and socket
  # from this machine's /tmp.
  local running=()
  stop_running() {
    local pid
    for pid in "${running[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${running[@]}"; do wait "$pid" 2>/dev/null || true; done
  }
  trap stop_running EXIT
  fail() {
    echo "FAIL: $*" >&2
    [ -z "${DISPLAY:-}" ] || import -window root "$out/failure.png" 2>/dev/null || true
    local log
    for log in "$out"/console*.log; do
      [ -s "$log" ] && { echo "$(basename "$log"):" >&2; sed 's/^/  /' "$log" >&2; }
    done
    exit 1
  }

  local before deb="$root/tmp/package.deb"
  before="$(installed_count)"
  say "installing $(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version) with apt, without its Recommends"
  say "  Depends: $(dpkg-deb -f "$deb" Depends)"
  say "  Recommends: $(dpkg-deb -f "$deb" Recommends)"
  apt_install "$out/apt-package.log" /tmp/package.deb || fail "apt could not install the package"
  say "installed: the package and $(($(installed_count) - before - 1)) packages it depends on"
  as_root apt-get autoclean -q >/dev/null 2>&1 || true # drops superseded packages from the cache

  # 1. A data log of two records as CSV.
  printf '\r\n\tKorvadyne DATA Logger\t02:05:09 pm   Tuesday, June 16, 2009\r\n\r\n%s%s\r\n' \
    $'# 1\t2500\t 08psi\t 35%\t18\xb0\t2.38mS\t 85\xb0c\t 32\xb0c\t13.75v\t14.7\t.\t.\t.\t.\t\'\r\n' \
    $'# 2\t3100\t 10psi\t 52%\t22\xb0\t3.05mS\t 86\xb0c\t 33\xb0c\t13.80v\t12.9\t.\t.\t.\t.\t\'\r\n' \
    >"$root/home/tuner/sample.KVL"
  chown $TUNER_UID:$TUNER_UID "$root/home/tuner/sample.KVL"
  as_tuner korvadyne-log2csv /home/tuner/sample.KVL /home/tuner/sample.csv ||
    fail "korvadyne-log2csv failed on the sample log"
  local csv
  csv="$(cat "$root/home/tuner/sample.csv")"
  [ "$(wc -l <<<"$csv")" -eq 3 ] && grep -q '^1,2500,' <<<"$csv" && grep -q '^2,3100,' <<<"$csv" ||
    fail "korvadyne-log2csv wrote something other than a header and the two records: $csv"
  say "korvadyne-log2csv: the sample log as CSV:"
  sed 's/^/           /' <<<"$csv"

  # The command line is read before Qt needs a display.
  local status=0 said
  said="$(as_tuner env -u DISPLAY korvadyne --bogus 2>&1)" || status=$?
  [ "$status" -eq 2 ] && grep -q 'unknown argument "--bogus"' <<<"$said" ||
    fail "korvadyne --bogus without a display exited $status: $said"
  for option in --help --version --list-ports; do
    as_tuner env -u DISPLAY korvadyne "$option" >"$out/args$option.log" 2>&1 ||
      fail "korvadyne $option failed without a display"
  done
  grep -q 'GPL-3.0-or-later' "$out/args--version.log" || fail "korvadyne --version names no licence"
  say "korvadyne without a display: --bogus exits 2 (\"$said\"); --help, --version and --list-ports work:"
  sed 's/^/           /' "$out/args--list-ports.log"

  # 2. The console against the simulator, on an X server of this machine's.
  : >"$out/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
  running+=($!)
  for _ in $(seq 1 100); do [ -s "$out/display" ] && break; sleep 0.1; done
  [ -s "$out/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$out/display")"

  as_tuner korvadyne-ecu-sim --link /tmp/com1 >"$out/simulator.log" 2>&1 &
  running+=($!)
  for _ in $(seq 1 50); do [ -L "$root/tmp/com1" ] && break; sleep 0.1; done
  [ -L "$root/tmp/com1" ] || fail "korvadyne-ecu-sim made no link: $(cat "$out/simulator.log")"
  say "$(head -n 1 "$out/simulator.log")"

  local console window chart colours stream t0
  main_window() {
    timeout 30 xdotool search --sync --onlyvisible --name "$MAIN_WINDOW" 2>/dev/null | head -n 1 || true
  }
  t0="$(elapsed)"
  as_tuner env KORVADYNE_COM1=/tmp/com1 korvadyne >"$out/console.log" 2>&1 &
  console=$!
  window="$(main_window)"
  [ -n "$window" ] || fail "no main window of korvadyne appeared within 30 s"
  say "korvadyne: main window up (started at ${t0} s): $(xwininfo -id "$window" |
       sed -nE 's/^xwininfo: Window id: [^ ]+ //p; s/^ +Map State: +//p; s/^ +-geometry +//p' | paste -sd' ')"
  # The icon task bars show: from the program itself, so the window carries it.
  local icon
  icon="$(xprop -id "$window" _NET_WM_ICON 2>&1 || true)"
  grep -q '^_NET_WM_ICON(CARDINAL) = ' <<<"$icon" || fail "the main window has no icon: ${icon:0:200}"
  say "korvadyne: the main window carries the program's icon (_NET_WM_ICON in $(grep -c 'Icon (' <<<"$icon") sizes)"

  xdotool windowfocus --sync "$window" key F1 # COM port# 1
  sleep 3
  t0="$(elapsed)"
  xdotool windowfocus --sync "$window" key alt+3 # " &3D Chart"
  chart="$(timeout 30 xdotool search --sync --onlyvisible --name "$CHART_WINDOW" 2>/dev/null | head -n 1 || true)"
  [ -n "$chart" ] || fail "the 3D chart did not open within 30 s of asking"
  sleep 3 # its first frames
  import -window "$chart" "$out/chart.png"
  # The chart's view, left of its buttons: drawn by OpenGL it holds the surface's colours and
  # the axes' labels; a view OpenGL failed to draw is one flat colour.
  colours="$(convert "$out/chart.png" -gravity West -crop 70%x85%+0+0 +repage -format %k info:)"
  [ "$colours" -ge 50 ] || fail "the 3D chart's view is not drawn ($colours colours; see $out/chart.png)"
  say "korvadyne: connected, 3D chart asked for at ${t0} s is open with the simulator's map, its view drawn in $colours colours (chart.png)"
  import -window root "$out/screen.png"
  kill -KILL "$console"
  wait "$console" 2>/dev/null || true

  # A map saved as "map2" is found again: Save Map adds .KVM, and Open Map, which lists *.KVM
  # and starts in the folder Save Map used, shows it (its first and only file is opened).
  local dialog
  as_tuner korvadyne >"$out/console-maps.log" 2>&1 &
  console=$!
  window="$(main_window)"
  [ -n "$window" ] || fail "no main window of korvadyne appeared within 30 s (maps)"
  # Help > Help without xdg-utils (a Recommends, not installed here): a box says that no viewer
  # could be started and where the help file is.
  xdotool windowfocus --sync "$window" key alt+h sleep 0.5 key Down Return # Help > Help
  dialog="$(timeout 15 xdotool search --sync --onlyvisible --name "$ABOUT_WINDOW" 2>/dev/null | head -n 1 || true)"
  [ -n "$dialog" ] || fail "Help > Help without a help viewer showed no box"
  import -window root "$out/help-box.png"
  xdotool windowfocus --sync "$dialog" key Return
  say "korvadyne: Help > Help without xdg-utils shows a box naming the help file (help-box.png)"
  xdotool mousemove --window "$window" 15 10 click 1 sleep 0.5 key Down Return # File > Save Map
  local maps documents=/home/tuner/Documents/Korvadyne
  maps="$(timeout 15 xdotool search --sync --onlyvisible --name '^View Maps$' 2>/dev/null | head -n 1 || true)"
  [ -n "$maps" ] || fail "File > Save Map opened no map window"
  xdotool windowfocus --sync "$maps" key alt+s # "&Save Map"
  dialog="$(timeout 15 xdotool search --sync --onlyvisible --name '^Save Map$' 2>/dev/null | head -n 1 || true)"
  [ -n "$dialog" ] || fail "the Save Map dialog did not open"
  xdotool windowfocus --sync "$dialog" type --delay 50 map2
  xdotool key Return
  for _ in $(seq 1 50); do [ -f "$root$documents/map2.KVM" ] && break; sleep 0.1; done
  [ -f "$root$documents/map2.KVM" ] ||
    fail "Save Map \"map2\" wrote no $documents/map2.KVM: $(ls -la "$root$documents" 2>&1)"
  # "&Clear Map" first: the caption then names no file until Open Map opens one.
  xdotool windowfocus --sync "$maps" key alt+c
  timeout 15 xdotool search --sync --onlyvisible --name '^Korvadyne Maps$' >/dev/null 2>&1 ||
    fail "Clear Map did not clear the map window's caption"
  xdotool windowfocus --sync "$maps" key alt+o # "&Open Map"
  dialog="$(timeout 15 xdotool search --sync --onlyvisible --name '^Open Map$' 2>/dev/null | head -n 1 || true)"
  [ -n "$dialog" ] || fail "the Open Map dialog did not open"
  sleep 1 # the folder listed
  import -window root "$out/open-map.png"
  # From the file name to the list of files: its first file, selected, opened.
  xdotool windowfocus --sync "$dialog" key shift+Tab Down space Return
  timeout 15 xdotool search --sync --onlyvisible --name '^Korvadyne Maps  - .*/map2\.KVM$' >/dev/null 2>&1 ||
    fail "Open Map did not list map2.KVM in $documents (see open-map.png)"
  say "korvadyne: Save Map \"map2\" wrote $documents/map2.KVM; Open Map started there, listed it and opened it (open-map.png)"
  kill -KILL "$console"
  wait "$console" 2>/dev/null || true

  # 3. The About sound, with a sound server the package recommends.
  dpkg-deb -f "$deb" Recommends | grep -qw pulseaudio ||
    fail "the package does not recommend pulseaudio, the sound server the console is proved with"
  say "installing pulseaudio, one of the sound servers the package recommends"
  before="$(installed_count)"
  apt_install "$out/apt-pulseaudio.log" pulseaudio pulseaudio-utils || fail "apt could not install pulseaudio"
  say "installed: pulseaudio and $(($(installed_count) - before - 1)) more packages"
  as_tuner pulseaudio --daemonize=no --exit-idle-time=-1 -n --log-target=stderr \
    --load="module-null-sink sink_name=proof" --load=module-native-protocol-unix \
    >"$out/pulseaudio.log" 2>&1 &
  running+=($!)
  for _ in $(seq 1 50); do as_tuner pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  as_tuner pactl info >/dev/null 2>&1 || fail "pulseaudio did not start: $(tail -n 5 "$out/pulseaudio.log")"
  as_tuner env KORVADYNE_COM1=/tmp/com1 korvadyne >"$out/console-sound.log" 2>&1 &
  running=("$!" "${running[@]}")
  window="$(main_window)"
  [ -n "$window" ] || fail "no main window of korvadyne appeared within 30 s (with the sound server)"
  t0="$(elapsed)"
  xdotool windowfocus --sync "$window" key alt+h sleep 0.5 key Up Return # Help > About
  stream=""
  for _ in $(seq 1 100); do
    stream="$(as_tuner pactl list sink-inputs 2>/dev/null | grep -m1 'application.process.binary = "korvadyne"' || true)"
    [ -n "$stream" ] && break
    sleep 0.1
  done
  [ -n "$stream" ] || fail "no sound stream of korvadyne's on the sound server within 10 s of Help > About"
  timeout 10 xdotool search --sync --onlyvisible --name "$ABOUT_WINDOW" >/dev/null 2>&1 ||
    fail "the About window did not show"
  import -window root "$out/about.png"
  say "korvadyne: Help > About (at ${t0} s) shows its window and plays the drive-by sound: at $(elapsed) s the sound server has a stream with ${stream//[[:space:]]/ }"
  local log
  for log in "$out"/console*.log; do
    echo "$(basename "$log"): $([ -s "$log" ] && echo || echo "(nothing)")"
    sed 's/^/  /' "$log"
  done
}

# ---------------------------------------------------------------------------------------------
# Outside: the cached root and the namespaces.
# ---------------------------------------------------------------------------------------------
make_root() { # make_root TARBALL
  local log="$CACHE/mmdebstrap.log"
  say "making a minimal Debian 12 root with mmdebstrap (cached as $(basename "$1"))"
  if ! mmdebstrap --mode=root --variant=apt --format=tar --skip=cleanup/apt/lists \
         --customize-hook="chroot \"\$1\" useradd --create-home --uid $TUNER_UID --user-group tuner" \
         bookworm "$1.part" \
         "deb $MIRROR bookworm main" "deb $MIRROR bookworm-updates main" \
         "deb $SECURITY_MIRROR bookworm-security main" >"$log" 2>&1; then
    rm -f "$1.part"
    tail -n 15 "$log" >&2
    cannot "mmdebstrap could not make the root (log: $log)"
  fi
  mv "$1.part" "$1"
  find "$CACHE" -maxdepth 1 -name 'bookworm-*.tar' ! -name "$(basename "$1")" -delete
  say "the root is made: $(du -h "$1" | cut -f1)"
}

main() {
  case "${1:-}" in
    --check)
      check_usable
      echo "usable: root, mmdebstrap, namespaces, Xvfb, xdotool, xwininfo, ImageMagick"
      return 0 ;;
    --inside)
      shift
      inside "$@"
      return 0 ;;
  esac
  [ $# -eq 1 ] && [ -f "$1" ] || { echo "usage: $0 PACKAGE.deb | --check" >&2; exit 2; }
  local package
  package="$(realpath "$1")"
  check_usable

  mkdir -p "$CACHE/archives/partial" "$CACHE/last"
  local tarball
  tarball="$CACHE/bookworm-$(date +%G-W%V).tar"
  if [ -f "$tarball" ]; then
    say "reusing the Debian 12 root $(basename "$tarball")"
  else
    make_root "$tarball"
  fi
  rm -f "$CACHE"/last/*
  local root
  root="$(mktemp -d "$CACHE/root.XXXXXX")" # where the root's memory is mounted
  local status=0
  unshare --mount --pid --fork --propagation private -- \
    bash "$0" --inside "$tarball" "$root" "$package" "$CACHE/last" || status=$?
  rmdir "$root"
  [ "$status" -eq 0 ] || exit "$status"
  say "the package is proved on a fresh Debian 12"
}

main "$@"
