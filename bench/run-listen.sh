#!/usr/bin/env bash
# What listening costs: one station at 16,000 B/s (real MP3, 128 kbit/s)
# recorded for SECONDS_TO_RECORD (60) by three recorders at once: one
# without listening, two listening (decoded, queued and read by a null
# output at a sound device's pace, every 20 ms and every 100 ms). Prints
# each one's CPU time from the recording's start to its end (the program's
# start, loading Qt and FFmpeg, is printed apart), the ratios, and whether
# the files are byte-exact.
# Usage: bench/run-listen.sh [BUILD_DIR]
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
source "$src/bench/common.sh"
build=${1:-$src/build-release}
seconds=${SECONDS_TO_RECORD:-60}
rate=16000

install_packages ffmpeg
build_release "$src" "$build" bench_listen bench_icy_pacer
pacer="$build/bench/bench_icy_pacer"
listen="$build/bench/bench_listen"

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=90" -ac 2 -ar 44100 -b:a 128k \
  -codec:a libmp3lame "$work/audio.mp3"
for _ in 1 2 3; do cat "$work/audio.mp3"; done > "$work/reference.mp3"

port=$((20000 + RANDOM % 20000))
"$pacer" "$port" "$work/audio.mp3" "$rate" "${PACKETS:-4}" > "$work/pacer.log" &
pids+=($!)
for _ in $(seq 50); do grep -q listening "$work/pacer.log" 2>/dev/null && break; sleep 0.1; done

"$listen" "http://127.0.0.1:$port/off" "$work/off.mp3" "$seconds" > "$work/off.log" &
off=$!
"$listen" "http://127.0.0.1:$port/on" "$work/on.mp3" "$seconds" --listen 20 > "$work/on.log" &
on=$!
"$listen" "http://127.0.0.1:$port/on100" "$work/on100.mp3" "$seconds" --listen 100 > "$work/on100.log" &
on100=$!
wait "$off"
wait "$on"
wait "$on100"

exact() { cmp -s -n "$(stat -c %s "$1")" "$1" "$work/reference.mp3" && echo yes || echo no; }
cat "$work/off.log" "$work/on.log" "$work/on100.log"
echo "byte-exact: without listening $(exact "$work/off.mp3"), listening $(exact "$work/on.mp3") and $(exact "$work/on100.mp3")"
off_cpu=$(awk '{ print $3 }' "$work/off.log")
for run in on on100; do
  awk -v off="$off_cpu" -v on="$(awk '{ print $3 }' "$work/$run.log")" -v period="$(awk '{ print $6 }' "$work/$run.log")" \
      -v secs="$seconds" 'BEGIN {
    printf "CPU for %d s at 16000 B/s (start excluded): %.3f s without listening, %.3f s listening (output read every %d ms): ratio %.2f; goal <= 2: %s\n",
           secs, off, on, period, (off > 0 ? on / off : 0), (on <= 2 * off ? "met" : "MISSED")
  }'
done
