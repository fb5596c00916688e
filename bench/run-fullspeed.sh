#!/usr/bin/env bash
# Full speed: 1 GiB of audio from a local server that sends as fast as the
# socket takes it, recorded by Plovet (offscreen, from the command line, with
# an exact 1024 MB limit), by plovet-record, and fetched by curl into a file
# as the peer. The three take turns (A B C A B C ...); the best of RUNS runs
# each counts. Throughput is what the server measures: from its reply's first
# byte until the client has taken the last one (Plovet's command-line start
# waits 1.5 s by design, and a recording syncs its file at the end: the wall
# time, shown too, holds both). CPU per GiB is the whole process's. Prints
# the ratios to curl and whether each recording holds exactly the audio sent. With LOAD=1 the same
# is measured again while two busy loops keep both cores loaded.
# Usage: bench/run-fullspeed.sh [BUILD_DIR]   (RUNS=3 LOAD=1)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
source "$src/bench/common.sh"
build=${1:-$src/build-release}
runs=${RUNS:-3}
load=${LOAD:-1}
bytes=$((1024 * 1024 * 1024))

command -v curl >/dev/null || { echo "curl is needed"; exit 1; }
install_packages time
build_release "$src" "$build" Plovet plovet-record bench_icy_blaster
blaster="$build/bench/bench_icy_blaster"

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

plovet_folder "$build" "$work/plovet"
offscreen_session "$work"

# The server's audio: one 8192-byte interval pattern, repeated.
python3 - "$work/segment" <<'EOF'
import sys
open(sys.argv[1], 'wb').write(bytes(((i * 2654435761) % 2**32) >> 24 for i in range(8192)))
EOF
expected=$(python3 - "$work/segment" "$bytes" <<'EOF'
import hashlib, sys
seg = open(sys.argv[1], 'rb').read()
h = hashlib.sha256()
for _ in range(int(sys.argv[2]) // len(seg)):
    h.update(seg)
print(h.hexdigest())
EOF
)

# The audio of a recording: the file without its ID3v2 tag.
audio_sha() {
  python3 - "$1" <<'EOF'
import hashlib, sys
with open(sys.argv[1], 'rb') as f:
    head = f.read(10)
    skip = 0
    if head[:3] == b'ID3':
        s = head[6:10]
        skip = 10 + ((s[0] << 21) | (s[1] << 14) | (s[2] << 7) | s[3])
    f.seek(skip)
    h = hashlib.sha256()
    while chunk := f.read(1 << 20):
        h.update(chunk)
print(h.hexdigest())
EOF
}

# Runs one fetch against a fresh server; prints "transfer wall cpu exact".
fetch() {
  local who=$1 port=$((20000 + RANDOM % 20000)) out="$work/out.mp3"
  rm -f "$out"
  "$blaster" "$port" "$bytes" > "$work/blaster.log" &
  local server=$!
  for _ in $(seq 50); do grep -q listening "$work/blaster.log" 2>/dev/null && break; sleep 0.1; done
  local url="http://127.0.0.1:$port/"
  case $who in
    plovet) /usr/bin/time -f '%e %U %S' -o "$work/time" "$work/plovet/Plovet" -u "$url" -f "$out" -s 1024 -x \
              >/dev/null 2>&1 || true ;;
    record) /usr/bin/time -f '%e %U %S' -o "$work/time" "$build/bin/plovet-record" "$url" -o "$out" \
              --megabytes 1024 --no-reconnect --quiet >/dev/null 2>&1 || true ;;
    curl)   /usr/bin/time -f '%e %U %S' -o "$work/time" curl -s --http0.9 -o "$out" "$url" || true ;;
  esac
  wait "$server" 2>/dev/null || true
  local exact=NO
  if [ "$who" = curl ]; then
    # curl keeps the metadata blocks: the whole stream, one length byte per interval at least.
    [ "$(stat -c %s "$out" 2>/dev/null || echo 0)" -ge $((bytes + bytes / 8192)) ] && exact=whole
  else
    [ "$(audio_sha "$out")" = "$expected" ] && exact=yes
  fi
  read -r wall user sys < <(tail -1 "$work/time")
  local transfer
  transfer=$(awk '/^transfer/ { print $2 }' "$work/blaster.log")
  echo "${transfer:-999999} $wall $(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }') $exact"
}

measure() {
  local label=$1
  declare -A best_transfer best_wall best_cpu exact
  for who in plovet record curl; do
    best_transfer[$who]=999999; best_wall[$who]=999999; best_cpu[$who]=999999; exact[$who]=yes
  done
  for i in $(seq "$runs"); do
    for who in plovet record curl; do
      read -r transfer wall cpu ok < <(fetch "$who")
      printf '  run %d %-7s transfer %6.2f s  wall %6.2f s  cpu %6.2f s  exact %s\n' \
        "$i" "$who" "$transfer" "$wall" "$cpu" "$ok"
      awk -v a="$transfer" -v b="${best_transfer[$who]}" 'BEGIN { exit !(a < b) }' && best_transfer[$who]=$transfer
      awk -v a="$wall" -v b="${best_wall[$who]}" 'BEGIN { exit !(a < b) }' && best_wall[$who]=$wall
      awk -v a="$cpu" -v b="${best_cpu[$who]}" 'BEGIN { exit !(a < b) }' && best_cpu[$who]=$cpu
      [ "$ok" = NO ] && exact[$who]=NO
    done
  done
  awk -v label="$label" -v pt="${best_transfer[plovet]}" -v pw="${best_wall[plovet]}" -v pc="${best_cpu[plovet]}" \
      -v rt="${best_transfer[record]}" -v rw="${best_wall[record]}" -v rc="${best_cpu[record]}" \
      -v ct="${best_transfer[curl]}" -v cw="${best_wall[curl]}" -v cc="${best_cpu[curl]}" \
      -v pe="${exact[plovet]}" -v re="${exact[record]}" 'BEGIN {
    printf "\n%s, best of runs (1 GiB)\n", label
    printf "%-16s %10s %10s %14s %8s\n", "", "MiB/s", "wall s", "CPU s per GiB", "exact"
    printf "%-16s %10.0f %10.2f %14.2f %8s\n", "Plovet", 1024 / pt, pw, pc, pe
    printf "%-16s %10.0f %10.2f %14.2f %8s\n", "plovet-record", 1024 / rt, rw, rc, re
    printf "%-16s %10.0f %10.2f %14.2f %8s\n", "curl", 1024 / ct, cw, cc, "-"
    printf "ratios to curl: Plovet throughput %.2f, CPU %.2f; plovet-record throughput %.2f, CPU %.2f\n\n",
      ct / pt, pc / cc, ct / rt, rc / cc }'
}

echo "quiet machine"
measure "quiet machine"
if [ "$load" = 1 ]; then
  for _ in 1 2; do (while :; do :; done) & pids+=($!); done
  echo "loaded machine (two busy loops)"
  measure "loaded machine (two busy loops)"
fi
