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
# The sound server runs on a private socket, with shared memory for the PCM
# as on a desktop (SHM=0: without); its own CPU is printed apart.
# Every process is counted the same way over SECONDS_TO_RECORD (60) after
# SETTLE_SECONDS (8): the time on a CPU of each of its threads, from
# /proc/PID/task/TID/schedstat in nanoseconds (/proc/PID/stat counts in
# 10 ms ticks, too coarse for tens of milliseconds a minute), with its
# wake-ups (voluntary context switches), given per minute and per second; then the ratios, whether the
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
# Shared memory for the PCM, as a desktop's sound server has it (SHM=0:
# through the socket).
shm=no
[ "${SHM:-1}" = 0 ] && shm=yes
HOME="$work/sound" XDG_RUNTIME_DIR="$work/sound" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
  --use-pid-file=no --disable-shm=$shm --log-level=error \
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

# One line per thread of a process: thread id, nanoseconds on a CPU,
# voluntary context switches.
threads() {
  local t
  for t in /proc/"$1"/task/*; do
    echo "${t##*/} $(cut -d' ' -f1 "$t/schedstat" 2>/dev/null || echo 0)" \
      "$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$t/status" 2>/dev/null || echo 0)" \
      "$(tr ' ' _ < "$t/comm" 2>/dev/null)"
  done
}
# What the threads alive at the end took since the first snapshot (a
# thread started since counts whole): "ns switches".
used() {
  awk 'NR == FNR { ns[$1] = $2; sw[$1] = $3; next } { n += $2 - ns[$1]; s += $3 - sw[$1] } END { print n + 0, s + 0 }' "$1" "$2"
}
sleep "$settle"
for r in "${rows[@]}"; do threads "${pid[$r]}" > "$work/$r.before"; done
threads "$sound" > "$work/sound.before"
sleep "$seconds"
for r in "${rows[@]}"; do threads "${pid[$r]}" > "$work/$r.after"; done
threads "$sound" > "$work/sound.after"
declare -A mapped
for r in "${rows[@]}"; do
  if grep -q 'plovet-sound[.]so' "/proc/${pid[$r]}/maps"; then mapped[$r]=yes; else mapped[$r]=no; fi
  grep -qE 'libpulse[.]so|libQt6Multimedia' "/proc/${pid[$r]}/maps" && mapped[$r]="${mapped[$r]}, libpulse" || true
done
# The streams playing on the sound server at the end (one per listener).
streams=$(pactl list sink-inputs short 2>/dev/null | wc -l)
# The windows are stopped; the engines end on their own (their summary,
# with the listening engine's breaks, is printed as they end).
for r in window window_on; do kill -TERM "${pid[$r]}" 2>/dev/null || true; done
for r in "${rows[@]}"; do wait "${pid[$r]}" 2>/dev/null || true; done

per_minute() { awk -v ns="$1" -v s="$seconds" 'BEGIN { printf "%.1f", ns / 1e6 * 60 / s }'; }
per_second() { awk -v n="$1" -v s="$seconds" 'BEGIN { printf "%.2f", n / s }'; }
exact() { [ -s "$1" ] && cmp -s -n "$(stat -c %s "$1")" "$1" "$work/reference.mp3" && echo yes || echo no; }
echo "CPU over $seconds s after $settle s, at $rate B/s in ${PACKETS:-4} packets a second, sound server's shared memory disabled: $shm"
printf '%-52s %10s %9s  %-20s %s\n' "process" "CPU ms/min" "wakes/s" "sound module mapped" "file byte-exact"
declare -A cpu
for r in "${rows[@]}"; do
  read -r ns switches < <(used "$work/$r.before" "$work/$r.after")
  cpu[$r]=$(per_minute "$ns")
  case $r in engine*) same=$(exact "$work/$r.mp3") ;; *) same="(tags: not compared)" ;; esac
  printf '%-52s %10s %9s  %-20s %s\n' "${label[$r]}" "${cpu[$r]}" "$(per_second "$switches")" "${mapped[$r]}" "$same"
done
read -r ns switches < <(used "$work/sound.before" "$work/sound.after")
printf '%-52s %10s %9s\n' "(the sound server, not counted above)" "$(per_minute "$ns")" "$(per_second "$switches")"
grep -h "play pressed\|no play button" "$work/window_on.log" || echo "window_on: the play button was not pressed"
echo "streams playing on the sound server at the end: $streams (2 expected)"
echo "the listening window's threads:"
awk -v s="$seconds" 'NR == FNR { ns[$1] = $2; sw[$1] = $3; next }
  { printf "  %-20s %8.1f ms/min %6.2f wakes/s\n", $4, ($2 - ns[$1]) / 1e6 * 60 / s, ($3 - sw[$1]) / s }' \
  "$work/window_on.before" "$work/window_on.after"
ratio() {
  awk -v on="$2" -v off="$3" -v what="$1" 'BEGIN {
    r = off > 0 ? on / off : 0
    printf "%s: listening on %.1f ms/min, off %.1f ms/min: ratio %.2f; goal <= 2: %s\n", what, on, off, r, (r <= 2 ? "met" : "MISSED") }'
}
ratio "window" "${cpu[window_on]}" "${cpu[window]}"
# Only the window listens; the engine alone shows what decoding and the sound
# output cost next to a recording that does nothing else.
awk -v on="${cpu[engine_on]}" -v off="${cpu[engine]}" 'BEGIN {
  printf "engine alone (for reference): listening on %.1f ms/min, off %.1f ms/min: ratio %.2f\n", on, off, (off > 0 ? on / off : 0) }'
# Whether the listening engine's sound broke off: the queue running dry
# (the server then gets silence) and audio let go to stay near "now".
sed -n 's/.* gaps \([0-9]*\) dropped \([0-9]*\).*/engine listening: the queue ran dry \1 times, \2 audio bytes let go/p' "$work/engine_on.log"
