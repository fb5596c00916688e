#!/usr/bin/env bash
# What one recording at a station's pace costs, measured two ways in one run.
#
# Two local servers send 16,000 B/s (a 128 kbit/s station), one in 4 packets
# a second and one in 20, each with a new title every TITLE_SECONDS. On each
# stream, all at the same time:
#   - Plovet on the offscreen platform, started from the command line: the
#     window counts as shown (it paints into memory);
#   - Plovet on a virtual X display (Xvfb, with openbox as the window
#     manager): shown, minimised ("-v"), and hidden in the notification area
#     ("-v" with "Minimize to system tray"; the tray is a
#     StatusNotifierWatcher on a private session bus, bench_tray_watcher);
#   - Plovet with per-song files (offscreen);
#   - plovet-record;
#   - streamripper writing one file (-a -A -i), the peer of the rows above,
#     and streamripper writing per-song files (-s), the peer of the per-song
#     row. streamripper is installed if missing: it is the benchmark's peer,
#     not a dependency.
# Besides them, left alone and never recording: Plovet, a program that shows
# one QLabel (bench_bare_label) and a bare main window (bench_bare_window),
# on both platforms where they apply.
#
# Every process is counted two ways, in windows one after the other (after
# SETTLE_SECONDS): first user+system time of the whole process from
# /proc/PID/stat, with the voluntary context switches of its threads from
# /proc (each one is a sleep, so a wake-up), with nothing attached; then with
# perf stat attached to all its threads (task-clock, all context switches);
# then the read calls on its socket to the server, counted by perf.
# The table gives CPU per minute of audio, wake-ups a second, the socket's
# reads a second, peak memory, and the ratios to streamripper; the goals are
# checked on every row.
#
# Usage: bench/run-realtime.sh [BUILD_DIR]
#   SECONDS_TO_RECORD=60  the steady window
#   SETTLE_SECONDS=8      from the start until the window opens
#   PACKET_RATES="4 20"   packets a second, one server each
#   TITLE_SECONDS=20      seconds between title changes
#   PERF=1                also count with perf stat (0: /proc only)
#   BUILD=1               build the programs first (0: take BUILD_DIR as it is)
#   RESULTS=FILE          also keep the raw figures there
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
source "$src/bench/common.sh"
build=${1:-$src/build-release}
seconds=${SECONDS_TO_RECORD:-60}
settle=${SETTLE_SECONDS:-8}
rates=${PACKET_RATES:-4 20}
title_seconds=${TITLE_SECONDS:-20}
use_perf=${PERF:-1}
rate=16000
metaint=16000

install_packages streamripper ffmpeg linux-perf xvfb openbox dbus-daemon x11-utils xdotool
[ "${BUILD:-1}" = 1 ] && build_release "$src" "$build" Plovet plovet-record bench_icy_pacer bench_tray_watcher bench_bare_window \
  bench_bare_label
pacer="$build/bench/bench_icy_pacer"

work=$(mktemp -d)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
started() { pids+=("$1"); }

ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=90" -ac 2 -ar 44100 -b:a 128k \
  -codec:a libmp3lame "$work/audio.mp3"

offscreen_session "$work"
# A session bus of our own with a notification area on it.
dbus-daemon --session --nofork --print-address=1 > "$work/bus.address" 2>/dev/null &
started $!
for _ in $(seq 50); do [ -s "$work/bus.address" ] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus.address")
"$build/bench/bench_tray_watcher" > "$work/watcher.log" 2>&1 &
started $!
for _ in $(seq 50); do grep -q watching "$work/watcher.log" 2>/dev/null && break; sleep 0.1; done

# A virtual X display with a window manager, which minimising needs.
display=
for n in $(seq $((100 + RANDOM % 400)) 600); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 2048x1200x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!; started $xvfb
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
DISPLAY=$display openbox --sm-disable > "$work/openbox.log" 2>&1 &
started $!
for _ in $(seq 100); do
  DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
  sleep 0.1
done
# env execs the program: $! is the program itself.
on_x=(env QT_QPA_PLATFORM=xcb DISPLAY="$display")

# One server for each packet rate.
blocks_per_title=$((title_seconds * rate / metaint))
declare -A port
for r in $rates; do
  port[$r]=$((20000 + RANDOM % 20000))
  "$pacer" "${port[$r]}" "$work/audio.mp3" "$rate" "$r" "$blocks_per_title" > "$work/pacer$r.log" &
  started $!
  for _ in $(seq 50); do grep -q listening "$work/pacer$r.log" 2>/dev/null && break; sleep 0.1; done
done

# The rows, in the order of the table: name, label.
rows=()
declare -A label pid rowport
add_row() { rows+=("$1"); label[$1]=$2; pid[$1]=$3; rowport[$1]=${4:-}; }

# Long enough for the three windows; streamripper is stopped by the script.
recording_seconds=$((settle + 3 * seconds + 30))
minutes=$(awk "BEGIN { print int($recording_seconds / 60) + 1 }")
for r in $rates; do
  url="http://127.0.0.1:${port[$r]}"
  for kind in off x xmin xtray split; do
    perSong=0 toTray=0
    [ "$kind" = split ] && perSong=1
    [ "$kind" = xtray ] && toTray=1
    plovet_folder "$build" "$work/$kind$r" "$(printf 'MakeANewFileForEachSong=%s\r\nMinimizeToSysTray=%s\r\nLocationForOutputFiles=%s\r\n' \
      "$perSong" "$toTray" "$work/$kind$r/songs")"
    mkdir -p "$work/$kind$r/songs"
  done
  "$work/off$r/Plovet" -u "$url/off" -f "$work/off$r/rec.mp3" -m "$minutes" -x >/dev/null 2>&1 &
  add_row "off$r" "Plovet, offscreen, shown" $! "${port[$r]}"
  "${on_x[@]}" "$work/x$r/Plovet" -u "$url/x" -f "$work/x$r/rec.mp3" -m "$minutes" -x >/dev/null 2>&1 &
  add_row "x$r" "Plovet, X, shown" $! "${port[$r]}"
  "${on_x[@]}" "$work/xmin$r/Plovet" -u "$url/xmin" -f "$work/xmin$r/rec.mp3" -m "$minutes" -v -x >/dev/null 2>&1 &
  add_row "xmin$r" "Plovet, X, minimised" $! "${port[$r]}"
  "${on_x[@]}" "$work/xtray$r/Plovet" -u "$url/xtray" -f "$work/xtray$r/rec.mp3" -m "$minutes" -v -x >/dev/null 2>&1 &
  add_row "xtray$r" "Plovet, X, in the tray" $! "${port[$r]}"
  "$work/split$r/Plovet" -u "$url/split" -f "$work/split$r/rec.mp3" -m "$minutes" -x >/dev/null 2>&1 &
  add_row "split$r" "Plovet, per-song, offscreen" $! "${port[$r]}"
  mkdir -p "$work/rec$r" "$work/sr$r" "$work/srs$r"
  "$build/bin/plovet-record" "$url/rec" -o "$work/rec$r/rec.mp3" --minutes "$minutes" --quiet >/dev/null 2>&1 &
  add_row "rec$r" "plovet-record" $! "${port[$r]}"
  # No -l: while perf counts system calls somewhere on the machine,
  # streamripper's own time limit ends its run early; it is stopped at the end.
  streamripper "$url/sr" -d "$work/sr$r" -s -a sr.mp3 -A -i --quiet > "$work/sr$r.log" 2>&1 &
  add_row "sr$r" "streamripper, one file (-a -A)" $! "${port[$r]}"
  streamripper "$url/srs" -d "$work/srs$r" -s --quiet > "$work/srs$r.log" 2>&1 &
  add_row "srs$r" "streamripper, per-song (-s)" $! "${port[$r]}"
done
for r in $rates; do for k in off x xmin xtray split rec sr srs; do started "${pid[$k$r]}"; done; done

# Left alone: Plovet and the two yardsticks, on both platforms.
idle_rows=()
idle() { idle_rows+=("$1"); label[$1]=$2; "${@:3}" >/dev/null 2>&1 & pid[$1]=$!; started $!; }
plovet_folder "$build" "$work/idle"
plovet_folder "$build" "$work/xidle"
idle idle "Plovet, offscreen" "$work/idle/Plovet"
idle label "QLabel program, offscreen" "$build/bench/bench_bare_label"
idle bare "bare main window, offscreen" "$build/bench/bench_bare_window"
idle xidle "Plovet, X" "${on_x[@]}" "$work/xidle/Plovet"
idle xlabel "QLabel program, X" "${on_x[@]}" "$build/bench/bench_bare_label"
idle xbare "bare main window, X" "${on_x[@]}" "$build/bench/bench_bare_window"

sleep 3
# The shown X windows side by side, so that neither covers the other.
column=0
for r in $rates; do
  for w in $(DISPLAY=$display xdotool search --pid "${pid[x$r]}" 2>/dev/null); do
    DISPLAY=$display xdotool windowmove "$w" $((column * 700)) 0 2>/dev/null || true
  done
  column=$((column + 1))
done

sleep $((settle > 3 ? settle - 3 : 0))

# user+system time in ms of all threads, live and ended.
ticks=$(getconf CLK_TCK)
cpu_ms() { awk -v t="$ticks" '{ sub(/^.*\) /, ""); print ($12 + $13) * 1000 / t }' "/proc/$1/stat"; }
# Voluntary context switches of the threads alive now.
sleeps() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches:/ { s += $2 } END { print s + 0 }'; }
# The descriptor of the process's connection to the server on PORT.
socket_fd() {
  local p=$1 hex inode fd
  hex=$(printf ':%04X' "$2")
  for inode in $(awk -v h="$hex" 'NR > 1 && substr($3, length($3) - 4) == h { print $10 }' \
                   "/proc/$p/net/tcp" "/proc/$p/net/tcp6" 2>/dev/null); do
    for fd in /proc/"$p"/fd/*; do
      [ "$(readlink "$fd" 2>/dev/null)" = "socket:[$inode]" ] && { basename "$fd"; return 0; }
    done
  done
  return 0
}

all=("${rows[@]}" "${idle_rows[@]}")
declare -A cpu sleepn rss hwm fd

# The first window, /proc only: nothing else is attached to the processes.
declare -A cpu0 sleeps0
for k in "${all[@]}"; do
  p=${pid[$k]}
  [ -d "/proc/$p" ] || continue
  cpu0[$k]=$(cpu_ms "$p")
  sleeps0[$k]=$(sleeps "$p")
done
uptime_before=$(uptime)
sleep "$seconds"
for k in "${all[@]}"; do
  p=${pid[$k]}
  if [ -d "/proc/$p" ] && [ -n "${cpu0[$k]:-}" ]; then
    cpu[$k]=$(awk -v a="$(cpu_ms "$p")" -v b="${cpu0[$k]}" 'BEGIN { print a - b }')
    sleepn[$k]=$(( $(sleeps "$p") - ${sleeps0[$k]} ))
    rss[$k]=$(awk '/^VmRSS:/ { print $2 }' "/proc/$p/status")
    hwm[$k]=$(awk '/^VmHWM:/ { print $2 }' "/proc/$p/status")
  else
    cpu[$k]=-1 sleepn[$k]=-1 rss[$k]=0 hwm[$k]=0
  fi
done
uptime_after=$(uptime)

# The second window, as long, with perf attached to every thread (task-clock
# and context switches, as earlier versions of this benchmark counted); the
# third counts only the read calls on the socket to the server. Counting
# system calls costs the counted process time of its own, which is why CPU
# is never taken from that window, and why the /proc window comes first.
perf_window() {
  local what=$1 k p counters=()
  for k in "${rows[@]}"; do
    p=${pid[$k]}
    [ -d "/proc/$p" ] || continue
    if [ "$what" = cpu ]; then
      events=(-e task-clock -e context-switches)
    else
      fd[$k]=$(socket_fd "$p" "${rowport[$k]}")
      [ -n "${fd[$k]}" ] || continue
      events=(-e syscalls:sys_enter_read --filter "fd == ${fd[$k]}"
              -e syscalls:sys_enter_recvfrom --filter "fd == ${fd[$k]}")
    fi
    perf stat -x, "${events[@]}" -p "$p" -o "$work/$k.$what" -- sleep "$seconds" 2>/dev/null &
    counters+=($!)
  done
  [ ${#counters[@]} -gt 0 ] && wait "${counters[@]}" 2>/dev/null || true
}
declare -A cpu_under_perf
if [ "$use_perf" = 1 ]; then
  # /proc also counts through the perf window: what perf's presence costs.
  for k in "${rows[@]}"; do [ -d "/proc/${pid[$k]}" ] && cpu0[$k]=$(cpu_ms "${pid[$k]}"); done
  perf_window cpu
  for k in "${rows[@]}"; do
    [ -d "/proc/${pid[$k]}" ] && cpu_under_perf[$k]=$(awk -v a="$(cpu_ms "${pid[$k]}")" -v b="${cpu0[$k]}" 'BEGIN { print a - b }')
  done
  perf_window reads
fi

# From perf's file: task-clock ms, context switches, reads on the socket
# (empty when perf did not count).
perf_figures() {
  cat "$work/$1.cpu" "$work/$1.reads" 2>/dev/null |
    awk -F, '$3 == "task-clock" && $1 + 0 == $1 { t = $1 } $3 == "context-switches" && $1 + 0 == $1 { s = $1 }
             $3 ~ /^syscalls:sys_enter_(read|recvfrom)$/ && $1 + 0 == $1 { r += $1; seen = 1 }
             END { print (t == "" ? "-" : t), (s == "" ? "-" : s), (seen ? r : "-") }'
}
# Where the window of a row is, as X sees it: the window manager's state of
# the one window of the process that has one (Qt's helper windows have
# none), "withdrawn" when none has (hidden), "gone" when the process ended.
x_state() {
  local w state=
  [ -d "/proc/$1" ] || { echo gone; return; }
  for w in $(DISPLAY=$display xdotool search --pid "$1" 2>/dev/null); do
    state=$(DISPLAY=$display xprop -id "$w" WM_STATE 2>/dev/null | awk '/window state:/ { print tolower($3) }')
    [ -n "$state" ] && break
  done
  echo "${state:-withdrawn}"
}

# One line a figure set, fields split by "|" (the labels hold commas).
{
  printf 'run|%s\n' "$(date -u +%FT%TZ)"
  printf 'load_before|%s\n' "$uptime_before"
  printf 'load_after|%s\n' "$uptime_after"
  for k in "${all[@]}"; do
    read -r pt ps pr < <(perf_figures "$k")
    printf 'row|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s\n' "$k" "${label[$k]}" "${cpu[$k]}" "${sleepn[$k]}" "${hwm[$k]}" \
      "${rss[$k]}" "$pt" "$ps" "$pr" "${cpu_under_perf[$k]:--}"
  done
  for r in $rates; do
    for k in x xmin xtray; do printf 'xstate|%s|%s\n' "$k$r" "$(x_state "${pid[$k$r]}")"; done
  done
} > "$work/figures.txt"
[ -n "${RESULTS:-}" ] && cp "$work/figures.txt" "$RESULTS"

awk -F'|' -v secs="$seconds" -v rates="$rates" -v titles="$title_seconds" -v settle="$settle" '
$1 == "load_before" { before = $2 } $1 == "load_after" { after = $2 }
$1 == "xstate" { xs[$2] = $3 }
$1 == "row" { name[$2] = $3; cpu[$2] = $4; vol[$2] = $5; hwm[$2] = $6; rss[$2] = $7
              pt[$2] = $8; ps[$2] = $9; pr[$2] = $10; up[$2] = $11 }
function cpm(ms) { return ms / (secs / 60) }
function ratio(a, b) { return (b > 0 && a >= 0) ? sprintf("%.2f", a / b) : "-" }
function perfcpm(k) { return pt[k] == "-" ? "-" : sprintf("%.0f", cpm(pt[k])) }
function persec(n) { return n == "-" ? "-" : sprintf("%.2f", n / secs) }
function verdict(ok) { return ok ? "met" : "MISSED" }
BEGIN { missed = 0 }
END {
  printf "16000 B/s, a new title every %d s; counted over %d s after %d s\n", titles, secs, settle
  printf "load before: %s\nload after:  %s\n", before, after
  n = split(rates, rs, " ")
  for (i = 1; i <= n; i++) {
    r = rs[i]
    printf "\n%d packets a second (%d bytes each)\n", r, 16000 / r
    printf "%-32s %9s %6s %8s %6s %9s %9s %9s %9s %8s %7s\n", "", "CPU ms/", "ratio", "CPU ms/", "ratio", \
      "/proc in", "wake-ups", "socket", "beyond", "switches", "peak"
    printf "%-32s %9s %6s %8s %6s %9s %9s %9s %9s %8s %7s\n", "", "min /proc", "", "min perf", "", \
      "perf win.", "/s", "reads/s", "reads/s", "/s perf", "RSS MB"
    for (j = 0; j < 8; j++) {
      split("off x xmin xtray split rec sr srs", kinds, " ")
      k = kinds[j + 1] r
      peer = (kinds[j + 1] == "split" || kinds[j + 1] == "srs") ? "srs" r : "sr" r
      reads = persec(pr[k])
      beyond = (pr[k] == "-" || vol[k] < 0) ? "-" : sprintf("%.2f", (vol[k] - pr[k]) / secs)
      printf "%-32s %9.0f %6s %8s %6s %9s %9.2f %9s %9s %8s %7.1f\n", name[k], cpm(cpu[k]), ratio(cpu[k], cpu[peer]), \
        perfcpm(k), (pt[k] == "-" ? "-" : ratio(pt[k], pt[peer])), (up[k] == "-" ? "-" : sprintf("%.0f", cpm(up[k]))), \
        vol[k] / secs, reads, beyond, persec(ps[k]), hwm[k] / 1024
    }
    printf "X window states: shown %s, minimised %s, tray %s\n", xs["x" r], xs["xmin" r], xs["xtray" r]
  }
  printf "\nleft alone (no recording)\n%-32s %9s %9s %9s %9s\n", "", "RSS MB", "ratio to", "CPU ms/", "wake-ups"
  printf "%-32s %9s %9s %9s %9s\n", "", "", "QLabel", "min", "/s"
  split("idle label bare xidle xlabel xbare", ik, " ")
  for (j = 1; j <= 6; j++) {
    k = ik[j]; ref = (j <= 3) ? "label" : "xlabel"
    printf "%-32s %9.1f %9s %9.0f %9.2f\n", name[k], rss[k] / 1024, ratio(rss[k], rss[ref]), cpm(cpu[k]), vol[k] / secs
  }

  printf "\nwake-ups: voluntary context switches of the threads alive at both ends of the /proc window (a\n"
  printf "thread that ended meanwhile takes its count with it); socket reads come from the third window.\n"
  printf "\ngoals (CPU from /proc; perf in brackets)\n"
  for (i = 1; i <= n; i++) {
    r = rs[i]
    split("off x xmin xtray rec", gk, " ")
    for (j = 1; j <= 5; j++) {
      k = gk[j] r
      limit = (gk[j] == "off" || gk[j] == "x") ? 1.5 : (gk[j] == "rec" ? 0.5 : 1.0)
      a = (cpu["sr" r] > 0) ? cpu[k] / cpu["sr" r] : 99
      b = (pt[k] != "-" && pt["sr" r] > 0) ? sprintf(" [%.2f]", pt[k] / pt["sr" r]) : ""
      printf "  %2d/s %-28s CPU %.2f%s x streamripper <= %.1f: %s\n", r, name[k], a, b, limit, verdict(a <= limit)
      if (a > limit) missed++
      if (pr[k] != "-") {
        w = (vol[k] - pr[k]) / secs
        printf "  %2d/s %-28s wake-ups beyond the socket reads %.2f/s <= 2: %s\n", r, name[k], w, verdict(w <= 2)
        if (w > 2) missed++
      }
    }
  }
  for (j = 1; j <= 2; j++) {
    k = (j == 1) ? "idle" : "xidle"; ref = (j == 1) ? "label" : "xlabel"
    a = rss[ref] > 0 ? rss[k] / rss[ref] : 99
    printf "  %-33s RSS %.2f x the QLabel program <= 1.3: %s\n", name[k], a, verdict(a <= 1.3)
    if (a > 1.3) missed++
  }
  printf "\n%s\n", missed ? missed " goal(s) missed" : "all goals met"
}' "$work/figures.txt"
