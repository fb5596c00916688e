#!/usr/bin/env bash
# The Debian packages on a clean Debian 12 system, as a user gets them:
#  1. the packages themselves: lintian, the AppStream file, the desktop entry,
#     the icons, and plovet-record's dependencies (no desktop libraries);
#  2. a minimal root file system made by debootstrap from the mirror of this
#     machine's apt sources, where `apt-get install ./plovet_….deb
#     ./plovet-record_….deb` pulls the dependencies from the archive; there,
#     run by systemd-nspawn as an ordinary user: plovet-record and Plovet
#     (offscreen, from its command line) each record a local station into
#     files that hold exactly the audio sent, and `man` shows the manuals;
#  3. the container image of docs/Dockerfile built on that same debootstrap
#     base (podman import) from the same plovet-record package, run with the
#     host's network against the station, writing into a mounted folder.
# Everything lives in one temporary folder (podman included: its own storage
# and configuration) and is removed at the end, with the state folders that
# podman, runc and systemd-nspawn make in /run and /var/lib when they were
# not there before; nothing else on the machine is changed. Needs root and
# the packages of scripts/install-deps --tests.
#
# Usage: tests/packaging/clean_system_test.sh [DEB_DIR]
# DEB_DIR holds plovet_*.deb and plovet-record_*.deb; without it they are
# built first (scripts/build-debs: a release build of the whole tree).
# PLOVET_CLEAN_SYSTEM_BASE may name a tar of a debootstrapped bookworm
# (minbase) to start from instead of running debootstrap, for repeated runs.
# Exits 77 (skipped) where it cannot run, unless PLOVET_REQUIRE_CLEAN_SYSTEM
# is set.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
here=$source_dir/tests/packaging
started=$SECONDS

skip() {
  echo "clean system test skipped: $*"
  [ -z "${PLOVET_REQUIRE_CLEAN_SYSTEM:-}" ] || exit 1
  exit 77
}
fail() {
  echo "clean system test FAILED: $*"
  exit 1
}
step() { echo "== $* ($((SECONDS - started)) s)"; }

[ "$(id -u)" -eq 0 ] || skip "needs root (debootstrap, systemd-nspawn, podman)"
for tool in debootstrap systemd-nspawn podman runc lintian appstreamcli desktop-file-validate \
            python3 dpkg-buildpackage rsvg-convert; do
  command -v "$tool" > /dev/null || skip "$tool is not installed (scripts/install-deps --tests)"
done

work=$(mktemp -d /var/tmp/plovet-clean-system.XXXXXX)
root=$work/root
machine=plovet-clean-$$
server_pid=
# Where podman, runc and systemd-nspawn keep state whatever they are told:
# what is not there now is unmounted and removed at the end.
made_here=()
for state in /var/lib/containers /run/containers /run/runc /run/libpod /run/netns /run/systemd/nspawn; do
  [ -e "$state" ] || made_here+=("$state")
done
export CONTAINERS_CONF=$work/podman/containers.conf
export CONTAINERS_STORAGE_CONF=$work/podman/storage.conf
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2> /dev/null || true; wait "$server_pid" 2> /dev/null || true; fi
  if [ -e "$CONTAINERS_CONF" ]; then
    TMPDIR=$work/tmp podman rm --all --force > /dev/null 2>&1 || true
  fi
  # Whatever is still mounted below the folder (nothing, normally) or on a
  # state folder made here (podman mounts /run/netns on itself).
  for place in "$work" "${made_here[@]}"; do
    findmnt -rn -o TARGET | grep -E "^$place(/|\$)" | sort -r | xargs -r umount -l || true
  done
  rm -rf "$work" "/run/systemd/nspawn/propagate/$machine" "${made_here[@]}"
}
trap cleanup EXIT
mkdir -p "$work/tmp" "$work/out" "$work/extract"

if [ $# -ge 1 ]; then
  debs=$(cd "$1" && pwd)
else
  step "building the packages"
  "$source_dir/scripts/build-debs" "$work/debs" > "$work/build.log" 2>&1 || { tail -50 "$work/build.log"; fail "the packages did not build"; }
  debs=$work/debs
fi
plovet_deb=$(ls "$debs"/plovet_*.deb | head -1)
record_deb=$(ls "$debs"/plovet-record_*.deb | head -1)
[ -f "$plovet_deb" ] && [ -f "$record_deb" ] || fail "no packages in $debs"

step "checking the packages"
lintian --fail-on error "$plovet_deb" "$record_deb" || fail "lintian found errors"
dpkg-deb -x "$plovet_deb" "$work/extract"
appstreamcli validate --no-net "$work/extract/usr/share/metainfo/io.github.plovet.Plovet.metainfo.xml" \
  || fail "appstreamcli validate"
desktop-file-validate "$work/extract/usr/share/applications/plovet.desktop" || fail "desktop-file-validate"
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$work/extract/usr/share/icons/hicolor/${size}x${size}/apps/plovet.png
  python3 - "$icon" "$size" << 'PY' || fail "icon $icon"
import struct, sys
data = open(sys.argv[1], "rb").read(24)
width, height = struct.unpack(">II", data[16:24])
assert data[:8] == b"\x89PNG\r\n\x1a\n" and width == height == int(sys.argv[2]), (width, height)
PY
done
depends=$(dpkg-deb -f "$record_deb" Depends)
echo "plovet-record Depends: $depends"
if grep -Eq 'libqt6(gui|widgets|svg)|libx|libgl' <<< "$depends"; then fail "plovet-record depends on desktop libraries"; fi

step "making a minimal Debian 12 system"
if [ -n "${PLOVET_CLEAN_SYSTEM_BASE:-}" ]; then
  mkdir "$root"
  tar -C "$root" -xf "$PLOVET_CLEAN_SYSTEM_BASE"
else
  mirror=$(apt-get indextargets --format '$(SITE)' 'Release: bookworm' 'Identifier: Packages' | head -1)
  [ -n "$mirror" ] || mirror=http://deb.debian.org/debian
  debootstrap --variant=minbase bookworm "$root" "$mirror" > "$work/debootstrap.log" 2>&1 \
    || { tail -20 "$work/debootstrap.log"; fail "debootstrap from $mirror"; }
  rm -f "$root"/var/cache/apt/archives/*.deb
fi

# The podman side: its own storage, configuration and temporary files, runc,
# and the limits these machines need given explicitly.
mkdir -p "$work/podman"
cat > "$CONTAINERS_CONF" << CONF
[containers]
default_ulimits = ["nofile=$(ulimit -Hn):$(ulimit -Hn)", "nproc=32768:32768"]
[engine]
runtime = "runc"
cgroup_manager = "cgroupfs"
events_logger = "file"
events_logfile_path = "$work/podman/events.log"
tmp_dir = "$work/podman/tmp"
static_dir = "$work/podman/static"
volume_path = "$work/podman/volumes"
[network]
network_config_dir = "$work/podman/networks"
CONF
cat > "$CONTAINERS_STORAGE_CONF" << CONF
[storage]
driver = "vfs"
graphroot = "$work/podman/storage"
runroot = "$work/podman/run"
CONF
podman() { TMPDIR=$work/tmp command podman "$@"; }
# The base image is the clean system before anything is installed into it.
tar -C "$root" -c . | podman import --quiet - localhost/plovet-clean-base:bookworm > /dev/null

step "installing the packages with apt-get"
inside() { systemd-nspawn --register=no --keep-unit --quiet --pipe --as-pid2 --machine="$machine" -D "$root" "$@"; }
mkdir -p "$root/var/tmp/debs"
cp "$plovet_deb" "$record_deb" "$root/var/tmp/debs/"
inside --setenv=DEBIAN_FRONTEND=noninteractive --chdir=/var/tmp/debs sh -c \
  "apt-get update -q > /dev/null && apt-get install -y -q ./$(basename "$plovet_deb") ./$(basename "$record_deb") man-db > /var/tmp/install.log" \
  || { tail -30 "$root/var/tmp/install.log"; fail "apt-get install"; }
inside useradd --create-home listener

step "recording in the clean system"
head -c 4000000 /dev/urandom > "$work/sent.bin"
python3 "$here/icy_server.py" "$work/sent.bin" "$work/port" &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || fail "the station did not start"
station=http://127.0.0.1:$(cat "$work/port")/
chmod 0777 "$work/out"
as_listener() { inside --user=listener --bind="$work/out:/out" "$@"; }

# 0.5 MB = 524288 bytes of audio (0.3 MB below: 314572, whole bytes), without tags: the file is the audio.
as_listener timeout 120 plovet-record "$station" -o /out/record.mp3 --megabytes 0.5 --no-tags \
  || fail "plovet-record ended with $?"
python3 "$here/audio_matches.py" "$work/out/record.mp3" "$work/sent.bin" 524288 || fail "plovet-record's file"

# -s 0.1: 104858 bytes of audio (0.1 MB rounded); -x ends Plovet after it.
as_listener sh -c 'export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$(mktemp -d); \
    exec timeout 120 plovet -u "$1" -f /out/plovet.mp3 -s 0.1 -x' sh "$station" \
  || fail "Plovet ended with $?"
python3 "$here/audio_matches.py" "$work/out/plovet.mp3" "$work/sent.bin" 104858 || fail "Plovet's file"

for page in plovet-record:"record internet radio streams without a desktop" \
            plovet:"record internet radio streams" \
            plv-scheduler:"PLV Scheduler, which starts the scheduled recordings of Plovet"; do
  # The page as one line: man breaks lines at its own width.
  text=$(as_listener man -P cat "${page%%:*}" 2> /dev/null | tr -s ' \n' '  ') || fail "man ${page%%:*}"
  grep -qF "${page#*:}" <<< "$text" || fail "man ${page%%:*} shows: ${text:0:300}"
done
echo "man plovet-record, plovet, plv-scheduler: shown"

step "the container image"
mkdir -p "$work/image" "$work/recordings"
cp "$record_deb" "$work/image/"
podman build --quiet --pull=never --network=host --build-arg BASE=localhost/plovet-clean-base:bookworm \
  -f "$source_dir/docs/Dockerfile" -t localhost/plovet-record:test "$work/image" > "$work/image.log" 2>&1 \
  || { tail -30 "$work/image.log"; fail "podman build"; }
chmod 0777 "$work/recordings"
podman run --rm --network=host -v "$work/recordings:/recordings" localhost/plovet-record:test \
  "$station" -o /recordings/image.mp3 --megabytes 0.3 --no-tags || fail "the image's plovet-record ended with $?"
python3 "$here/audio_matches.py" "$work/recordings/image.mp3" "$work/sent.bin" 314572 || fail "the image's file"
# Only the console libraries are in the image.
if podman run --rm --entrypoint sh localhost/plovet-record:test -c 'ls /usr/lib/*-linux-gnu' | grep -E 'libQt6(Gui|Widgets|Svg)'; then
  fail "desktop libraries in the image"
fi

echo "clean system test: passed in $((SECONDS - started)) s"
