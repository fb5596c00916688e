#!/usr/bin/env bash
# A recording at a station's pace: one local server sends 16,000 B/s (a
# 128 kbit/s station) to Plovet (offscreen, started from the command line,
# in a program folder of its own), to Plovet with per-song files, and to
# streamripper as the peer, all at the same time. Over a steady window (after
# everyone has connected) it samples each process's CPU time and context
# switches (all threads, from /proc) and prints CPU per minute of audio,
# wake-ups per second, peak resident memory, and the ratios to streamripper;
# a fourth Plovet, started without a recording and left alone, gives the idle
# wake-ups.
# Usage: bench/run-realtime.sh [BUILD_DIR]   (SECONDS_TO_RECORD=60 PACKETS=4)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$src/build-release}
seconds=${SECONDS_TO_RECORD:-60}
packets=${PACKETS:-4}
rate=16000

# streamripper is only the benchmark's peer, never a dependency of Plovet.
need=()
for p in streamripper ffmpeg; do dpkg -s "$p" >/dev/null 2>&1 || need+=("$p"); done
if [ ${#need[@]} -gt 0 ]; then
  as_root=(env DEBIAN_FRONTEND=noninteractive)
  [ "$(id -u)" -ne 0 ] && as_root=(sudo "${as_root[@]}")
  "${as_root[@]}" apt-get update -q && "${as_root[@]}" apt-get install -y -q "${need[@]}"
fi

cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLOVET_SANITIZE=OFF -DPLOVET_TESTS=OFF \
  ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} >/dev/null
cmake --build "$build" -j2 --target Plovet bench_icy_pacer >/dev/null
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

# A program folder per Plovet, as installed; no tips, no lists to import.
prepare() {
  local dir=$1 perSong=$2
  mkdir -p "$dir" "$dir/songs"
  cp "$build/bin/Plovet" "$build/bin/Tips.ini" "$build/bin/Plovet.html" "$dir/"
  printf '[Preferences]\r\nShowTipsAtStartup=0\r\nMakeANewFileForEachSong=%s\r\nLocationForOutputFiles=%s\r\n' \
    "$perSong" "$dir/songs" > "$dir/Settings.ini"
  printf 'PLV File v2\r\n' > "$dir/Favorites.plv"
  printf 'PLV File v2\r\n' > "$dir/ScheduledTasks.plv"
}
prepare "$work/one" 0
prepare "$work/split" 1
prepare "$work/idle" 0

export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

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

# CPU ticks and context switches of a process and all its threads.
sample() {
  local pid=$1 ticks=0 switches=0 t
  for t in /proc/"$pid"/task/*; do
    ticks=$((ticks + $(awk '{print $14 + $15}' "$t/stat")))
    switches=$((switches + $(awk '/ctxt_switches/ {s += $2} END {print s}' "$t/status")))
  done
  echo "$ticks $switches"
}

sleep 8   # everyone connected, start-up over
read -r one_t0 one_s0 < <(sample "$one")
read -r split_t0 split_s0 < <(sample "$split")
read -r sr_t0 sr_s0 < <(sample "$sr")
read -r idle_t0 idle_s0 < <(sample "$idle")
sleep "$seconds"
read -r one_t1 one_s1 < <(sample "$one")
read -r split_t1 split_s1 < <(sample "$split")
read -r sr_t1 sr_s1 < <(sample "$sr")
read -r idle_t1 idle_s1 < <(sample "$idle")
rss() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status"; }
one_rss=$(rss "$one"); split_rss=$(rss "$split"); sr_rss=$(rss "$sr")

awk -v secs="$seconds" -v hz="$(getconf CLK_TCK)" -v packets="$packets" \
    -v o_t=$((one_t1 - one_t0)) -v o_s=$((one_s1 - one_s0)) -v o_r="$one_rss" \
    -v p_t=$((split_t1 - split_t0)) -v p_s=$((split_s1 - split_s0)) -v p_r="$split_rss" \
    -v r_t=$((sr_t1 - sr_t0)) -v r_s=$((sr_s1 - sr_s0)) -v r_r="$sr_rss" \
    -v i_t=$((idle_t1 - idle_t0)) -v i_s=$((idle_s1 - idle_s0)) '
function cpm(t) { return t * 1000 / hz / (secs / 60) }
BEGIN {
  printf "one station, 16000 B/s in %d packets/s, %d s steady window\n\n", packets, secs
  printf "%-28s %16s %12s %12s\n", "", "CPU ms/minute", "wakeups/s", "peak RSS MB"
  printf "%-28s %16.0f %12.1f %12.1f\n", "Plovet", cpm(o_t), o_s / secs, o_r / 1024
  printf "%-28s %16.0f %12.1f %12.1f\n", "Plovet, per-song files", cpm(p_t), p_s / secs, p_r / 1024
  printf "%-28s %16.0f %12.1f %12.1f\n", "streamripper", cpm(r_t), r_s / secs, r_r / 1024
  printf "%-28s %16s %12.2f\n", "Plovet, idle (no recording)", "-", i_s / secs
  printf "\nratios to streamripper: CPU %.2f (per-song %.2f), wake-ups %.2f (per-song %.2f)\n",
    (r_t ? o_t / r_t : 0), (r_t ? p_t / r_t : 0), (r_s ? o_s / r_s : 0), (r_s ? p_s / r_s : 0)
  printf "(CPU is counted in clock ticks of 1/%d s; the server sends %d packets a second)\n", hz, packets
}'
