#!/usr/bin/env bash
# Idle memory (resident set) of Plovet, started on the offscreen platform and
# left alone (the "Online Stations" tab never opened), against two programs
# built here and measured in the same run: one that shows a single QLabel,
# and a bare main window of Plovet's size. A third column shows the QLabel
# program with Qt Network (and the libraries it links: Kerberos, libproxy)
# loaded as well, unused: the part of Plovet's figure that only loading the
# network library costs, which no window that records can go without.
#
#   bench/idle_memory.sh [BUILD_DIR]    (a build without sanitizers, e.g.
#   cmake -B build-release -DCMAKE_BUILD_TYPE=Release -DPLOVET_TESTS=OFF;
#   cmake --build build-release --target Plovet bench_bare_window bench_bare_label)
#
# Environment: RUNS (default 5), SETTLE_SECONDS (default 3).
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
source "$src/bench/common.sh"
build=${1:-build-release}
runs=${RUNS:-5}
settle=${SETTLE_SECONDS:-3}
for f in "$build/bin/Plovet" "$build/bench/bench_bare_window" "$build/bench/bench_bare_label"; do
  [ -x "$f" ] || { echo "missing $f: build Plovet, bench_bare_window and bench_bare_label in $build first"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Plovet in a program folder of its own, as installed, without the tips.
plovet_folder "$build" "$work/plovet"
[ -e "$build/bin/plovet-webview.so" ] && cp "$build/bin/plovet-webview.so" "$work/plovet/"
offscreen_session "$work"

# Starts the program, waits, prints its resident set in KiB (and whether the
# web engine and any sound library are mapped), then ends it.
measure() {
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$settle"
  local kb engine=no sound=no
  kb=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
  grep -q WebEngine "/proc/$pid/maps" && engine=yes
  grep -qE 'libQt6Multimedia|libpulse|libsndfile|libFLAC|plovet-sound' "/proc/$pid/maps" && sound=yes
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$kb $engine $sound"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

network_library=$(ldd "$work/plovet/Plovet" | awk '/libQt6Network/ {print $3}')
bare=() label=() plovet=() labelnet=()
echo "run  QLabel KiB  QLabel+QtNetwork KiB  bare window KiB  Plovet KiB  web engine mapped  sound libraries mapped"
for i in $(seq "$runs"); do
  read -r l _ < <(measure "$build/bench/bench_bare_label")
  read -r n _ < <(measure env LD_PRELOAD="$network_library" "$build/bench/bench_bare_label")
  read -r b _ < <(measure "$build/bench/bench_bare_window")
  read -r p engine sound < <(measure "$work/plovet/Plovet")
  label+=("$l") bare+=("$b") plovet+=("$p") labelnet+=("$n")
  printf '%3d  %10d  %20d  %15d  %10d  %-17s  %s\n' "$i" "$l" "$n" "$b" "$p" "$engine" "$sound"
done
ml=$(printf '%s\n' "${label[@]}" | median)
mb=$(printf '%s\n' "${bare[@]}" | median)
mp=$(printf '%s\n' "${plovet[@]}" | median)
mn=$(printf '%s\n' "${labelnet[@]}" | median)
awk -v l="$ml" -v b="$mb" -v p="$mp" -v n="$mn" 'BEGIN {
  printf "median: QLabel %.1f MiB, QLabel+QtNetwork %.1f MiB, bare window %.1f MiB, Plovet %.1f MiB\n", l/1024, n/1024, b/1024, p/1024
  printf "ratios: Plovet to QLabel %.2f, to the bare window %.2f; QLabel+QtNetwork to QLabel %.2f\n", p/l, p/b, n/l }'
