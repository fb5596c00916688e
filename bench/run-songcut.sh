#!/usr/bin/env bash
# What finding where songs change costs: per-song recording at a station's
# pace (16,000 B/s, a 128 kbit/s station, 4 packets a second) with a new
# title every TITLE_BLOCKS metadata intervals (20: every 20 s), recorded
# twice at the same time from the same server by bench_record: cutting where
# each song changed (holding one interval back, decoding around each change)
# and cutting at the titles (nothing held back, nothing decoded). Prints the
# CPU time of each recording (user + system from getrusage, from the start
# of the recording to its end: the program's own start left out) and their
# ratio; the goal is at most 1.1. bench_songboundary gives the cost of one
# search alone.
#
# Usage: bench/run-songcut.sh [BUILD_DIR]
#   SECONDS_TO_RECORD=120  how long each records
#   TITLE_BLOCKS=20        metadata intervals between titles
#   BUILD=1                build the programs first (0: take BUILD_DIR as it is)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
source "$src/bench/common.sh"
build=${1:-$src/build-release}
seconds=${SECONDS_TO_RECORD:-120}
title_blocks=${TITLE_BLOCKS:-20}

install_packages ffmpeg
[ "${BUILD:-1}" = 1 ] && build_release "$src" "$build" bench_icy_pacer bench_record bench_songboundary plovet_decoders
export PLOVET_DECODER_MODULE=${PLOVET_DECODER_MODULE:-$build/bin/plovet-decoders.so}

work=$(mktemp -d)
pacer_pid=
cleanup() {
  [ -n "$pacer_pid" ] && kill "$pacer_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Three minutes of music-like MP3 at 128 kbit/s: tones that move, over noise.
ffmpeg -nostdin -v error -f lavfi -i "sine=frequency=440:beep_factor=3:duration=180" \
  -f lavfi -i "anoisesrc=duration=180:amplitude=0.05:color=pink" -filter_complex amix -ac 2 \
  -c:a libmp3lame -b:a 128k -write_xing 0 -id3v2_version 0 "$work/station.mp3"

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
"$build/bench/bench_icy_pacer" "$port" "$work/station.mp3" 16000 4 "$title_blocks" >"$work/pacer.log" 2>&1 &
pacer_pid=$!
sleep 1

mkdir -p "$work/found" "$work/at-title"
"$build/bench/bench_record" "http://127.0.0.1:$port/" "$work/found" per-song "$seconds" >"$work/found.log" 2>&1 &
found_pid=$!
"$build/bench/bench_record" "http://127.0.0.1:$port/" "$work/at-title" per-song-at-title "$seconds" >"$work/at-title.log" 2>&1 &
title_pid=$!
wait "$found_pid" "$title_pid"

cpu() { sed -n 's/^recording cpu \([0-9.]*\) s.*/\1/p' "$1"; }
found=$(cpu "$work/found.log")
at_title=$(cpu "$work/at-title.log")
files_found=$(ls "$work/found" | wc -l)
files_title=$(ls "$work/at-title" | wc -l)
echo "per-song at a station's pace, ${seconds} s, a title every ${title_blocks} s:"
echo "  cut where the song changed: cpu ${found} s (${files_found} files)"
echo "  cut at the title:           cpu ${at_title} s (${files_title} files)"
python3 -c "r=$found/$at_title if $at_title>0 else float('nan'); print(f'  ratio {r:.3f} (goal at most 1.1)')"
"$build/bench/bench_songboundary" "$work/station.mp3" 2>/dev/null | grep BM_ || true
