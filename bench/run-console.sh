#!/usr/bin/env bash
# The console recorder on a server: 100 stations at 16,000 B/s for 60 s from
# one local server process into one plovet-record, a single-station
# plovet-record, and streamripper on one station as the peer, all in the same
# run. Prints memory, CPU per station-minute, wake-ups per second (voluntary
# context switches), byte-exactness and the ratios.
# Usage: bench/run-console.sh [BUILD_DIR]
# (STATIONS=100 SECONDS_TO_RECORD=60 PACKETS=4 packets per second and stream;
# FLOOD=1 adds one more station that floods "\0StreamTitle" as fast as it
# is read, recorded into its own folder and left out of the byte-exact count)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
source "$src/bench/common.sh"
build=${1:-$src/build-release}
stations=${STATIONS:-100}
seconds=${SECONDS_TO_RECORD:-60}
rate=16000

install_packages streamripper ffmpeg time
build_release "$src" "$build" plovet-record bench_icy_pacer
record="$build/bin/plovet-record"
pacer="$build/bench/bench_icy_pacer"

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

# Real MP3 at 128 kbit/s (16,000 B/s); the reference is it looped, longer
# than any recording.
ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=90" -ac 2 -ar 44100 -b:a 128k \
  -codec:a libmp3lame "$work/audio.mp3"
for _ in 1 2 3; do cat "$work/audio.mp3"; done > "$work/reference.mp3"

port=$((20000 + RANDOM % 20000))
"$pacer" "$port" "$work/audio.mp3" "$rate" "${PACKETS:-4}" > "$work/pacer.log" &
pids+=($!)
for _ in $(seq 50); do grep -q listening "$work/pacer.log" 2>/dev/null && break; sleep 0.1; done

mkdir -p "$work/multi" "$work/single" "$work/sr" "$work/flood"
minutes=$(awk "BEGIN { print $seconds / 60 }")
for i in $(seq "$stations"); do
  printf '[s%03d]\nurl=http://127.0.0.1:%d/s%d\nfile=multi/s%03d.mp3\nminutes=%s\n\n' "$i" "$port" "$i" "$i" "$minutes"
done > "$work/stations.ini"
if [ "${FLOOD:-0}" = 1 ]; then
  printf '[flood]\nurl=http://127.0.0.1:%d/flood\nfile=flood/flood.mp3\nminutes=%s\n\n' "$port" "$minutes" \
    >> "$work/stations.ini"
fi

timefmt='%M %U %S %w %c %e'
/usr/bin/time -f "$timefmt" -o "$work/multi.time" "$record" --config "$work/stations.ini" --quiet &
multi=$!
/usr/bin/time -f "$timefmt" -o "$work/single.time" "$record" "http://127.0.0.1:$port/single" \
  -o "$work/single/single.mp3" --minutes "$minutes" --quiet &
single=$!
/usr/bin/time -f "$timefmt" -o "$work/sr.time" streamripper "http://127.0.0.1:$port/sr" -d "$work/sr" -s \
  -a sr.mp3 -A -i -l "$seconds" --quiet > "$work/sr.log" 2>&1 &
sr=$!
set +e
wait "$multi"; multi_rc=$?
wait "$single"; single_rc=$?
wait "$sr"; sr_rc=$?
set -e

# Byte-exact: every file's audio (after its ID3v2 tag, if any) is the start
# of the looped audio.
audio_offset() {
  if [ "$(head -c 3 "$1")" = ID3 ]; then
    od -An -tu1 -j6 -N4 "$1" | awk '{ print 10 + $1 * 2097152 + $2 * 16384 + $3 * 128 + $4 }'
  else
    echo 0
  fi
}
exact() {
  local f=$1 offset size
  offset=$(audio_offset "$f")
  size=$(( $(stat -c %s "$f") - offset ))
  [ "$size" -gt 0 ] && cmp -s -n "$size" -i "$offset:0" "$f" "$work/reference.mp3"
}
multi_exact=0; multi_bytes=0
for f in "$work"/multi/*.mp3; do
  exact "$f" && multi_exact=$((multi_exact + 1))
  multi_bytes=$((multi_bytes + $(stat -c %s "$f")))
done
flood_bytes=$(stat -c %s "$work/flood/flood.mp3" 2>/dev/null || echo 0)
single_file="$work/single/single.mp3"
sr_file=$(ls "$work"/sr/*.mp3 2>/dev/null | head -1 || true)
single_exact=no; exact "$single_file" && single_exact=yes
sr_exact=no; [ -n "$sr_file" ] && exact "$sr_file" && sr_exact=yes

read -r m_rss m_user m_sys m_vol m_invol m_wall < "$work/multi.time"
read -r s_rss s_user s_sys s_vol s_invol s_wall < "$work/single.time"
read -r r_rss r_user r_sys r_vol r_invol r_wall < <(tail -1 "$work/sr.time")

awk -v n="$stations" -v secs="$seconds" -v packets="${PACKETS:-4}" \
    -v m_rss="$m_rss" -v m_cpu="$(echo "$m_user + $m_sys" | bc)" -v m_vol="$m_vol" -v m_wall="$m_wall" \
    -v s_rss="$s_rss" -v s_cpu="$(echo "$s_user + $s_sys" | bc)" -v s_vol="$s_vol" -v s_wall="$s_wall" \
    -v r_rss="$r_rss" -v r_cpu="$(echo "$r_user + $r_sys" | bc)" -v r_vol="$r_vol" -v r_wall="$r_wall" \
    -v m_exact="$multi_exact" -v m_bytes="$multi_bytes" -v s_exact="$single_exact" -v r_exact="$sr_exact" \
    -v s_bytes="$(stat -c %s "$single_file")" -v r_bytes="$( [ -n "$sr_file" ] && stat -c %s "$sr_file" || echo 0)" \
    -v m_rc="$multi_rc" -v s_rc="$single_rc" -v r_rc="$sr_rc" -v flood="${FLOOD:-0}" -v f_bytes="$flood_bytes" '
BEGIN {
  min = secs / 60
  m_cpm = m_cpu / (n * min); s_cpm = s_cpu / min; r_cpm = r_cpu / min
  printf "%d stations x %d B/s x %d s, %d packets/s per stream, one server process%s\n\n", n, 16000, secs, packets, (flood == 1 ? ", plus one flooding station" : "")
  printf "%-34s %10s %12s %10s %10s %12s %6s\n", "", "RSS MB", "CPU s/st-min", "wakeups/s", "wall s", "bytes", "exit"
  printf "%-34s %10.1f %12.4f %10.1f %10.1f %12d %6d\n", "plovet-record, " n " stations", m_rss/1024, m_cpm, m_vol/m_wall, m_wall, m_bytes, m_rc
  printf "%-34s %10.1f %12.4f %10.1f %10.1f %12d %6d\n", "plovet-record, 1 station", s_rss/1024, s_cpm, s_vol/s_wall, s_wall, s_bytes, s_rc
  printf "%-34s %10.1f %12.4f %10.1f %10.1f %12d %6d\n", "streamripper, 1 station", r_rss/1024, r_cpm, r_vol/r_wall, r_wall, r_bytes, r_rc
  printf "\nbyte-exact: plovet-record %d of %d files; single %s; streamripper %s\n", m_exact, n, s_exact, r_exact
  if (flood == 1)
    printf "flooding station: %d bytes recorded as audio\n", f_bytes
  budget = 30 + 0.2 * n
  printf "\ngoals\n"
  printf "  %d stations RSS %.1f MB <= %.1f MB (30 MB + 200 KB/station): %s\n", n, m_rss/1024, budget, (m_rss/1024 <= budget ? "met" : "MISSED")
  printf "  CPU per station-minute %.4f s <= streamripper %.4f s (ratio %.2f): %s\n", m_cpm, r_cpm, (r_cpm > 0 ? m_cpm / r_cpm : 0), (m_cpm <= r_cpm ? "met" : "MISSED")
  printf "  1 station CPU/min %.4f s <= streamripper %.4f s (ratio %.2f): %s\n", s_cpm, r_cpm, (r_cpm > 0 ? s_cpm / r_cpm : 0), (s_cpm <= r_cpm ? "met" : "MISSED")
  printf "  1 station wake-ups %.2f/s <= 3/s: %s\n", s_vol/s_wall, (s_vol/s_wall <= 3 ? "met" : "MISSED")
  printf "  1 station RSS %.1f MB <= 1.5 x streamripper %.1f MB + 10 MB = %.1f MB (ratio %.2f): %s\n", s_rss/1024, r_rss/1024, 1.5*r_rss/1024 + 10, (r_rss > 0 ? s_rss / r_rss : 0), (s_rss <= 1.5*r_rss + 10240 ? "met" : "MISSED")
  printf "  every file byte-exact: %s\n", (m_exact == n && s_exact == "yes" ? "met" : "MISSED")
}'
