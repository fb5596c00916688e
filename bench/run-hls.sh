#!/usr/bin/env bash
# What recording an HLS station at its own pace costs, against ffmpeg copying
# the same station (`ffmpeg -i URL -c copy`) in the same run.
#
# The station: ffmpeg encodes a tone in real time (-re) to AAC in MPEG-TS
# segments of TARGET_SECONDS, a live playlist of six segments whose oldest
# are deleted, served by python3's http.server on 127.0.0.1. Both recorders
# start at the same time on the master playlist's address; after
# SETTLE_SECONDS, user+system time of each process is read from
# /proc/PID/stat at the start and the end of a window of SECONDS_TO_RECORD.
# The table gives CPU per minute of audio and the ratio plovet-record /
# ffmpeg (the goal: at most 1.0).
#
# Usage: bench/run-hls.sh [BUILD_DIR]
#   SECONDS_TO_RECORD=120  the measured window
#   SETTLE_SECONDS=10      from the start until the window opens
#   TARGET_SECONDS=2       the segments' length (the target duration)
#   BITRATE=128k           the station's AAC bit rate
#   BUILD=1                build plovet-record first (0: take BUILD_DIR as it is)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
source "$src/bench/common.sh"
build=${1:-$src/build-release}
seconds=${SECONDS_TO_RECORD:-120}
settle=${SETTLE_SECONDS:-10}
target=${TARGET_SECONDS:-2}
bitrate=${BITRATE:-128k}

install_packages ffmpeg python3
[ "${BUILD:-1}" = 1 ] && build_release "$src" "$build" plovet-record

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/www" "$work/out"
ffmpeg -nostdin -v error -re -f lavfi -i "sine=frequency=440:sample_rate=44100" -c:a aac -b:a "$bitrate" \
  -f hls -hls_time "$target" -hls_list_size 6 -hls_flags delete_segments+omit_endlist \
  -hls_segment_filename "$work/www/seg%05d.ts" "$work/www/live.m3u8" &
pids+=($!)
printf '#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=140000,CODECS="mp4a.40.2"\nlive.m3u8\n' > "$work/www/master.m3u8"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$work/www" "$port" >/dev/null 2>&1 &
pids+=($!)
url="http://127.0.0.1:$port/master.m3u8"
# The playlist needs three segments before a player starts, and the server
# must be listening.
for _ in $(seq 1 100); do
  [ "$(grep -c '^seg' "$work/www/live.m3u8" 2>/dev/null || echo 0)" -ge 3 ] \
    && (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  sleep 0.2
done

"$build/bin/plovet-record" "$url" -o "$work/out/plovet.aac" --quiet --no-tags >/dev/null 2>&1 &
rec=$!
pids+=($rec)
ffmpeg -nostdin -v error -i "$url" -c copy -f adts "$work/out/ffmpeg.aac" >/dev/null 2>&1 &
peer=$!
pids+=($peer)

ticks=$(getconf CLK_TCK)
cpu_ms() { awk -v t="$ticks" '{ sub(/^.*\) /, ""); print ($12 + $13) * 1000 / t }' "/proc/$1/stat"; }

sleep "$settle"
for p in "$rec" "$peer"; do
  [ -d "/proc/$p" ] || { echo "a recorder ended before the window opened" >&2; exit 1; }
done
rec0=$(cpu_ms "$rec"); peer0=$(cpu_ms "$peer")
size_rec0=$(stat -c %s "$work/out/plovet.aac"); size_peer0=$(stat -c %s "$work/out/ffmpeg.aac")
sleep "$seconds"
rec1=$(cpu_ms "$rec"); peer1=$(cpu_ms "$peer")
size_rec1=$(stat -c %s "$work/out/plovet.aac"); size_peer1=$(stat -c %s "$work/out/ffmpeg.aac")
rss_rec=$(awk '/^VmHWM/ { print $2 }' "/proc/$rec/status")
rss_peer=$(awk '/^VmHWM/ { print $2 }' "/proc/$peer/status")
kill -TERM "$rec" "$peer" 2>/dev/null || true
wait "$rec" 2>/dev/null || true
wait "$peer" 2>/dev/null || true

awk -v s="$seconds" -v r0="$rec0" -v r1="$rec1" -v p0="$peer0" -v p1="$peer1" \
    -v rb=$((size_rec1 - size_rec0)) -v pb=$((size_peer1 - size_peer0)) -v rr="$rss_rec" -v pr="$rss_peer" 'BEGIN {
  rec = (r1 - r0) * 60 / s; peer = (p1 - p0) * 60 / s
  printf "HLS station, %d s window, AAC %s in MPEG-TS segments\n", s, "'"$bitrate"'"
  printf "%-16s %14s %14s %12s\n", "", "CPU ms/min", "bytes in window", "peak RSS KiB"
  printf "%-16s %14.1f %14d %12d\n", "plovet-record", rec, rb, rr
  printf "%-16s %14.1f %14d %12d\n", "ffmpeg -c copy", peer, pb, pr
  if (peer > 0) printf "CPU ratio plovet-record / ffmpeg: %.2f (goal <= 1.0)\n", rec / peer
}'
ffmpeg -v error -i "$work/out/plovet.aac" -f null - 2>&1 | head -3 | sed 's/^/decode: /'
