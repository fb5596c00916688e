#!/usr/bin/env bash
# What finding where songs change costs: per-song recording at a station's
# pace (16,000 B/s, a 128 kbit/s station, 4 packets a second, a metadata
# interval of 16,000 bytes: one a second) with a new title every
# TITLE_BLOCKS metadata intervals. Each run records twice at the same time
# from the same server by bench_record: cutting where each song changed
# (holding one interval back, decoding around each change) and cutting at
# the titles (nothing held back, nothing decoded). Prints the CPU time of
# each recording (user + system from getrusage, the same account as
# /proc/PID/stat, from the start of the recording to its end: the program's
# own start and the loading of the decoder module left out), per minute
# recorded, and their ratio; then the median ratio of the runs. The goal is
# at most 1.1.
#
# A station changes its title every three or four minutes: TITLE_BLOCKS=210
# (every 3.5 minutes) is that pace. The default of 20 (every 20 s) changes
# titles ten times as often, so that a short run holds many changes; each
# rate given in TITLE_BLOCKS is measured (its recordings all run at the same
# time, each pair from a server of its own). bench_songboundary gives the
# cost of one search alone.
#
# Usage: bench/run-songcut.sh [BUILD_DIR]
#   SECONDS_TO_RECORD=240  how long each records
#   TITLE_BLOCKS=20        metadata intervals between titles (several: "20 210")
#   RUNS=3                 runs of each rate, one after the other
#   BUILD=1                build the programs first (0: take BUILD_DIR as it is)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
source "$src/bench/common.sh"
build=${1:-$src/build-release}
seconds=${SECONDS_TO_RECORD:-240}
rates=${TITLE_BLOCKS:-20}
runs=${RUNS:-3}

install_packages ffmpeg
[ "${BUILD:-1}" = 1 ] && build_release "$src" "$build" bench_icy_pacer bench_record bench_songboundary plovet_decoders
export PLOVET_DECODER_MODULE=${PLOVET_DECODER_MODULE:-$build/bin/plovet-decoders.so}

work=$(mktemp -d)
pacers=()
cleanup() {
  local p
  for p in "${pacers[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Three minutes of music-like MP3 at 128 kbit/s: tones that move, over noise.
ffmpeg -nostdin -v error -f lavfi -i "sine=frequency=440:beep_factor=3:duration=180" \
  -f lavfi -i "anoisesrc=duration=180:amplitude=0.05:color=pink" -filter_complex amix -ac 2 \
  -c:a libmp3lame -b:a 128k -write_xing 0 -id3v2_version 0 "$work/station.mp3"

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
declare -A port
for rate in $rates; do
  port[$rate]=$(free_port)
  "$build/bench/bench_icy_pacer" "${port[$rate]}" "$work/station.mp3" 16000 4 "$rate" >"$work/pacer-$rate.log" 2>&1 &
  pacers+=($!)
done
sleep 1

cpu() { sed -n 's/^recording cpu \([0-9.]*\) s.*/\1/p' "$1"; }
for run in $(seq 1 "$runs"); do
  pids=()
  for rate in $rates; do
    for mode in per-song per-song-at-title; do
      # A folder of its own for each recording: its buffer file lies
      # beside its song files' folder.
      out="$work/$rate-$run-$mode"
      mkdir -p "$out/songs"
      "$build/bench/bench_record" "http://127.0.0.1:${port[$rate]}/" "$out/songs" "$mode" "$seconds" >"$out.log" 2>&1 &
      pids+=($!)
    done
  done
  wait "${pids[@]}"
  for rate in $rates; do
    found=$(cpu "$work/$rate-$run-per-song.log")
    at_title=$(cpu "$work/$rate-$run-per-song-at-title.log")
    echo "$rate $run $found $at_title $(ls "$work/$rate-$run-per-song/songs" | wc -l) $(ls "$work/$rate-$run-per-song-at-title/songs" | wc -l)" \
      >>"$work/results"
  done
done

python3 - "$work/results" "$seconds" <<'EOF'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
minutes = float(sys.argv[2]) / 60
for rate in dict.fromkeys(r[0] for r in rows):
    print(f"per-song at a station's pace, {sys.argv[2]} s, a title every {rate} s:")
    ratios = []
    for _, run, found, at_title, files_found, files_title in (r for r in rows if r[0] == rate):
        found, at_title = float(found), float(at_title)
        ratio = found / at_title if at_title > 0 else float('nan')
        ratios.append(ratio)
        print(f"  run {run}: cut where the song changed {found:.3f} s ({found / minutes * 1000:.1f} ms a minute, "
              f"{files_found} files); cut at the title {at_title:.3f} s ({at_title / minutes * 1000:.1f} ms a minute, "
              f"{files_title} files); ratio {ratio:.3f}")
    print(f"  median ratio {statistics.median(ratios):.3f} over {len(ratios)} runs (goal at most 1.1)")
EOF
"$build/bench/bench_songboundary" "$work/station.mp3" 2>/dev/null | grep BM_ || true
