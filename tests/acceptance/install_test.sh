#!/usr/bin/env bash
# Installs into a temporary prefix and checks what a desktop needs: the
# program folder, the launcher on the PATH, the desktop entry and the icon;
# then starts the installed launcher and ends it as the system would.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null

fail() { echo "install test failed: $*"; exit 1; }
for f in "lib/plovet/Plovet" "lib/plovet/PLV Scheduler" lib/plovet/Tips.ini lib/plovet/Plovet.html \
         lib/plovet/Tips.de.ini lib/plovet/Tips.fr.ini lib/plovet/Plovet.de.html lib/plovet/Plovet.fr.html \
         bin/plovet share/applications/plovet.desktop share/icons/hicolor/scalable/apps/plovet.svg \
         share/metainfo/io.github.plovet.Plovet.metainfo.xml share/man/man1/plovet.1 share/man/man1/plv-scheduler.1 \
         bin/plovet-record share/man/man1/plovet-record.1 share/doc/plovet/plovet-record@.service; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
[ -x "$prefix/bin/plovet" ] || fail "launcher not executable"
grep -qx "Exec=\"$prefix/bin/plovet\"" "$prefix/share/applications/plovet.desktop" || fail "desktop entry Exec"
grep -qx "Icon=plovet" "$prefix/share/applications/plovet.desktop" || fail "desktop entry Icon"
# The web view plugin, where the build made one, lies beside the program.
if [ -e "$build/bin/plovet-webview.so" ]; then
  [ -e "$prefix/lib/plovet/plovet-webview.so" ] || fail "missing lib/plovet/plovet-webview.so"
fi
# So does the decoder module (plovet-record finds it there from bin/).
if [ -e "$build/bin/plovet-decoders.so" ]; then
  [ -e "$prefix/lib/plovet/plovet-decoders.so" ] || fail "missing lib/plovet/plovet-decoders.so"
fi

# And the sound output, where the build made the window.
if [ -e "$build/bin/plovet-sound.so" ]; then
  [ -e "$prefix/lib/plovet/plovet-sound.so" ] || fail "missing lib/plovet/plovet-sound.so"
fi
# And the song tags the window writes.
if [ -e "$build/bin/plovet-tags.so" ]; then
  [ -e "$prefix/lib/plovet/plovet-tags.so" ] || fail "missing lib/plovet/plovet-tags.so"
fi

# The launcher runs the program from its own folder: the data files appear there.
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$prefix/config" "$prefix/bin/plovet" &
pid=$!
for _ in $(seq 100); do [ -e "$prefix/lib/plovet/Favorites.plv" ] && break; sleep 0.1; done
kill -TERM "$pid"
wait "$pid" || fail "Plovet did not end cleanly on SIGTERM"
[ -e "$prefix/lib/plovet/Settings.ini" ] || [ -e "$prefix/config/Plovet/Settings.ini" ] || fail "no Settings.ini written"
echo "install test: 1 passed, 0 failed"
