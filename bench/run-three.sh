#!/usr/bin/env bash
# What several recordings in one window cost: three stations at 16,000 B/s
# (4 packets a second, a new title every TITLE_SECONDS) recorded by one
# Plovet window, against the same window recording one of them, and against
# three streamripper processes on the same three streams, all in one run.
# CPU is user+system time of the whole process from /proc over the steady
# window, per minute.
#
# Usage: bench/run-three.sh [BUILD_DIR]
#   SECONDS_TO_RECORD=60  the steady window
#   SETTLE_SECONDS=8      from the start until the window opens
#   TITLE_SECONDS=20      seconds between title changes
#   BUILD=1               build the programs first
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
source "$src/bench/common.sh"
build=${1:-$src/build-release}
seconds=${SECONDS_TO_RECORD:-60}
settle=${SETTLE_SECONDS:-8}
title_seconds=${TITLE_SECONDS:-20}
rate=16000
metaint=16000

install_packages streamripper ffmpeg
[ "${BUILD:-1}" = 1 ] && build_release "$src" "$build" bench_window_recordings bench_icy_pacer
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

ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=90" -ac 2 -ar 44100 -b:a 128k \
  -codec:a libmp3lame "$work/audio.mp3"
offscreen_session "$work"

# Three stations, each its own server.
urls=()
for s in 1 2 3; do
  port=$((20000 + RANDOM % 20000))
  "$pacer" "$port" "$work/audio.mp3" "$rate" 4 $((title_seconds * rate / metaint)) > "$work/pacer$s.log" &
  pids+=($!)
  for _ in $(seq 50); do grep -q listening "$work/pacer$s.log" 2>/dev/null && break; sleep 0.1; done
  urls+=("http://127.0.0.1:$port")
done

declare -A pid label
rows=(one three sr1 sr2 sr3)
"$build/bench/bench_window_recordings" "$work/one" "${urls[0]}/one" >/dev/null 2>&1 &
pid[one]=$!; label[one]="Plovet window, one station"
"$build/bench/bench_window_recordings" "$work/three" "${urls[0]}/a" "${urls[1]}/b" "${urls[2]}/c" >/dev/null 2>&1 &
pid[three]=$!; label[three]="Plovet window, three stations"
for s in 1 2 3; do
  mkdir -p "$work/sr$s"
  streamripper "${urls[$((s - 1))]}/sr" -d "$work/sr$s" -s -a sr.mp3 -A -i --quiet > "$work/sr$s.log" 2>&1 &
  pid[sr$s]=$!; label[sr$s]="streamripper $s (-a -A)"
done
for k in "${rows[@]}"; do pids+=("${pid[$k]}"); done

sleep "$settle"
ticks=$(getconf CLK_TCK)
cpu_ms() { awk -v t="$ticks" '{ sub(/^.*\) /, ""); print ($12 + $13) * 1000 / t }' "/proc/$1/stat"; }
declare -A cpu0 cpu
for k in "${rows[@]}"; do cpu0[$k]=$(cpu_ms "${pid[$k]}"); done
uptime_before=$(uptime)
sleep "$seconds"
for k in "${rows[@]}"; do
  if [ -d "/proc/${pid[$k]}" ]; then
    cpu[$k]=$(awk -v a="$(cpu_ms "${pid[$k]}")" -v b="${cpu0[$k]}" -v s="$seconds" 'BEGIN { print (a - b) * 60 / s }')
  else
    cpu[$k]=-1
  fi
done

printf '%-34s %14s\n' "process" "CPU ms/minute"
for k in "${rows[@]}"; do printf '%-34s %14.1f\n' "${label[$k]}" "${cpu[$k]}"; done
sr_total=$(awk -v a="${cpu[sr1]}" -v b="${cpu[sr2]}" -v c="${cpu[sr3]}" 'BEGIN { print a + b + c }')
printf '%-34s %14.1f\n' "three streamrippers together" "$sr_total"
awk -v t="${cpu[three]}" -v o="${cpu[one]}" -v s="$sr_total" 'BEGIN {
  r1 = o > 0 ? t / o : 0; r2 = s > 0 ? t / s : 0
  printf "three stations / one station:      %.2fx (goal <= 3.3x) %s\n", r1, r1 <= 3.3 ? "met" : "MISSED"
  printf "three stations / three streamrippers: %.2fx (goal <= 1.0x) %s\n", r2, r2 <= 1.0 ? "met" : "MISSED"
}'
# Each file holds the audio of its recording so far.
for f in "$work/three/rec1.mp3" "$work/three/rec2.mp3" "$work/three/rec3.mp3" "$work/one/rec1.mp3"; do
  printf '%s: %s bytes\n' "${f#$work/}" "$(stat -c %s "$f" 2>/dev/null || echo missing)"
done
echo "load before: $uptime_before"
echo "load after:  $(uptime)"
