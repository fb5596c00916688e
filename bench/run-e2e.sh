#!/usr/bin/env bash
# Records 100 MB and 1 GB of audio from a local server sending as fast as it
# can, and prints the recorder's figures for each. Usage: bench/run-e2e.sh BUILD_DIR
set -euo pipefail
build=${1:-build-bench}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for bytes in 100000000 1000000000; do
  port=$((20000 + RANDOM % 20000))
  "$build/bench/bench_icy_blaster" "$port" "$bytes" > "$out/blaster.log" &
  blaster=$!
  for _ in $(seq 50); do grep -q listening "$out/blaster.log" 2>/dev/null && break; sleep 0.1; done
  echo "== $bytes bytes of audio"
  "$build/bench/bench_record" "http://127.0.0.1:$port/" "$out/rec.mp3"
  ls -l "$out/rec.mp3" | awk '{print "file size", $5}'
  rm -f "$out/rec.mp3"
  wait "$blaster" || true
done
