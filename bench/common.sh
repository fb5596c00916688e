# Shared by the benchmark scripts: sourced, not run.

# Installs the Debian packages a benchmark needs as its peers or tools
# (streamripper, ffmpeg, time): never dependencies of Plovet itself.
install_packages() {
  local need=() p
  for p in "$@"; do dpkg -s "$p" >/dev/null 2>&1 || need+=("$p"); done
  [ ${#need[@]} -eq 0 ] && return 0
  local as_root=(env DEBIAN_FRONTEND=noninteractive)
  [ "$(id -u)" -ne 0 ] && as_root=(sudo "${as_root[@]}")
  "${as_root[@]}" apt-get update -q && "${as_root[@]}" apt-get install -y -q "${need[@]}"
}

# An optimised build without sanitizers, as a package would have it, of the
# targets named: build_release SOURCE BUILD TARGET...
build_release() {
  local src=$1 build=$2
  shift 2
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLOVET_SANITIZE=OFF -DPLOVET_TESTS=OFF \
    ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} >/dev/null
  cmake --build "$build" -j2 --target "$@" >/dev/null
  # Benchmark programs lie outside the program folder: they are told where
  # the decoder module is.
  export PLOVET_DECODER_MODULE="$build/bin/plovet-decoders.so"
  [ -e "$build/bin/plovet-sound.so" ] && export PLOVET_SOUND_MODULE="$build/bin/plovet-sound.so"
  [ -e "$build/bin/plovet-tags.so" ] && export PLOVET_TAGS_MODULE="$build/bin/plovet-tags.so"
  return 0
}

# Plovet in a program folder of its own, as installed: no tips at start, empty
# lists. plovet_folder BUILD DIR [EXTRA SETTINGS LINES (CRLF-ended)]
plovet_folder() {
  local build=$1 dir=$2 extra=${3:-}
  mkdir -p "$dir"
  cp "$build/bin/Plovet" "$build/bin/Tips.ini" "$build/bin/Plovet.html" "$dir/"
  # The decoder module lies beside the program, as installed.
  [ -e "$build/bin/plovet-decoders.so" ] && cp "$build/bin/plovet-decoders.so" "$dir/"
  # And the sound output.
  [ -e "$build/bin/plovet-sound.so" ] && cp "$build/bin/plovet-sound.so" "$dir/"
  # And the song tags.
  [ -e "$build/bin/plovet-tags.so" ] && cp "$build/bin/plovet-tags.so" "$dir/"
  printf '[Preferences]\r\nShowTipsAtStartup=0\r\n%s' "$extra" > "$dir/Settings.ini"
  printf 'PLV File v2\r\n' > "$dir/Favorites.plv"
  printf 'PLV File v2\r\n' > "$dir/ScheduledTasks.plv"
}

# The offscreen platform and private per-user folders under WORK.
offscreen_session() {
  local work=$1
  export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
  export XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}
