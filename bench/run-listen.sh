#!/usr/bin/env bash
# What listening costs: one station at 16,000 B/s (real MP3, 128 kbit/s)
# recorded for SECONDS_TO_RECORD (60) by two recorders at once, one with
# listening on (decoded, queued and read by a null output at a sound
# device's pace), one without. Prints each one's CPU time, the ratio, and
# whether both files are byte-exact.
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
"$listen" "http://127.0.0.1:$port/on" "$work/on.mp3" "$seconds" --listen > "$work/on.log" &
on=$!
wait "$off"
wait "$on"

exact() { cmp -s -n "$(stat -c %s "$1")" "$1" "$work/reference.mp3" && echo yes || echo no; }
cat "$work/off.log" "$work/on.log"
off_cpu=$(awk '{ print $3 }' "$work/off.log")
on_cpu=$(awk '{ print $3 }' "$work/on.log")
echo "byte-exact: without listening $(exact "$work/off.mp3"), with listening $(exact "$work/on.mp3")"
awk -v off="$off_cpu" -v on="$on_cpu" -v secs="$seconds" 'BEGIN {
  printf "CPU for %d s at 16000 B/s: %.3f s without listening, %.3f s with (ratio %.2f; goal <= 2: %s)\n",
         secs, off, on, (off > 0 ? on / off : 0), (on <= 2 * off ? "met" : "MISSED")
}'
