#!/usr/bin/env bash
# What listening costs: one station at 16,000 B/s (real MP3, 128 kbit/s, in
# PACKETS (4) packets a second) recorded by four processes at once:
#   - the engine alone (bench_listen: a Recorder, no window), not listening;
#   - the engine listening through the real output (the sound module) into
#     PulseAudio's null sink;
#   - Plovet's window on the offscreen platform (`Plovet -u URL -f FILE`, as
#     run-realtime.sh starts it), not listening;
#   - the same window listening: its play button pressed 3 s after the start
#     (bench_press_play, loaded with LD_PRELOAD), into the null sink.
# The sound server runs on a private socket; its own CPU is printed apart.
# Every process is counted the same way, as user+system time of the whole
# process from /proc/PID/stat over SECONDS_TO_RECORD (60) after
# SETTLE_SECONDS (8), and given per minute; then the ratios, whether the
# listening processes have the sound module mapped (and the others not), and
# whether the files are byte-exact.
# Usage: bench/run-listen.sh [BUILD_DIR]
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
source "$src/bench/common.sh"
build=${1:-$src/build-release}
seconds=${SECONDS_TO_RECORD:-60}
settle=${SETTLE_SECONDS:-8}
rate=16000

install_packages ffmpeg pulseaudio
build_release "$src" "$build" Plovet bench_listen bench_icy_pacer bench_press_play plovet_decoders plovet_sound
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
sound=$!
pids+=($sound)
for _ in $(seq 50); do [ -S "$work/sound/native" ] && break; sleep 0.1; done
export PULSE_SERVER="unix:$work/sound/native"

port=$((20000 + RANDOM % 20000))
"$pacer" "$port" "$work/audio.mp3" "$rate" "${PACKETS:-4}" > "$work/pacer.log" &
pids+=($!)
for _ in $(seq 50); do grep -q listening "$work/pacer.log" 2>/dev/null && break; sleep 0.1; done

offscreen_session "$work"
plovet_folder "$build" "$work/off"
plovet_folder "$build" "$work/on"
run_for=$((settle + seconds + 10))

declare -A pid label
rows=(engine engine_on window window_on)
label[engine]="engine alone, not listening"
label[engine_on]="engine alone, listening (sound module, null sink)"
label[window]="Plovet window, offscreen, not listening"
label[window_on]="Plovet window, offscreen, listening (play pressed)"
"$listen" "http://127.0.0.1:$port/engine" "$work/engine.mp3" "$run_for" > "$work/engine.log" 2>&1 &
pid[engine]=$!
"$listen" "http://127.0.0.1:$port/engine_on" "$work/engine_on.mp3" "$run_for" --listen device \
  > "$work/engine_on.log" 2>&1 &
pid[engine_on]=$!
"$work/off/Plovet" -u "http://127.0.0.1:$port/window" -f "$work/window.mp3" > "$work/window.log" 2>&1 &
pid[window]=$!
LD_PRELOAD="$build/bench/bench_press_play.so" \
  "$work/on/Plovet" -u "http://127.0.0.1:$port/window_on" -f "$work/window_on.mp3" > "$work/window_on.log" 2>&1 &
pid[window_on]=$!
for r in "${rows[@]}"; do pids+=("${pid[$r]}"); done

# user+system clock ticks of a whole process.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
sleep "$settle"
declare -A before after
for r in "${rows[@]}"; do before[$r]=$(ticks "${pid[$r]}"); done
sound_before=$(ticks "$sound")
sleep "$seconds"
for r in "${rows[@]}"; do after[$r]=$(ticks "${pid[$r]}"); done
sound_after=$(ticks "$sound")
declare -A mapped
for r in "${rows[@]}"; do
  if grep -q 'plovet-sound[.]so' "/proc/${pid[$r]}/maps"; then mapped[$r]=yes; else mapped[$r]=no; fi
  grep -qE 'libpulse[.]so|libQt6Multimedia' "/proc/${pid[$r]}/maps" && mapped[$r]="${mapped[$r]}, libpulse" || true
done
for r in "${rows[@]}"; do kill -TERM "${pid[$r]}" 2>/dev/null || true; done
for r in "${rows[@]}"; do wait "${pid[$r]}" 2>/dev/null || true; done

hz=$(getconf CLK_TCK)
per_minute() { awk -v t="$1" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f", t / hz * 1000 * 60 / s }'; }
exact() { [ -s "$1" ] && cmp -s -n "$(stat -c %s "$1")" "$1" "$work/reference.mp3" && echo yes || echo no; }
echo "CPU over $seconds s after $settle s, at $rate B/s in ${PACKETS:-4} packets a second (ms of CPU per minute):"
printf '%-52s %10s  %-22s %s\n' "process" "CPU ms/min" "sound module mapped" "file byte-exact"
declare -A cpu
for r in "${rows[@]}"; do
  cpu[$r]=$(per_minute $((after[$r] - before[$r])))
  printf '%-52s %10s  %-22s %s\n' "${label[$r]}" "${cpu[$r]}" "${mapped[$r]}" "$(exact "$work/$r.mp3")"
done
printf '%-52s %10s\n' "(the sound server, not counted above)" "$(per_minute $((sound_after - sound_before)))"
grep -h "play pressed\|no play button" "$work/window_on.log" || echo "window_on: the play button was not pressed"
ratio() {
  awk -v on="$2" -v off="$3" -v what="$1" 'BEGIN {
    r = off > 0 ? on / off : 0
    printf "%s: listening on %.1f ms/min, off %.1f ms/min: ratio %.2f; goal <= 2: %s\n", what, on, off, r, (r <= 2 ? "met" : "MISSED") }'
}
ratio "window" "${cpu[window_on]}" "${cpu[window]}"
ratio "engine" "${cpu[engine_on]}" "${cpu[engine]}"
