#!/usr/bin/env bash
# A recording at a station's pace: one local server sends 16,000 B/s (a
# 128 kbit/s station) to Plovet (offscreen, started from the command line,
# in a program folder of its own), to Plovet with per-song files, and to
# streamripper as the peer, all at the same time; a fourth Plovet, started
# without a recording and left alone, gives the idle figures. Over a steady
# window (after everyone has connected) it counts each process's CPU time and
# context switches (all its threads, with perf) and prints CPU per minute of
# audio, wake-ups per second, peak resident memory, and the ratios to
# streamripper.
# Usage: bench/run-realtime.sh [BUILD_DIR]   (SECONDS_TO_RECORD=60 PACKETS=4)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
source "$src/bench/common.sh"
build=${1:-$src/build-release}
seconds=${SECONDS_TO_RECORD:-60}
packets=${PACKETS:-4}
rate=16000

install_packages streamripper ffmpeg linux-perf
build_release "$src" "$build" Plovet bench_icy_pacer
pacer="$build/bench/bench_icy_pacer"

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=90" -ac 2 -ar 44100 -b:a 128k \
  -codec:a libmp3lame "$work/audio.mp3"

port=$((20000 + RANDOM % 20000))
"$pacer" "$port" "$work/audio.mp3" "$rate" "$packets" > "$work/pacer.log" &
pids+=($!)
for _ in $(seq 50); do grep -q listening "$work/pacer.log" 2>/dev/null && break; sleep 0.1; done

for kind in one split idle; do
  perSong=0; [ "$kind" = split ] && perSong=1
  plovet_folder "$build" "$work/$kind" \
    "$(printf 'MakeANewFileForEachSong=%s\r\nLocationForOutputFiles=%s\r\n' "$perSong" "$work/$kind/songs")"
  mkdir -p "$work/$kind/songs"
done
offscreen_session "$work"

minutes=$(awk "BEGIN { print ($seconds + 20) / 60 }")
"$work/one/Plovet" -u "http://127.0.0.1:$port/one" -f "$work/one/rec.mp3" -m "$minutes" -x >/dev/null 2>&1 &
one=$!; pids+=($one)
"$work/split/Plovet" -u "http://127.0.0.1:$port/split" -f "$work/split/rec.mp3" -m "$minutes" -x >/dev/null 2>&1 &
split=$!; pids+=($split)
"$work/idle/Plovet" >/dev/null 2>&1 &
idle=$!; pids+=($idle)
mkdir -p "$work/sr"
streamripper "http://127.0.0.1:$port/sr" -d "$work/sr" -s -a sr.mp3 -A -i -l $((seconds + 20)) --quiet \
  > "$work/sr.log" 2>&1 &
sr=$!; pids+=($sr)

sleep 8   # everyone connected, start-up over
# perf counts every thread of a process, also one that ends within the window.
counters=()
for name in one split sr idle; do
  perf stat -x, -e task-clock,context-switches -p "${!name}" -o "$work/$name.perf" -- sleep "$seconds" &
  counters+=($!)
done
wait "${counters[@]}"
rss() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status"; }
# task-clock in ms, context switches.
figures() { awk -F, '$3 == "task-clock" { t = $1 } $3 == "context-switches" { s = $1 } END { print t, s }' "$work/$1.perf"; }
read -r o_t o_s < <(figures one)
read -r p_t p_s < <(figures split)
read -r r_t r_s < <(figures sr)
read -r i_t i_s < <(figures idle)

awk -v secs="$seconds" -v packets="$packets" \
    -v o_t="$o_t" -v o_s="$o_s" -v o_r="$(rss "$one")" \
    -v p_t="$p_t" -v p_s="$p_s" -v p_r="$(rss "$split")" \
    -v r_t="$r_t" -v r_s="$r_s" -v r_r="$(rss "$sr")" \
    -v i_t="$i_t" -v i_s="$i_s" -v i_r="$(rss "$idle")" '
function cpm(t) { return t / (secs / 60) }
BEGIN {
  printf "one station, 16000 B/s in %d packets/s, %d s steady window\n\n", packets, secs
  printf "%-28s %16s %12s %12s\n", "", "CPU ms/minute", "wakeups/s", "peak RSS MB"
  printf "%-28s %16.0f %12.2f %12.1f\n", "Plovet", cpm(o_t), o_s / secs, o_r / 1024
  printf "%-28s %16.0f %12.2f %12.1f\n", "Plovet, per-song files", cpm(p_t), p_s / secs, p_r / 1024
  printf "%-28s %16.0f %12.2f %12.1f\n", "streamripper", cpm(r_t), r_s / secs, r_r / 1024
  printf "%-28s %16.0f %12.2f %12.1f\n", "Plovet, idle (no recording)", cpm(i_t), i_s / secs, i_r / 1024
  printf "\nratios to streamripper: CPU %.2f (per-song %.2f), wake-ups %.2f (per-song %.2f)\n",
    (r_t ? o_t / r_t : 0), (r_t ? p_t / r_t : 0), (r_s ? o_s / r_s : 0), (r_s ? p_s / r_s : 0)
  printf "(wake-ups: context switches of all threads; the server sends %d packets a second)\n", packets
}'
