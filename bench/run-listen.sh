#!/usr/bin/env bash
# What listening costs: one station at 16,000 B/s (real MP3, 128 kbit/s)
# recorded for SECONDS_TO_RECORD (60) by three recorders at once: one
# without listening, two listening (decoded, queued and read by a null
# output at a sound device's pace, every 20 ms and every 100 ms), and a
# fourth listening through the real output (QAudioSink) into PulseAudio's
# null sink, on a sound server the benchmark starts on a private socket
# (its own CPU is not counted). Prints
# each one's CPU time from the recording's start to its end (the program's
# start, loading Qt, and the loading of the decoder module, once per
# process when play is first pressed, are printed apart), the ratios, and whether
# the files are byte-exact.
# Usage: bench/run-listen.sh [BUILD_DIR]
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
source "$src/bench/common.sh"
build=${1:-$src/build-release}
seconds=${SECONDS_TO_RECORD:-60}
rate=16000

install_packages ffmpeg pulseaudio
build_release "$src" "$build" bench_listen bench_icy_pacer plovet_decoders
pacer="$build/bench/bench_icy_pacer"
listen="$build/bench/bench_listen"

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=90" -ac 2 -ar 44100 -b:a 128k \
  -codec:a libmp3lame "$work/audio.mp3"
for _ in 1 2 3; do cat "$work/audio.mp3"; done > "$work/reference.mp3"

mkdir -p "$work/sound"
HOME="$work/sound" XDG_RUNTIME_DIR="$work/sound" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
  --use-pid-file=no --disable-shm=yes --log-level=error \
  -L "module-native-protocol-unix socket=$work/sound/native auth-anonymous=1" \
  -L "module-null-sink sink_name=null" &
pids+=($!)
for _ in $(seq 50); do [ -S "$work/sound/native" ] && break; sleep 0.1; done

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
PULSE_SERVER="unix:$work/sound/native" \
  "$listen" "http://127.0.0.1:$port/dev" "$work/dev.mp3" "$seconds" --listen device > "$work/dev.log" &
dev=$!
wait "$off"
wait "$on"
wait "$on100"
wait "$dev"

exact() { cmp -s -n "$(stat -c %s "$1")" "$1" "$work/reference.mp3" && echo yes || echo no; }
cat "$work/off.log" "$work/on.log" "$work/on100.log" "$work/dev.log"
echo "byte-exact: without listening $(exact "$work/off.mp3"), listening $(exact "$work/on.mp3"), $(exact "$work/on100.mp3") and $(exact "$work/dev.mp3")"
off_cpu=$(awk '{ print $3 }' "$work/off.log")
for run in on on100 dev; do
  awk -v off="$off_cpu" -v on="$(awk '{ print $3 }' "$work/$run.log")" -v how="$(awk '$6 > 0 { print "null output read every " $6 " ms"; next } { print "QAudioSink into the null sink" }' "$work/$run.log")" \
      -v secs="$seconds" 'BEGIN {
    printf "CPU for %d s at 16000 B/s (start excluded): %.3f s without listening, %.3f s listening (%s): ratio %.2f; goal <= 2: %s\n",
           secs, off, on, how, (off > 0 ? on / off : 0), (on <= 2 * off ? "met" : "MISSED")
  }'
done
