#!/usr/bin/env bash
# A console-only configuration (-DPLOVET_DESKTOP=OFF, as for servers and
# docs/Dockerfile) has plovet-record alone, linked without any desktop
# library, and installs it with its manual page and service examples.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
fail() { echo "console-only test failed: $*"; exit 1; }

cmake -S "$source_dir" -B "$build" -G Ninja -DPLOVET_DESKTOP=OFF -DPLOVET_TESTS=OFF -DPLOVET_BENCH=OFF > "$build/configure.log" 2>&1 \
  || { cat "$build/configure.log"; fail "configure"; }
if grep -E 'Qt6(Widgets|Gui|Svg|WebEngine)' "$build/CMakeCache.txt" | grep -v NOTFOUND | grep -q '_DIR:PATH'; then
  fail "the configuration looked for desktop parts of Qt"
fi
targets=$(ninja -C "$build" -t targets all)
grep -q '^bin/plovet-record:' <<< "$targets" || fail "no plovet-record target"
if grep -Eq '^bin/(Plovet|PLV Scheduler):' <<< "$targets"; then fail "desktop programs in a console-only build"; fi
link=$(ninja -C "$build" -t commands bin/plovet-record | tail -1)
grep -q 'libQt6Network' <<< "$link" || fail "plovet-record does not link QtNetwork: $link"
if grep -Eq 'libQt6(Gui|Widgets|Svg|DBus)' <<< "$link"; then fail "plovet-record links a desktop library: $link"; fi
# What the installation takes from the source tree.
install=$(grep -ho 'docs/[^" ]*\|resources/[^" ]*' "$build/cmake_install.cmake" | sort -u)
for f in docs/plovet-record.1 docs/systemd/plovet-record@.service docs/Dockerfile; do
  grep -qx "$f" <<< "$install" || fail "$f is not installed"
done
if grep -q 'plovet.desktop\|metainfo' <<< "$install"; then fail "desktop files installed by a console-only build"; fi
echo "console-only test: 1 passed, 0 failed"
