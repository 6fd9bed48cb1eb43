#!/usr/bin/env bash
# Sets up the WebAssembly build: Debian's emscripten and Chromium, the browser test's npm packages in
# web/, and the C libraries built from Debian's own source packages into a sysroot kept in the user's
# cache, keyed by the sources' versions, the compiler and this script, so a second run reuses it.
# Prints the sysroot's path last. PELMORA_WEB_JOBS sets the build's parallelism (default: all cores).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SELF="$ROOT/scripts/setup-web.sh"
CACHE_HOME=${XDG_CACHE_HOME:-}
case "$CACHE_HOME" in /*) ;; *) CACHE_HOME=$HOME/.cache ;; esac
BASE=$CACHE_HOME/pelmora-web
JOBS=${PELMORA_WEB_JOBS:-$(nproc)}
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
log() { echo "setup-web: $*" >&2; }

# ---- Debian packages ----
PKGS=(emscripten chromium dpkg-dev cmake ninja-build pkg-config tcl make xz-utils fonts-dejavu-core
  fonts-noto-cjk python3-fonttools)
command -v npm >/dev/null || PKGS+=(npm)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
  $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi
# Debian's emscripten runs its JavaScript tools with Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs

# ---- npm: the browser test's driver, never a browser of its own (the system's chromium is used) ----
lock_sum=$(sha256sum "$ROOT/web/package-lock.json" | cut -c1-16)
if [ "$(cat "$ROOT/web/node_modules/.pelmora-lock" 2>/dev/null)" != "$lock_sum" ]; then
  log "installing the npm packages of web/"
  (cd "$ROOT/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  echo "$lock_sum" > "$ROOT/web/node_modules/.pelmora-lock"
fi

# One setup at a time per cache: a second waits, then finds the sysroot the first built.
mkdir -p "$BASE"
exec 9>"$BASE/.lock"
flock 9

# ---- Debian's source packages, through a private apt state (the machine's sources stay as they are) ----
APT_DIR=$BASE/apt
rm -rf "$APT_DIR/etc"
mkdir -p "$APT_DIR/etc" "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial" "$BASE/src"
# Debian's archives among those the machine installs from, as deb-src entries (others may have no sources).
{
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && awk 'BEGIN { RS = ""; ORS = "\n\n" }
      /(^|\n)Enabled: *no/ { next }
      /(^|\n)URIs:[^\n]*\/debian(-security)?\/?([ \n]|$)/ { sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); print }' "$f"
  done
} > "$APT_DIR/etc/pelmora-src.sources"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n -E 's#^deb ((\[[^]]*\] )?[a-z]+://[^ ]*/debian(-security)?/? .*)#deb-src \1#p' "$f"
done > "$APT_DIR/etc/pelmora-src.list"
[ -s "$APT_DIR/etc/pelmora-src.list" ] || rm -f "$APT_DIR/etc/pelmora-src.list"
if [ ! -s "$APT_DIR/etc/pelmora-src.sources" ] && [ ! -f "$APT_DIR/etc/pelmora-src.list" ]; then
  log "no Debian archive among the machine's apt sources"
  exit 1
fi
APT=(apt-get -qq -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$APT_DIR/etc"
  -o "Dir::State::Lists=$APT_DIR/lists" -o "Dir::Cache=$APT_DIR/cache" -o Debug::NoLocking=1)
if [ "$(id -u)" -eq 0 ]; then APT+=(-o APT::Sandbox::User=root); fi
# The lists are refreshed once a day; the sysroot's key follows the versions they name.
if [ -z "$(find "$APT_DIR/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 -print -quit)" ]; then
  log "reading the source package lists"
  "${APT[@]}" update
fi
SOURCES=(zlib libsdl2 freetype libsdl2-ttf libsdl2-mixer libsdl2-image box2d sqlite3 utf8proc nlohmann-json3 cli11)
declare -A VERSION
for s in "${SOURCES[@]}"; do
  dsc=$("${APT[@]}" source --print-uris "$s" | grep -o "'[^']*\.dsc'" | head -1 | tr -d "'")
  [ -n "$dsc" ] || { log "no source package $s in the archive"; exit 1; }
  v=${dsc##*/}; v=${v#"${s}_"}; v=${v%.dsc}
  VERSION[$s]=$(printf '%b' "${v//%/\\x}")
done

KEY=$( {
  sha256sum "$SELF" | cut -d' ' -f1
  emcc --version | head -1
  for s in "${SOURCES[@]}"; do echo "$s=${VERSION[$s]}"; done
} | sha256sum | cut -c1-12)
SYSROOT=$BASE/sysroot-$KEY
if [ -f "$SYSROOT/.complete" ]; then
  log "reusing the cached sysroot $SYSROOT"
  ln -sfn "sysroot-$KEY" "$BASE/sysroot"
  echo "$SYSROOT"
  exit 0
fi

log "building the sysroot $SYSROOT from: $(for s in "${SOURCES[@]}"; do printf '%s ' "$s=${VERSION[$s]}"; done)"
start=$(date +%s)
BUILD=$BASE/build-$KEY
rm -rf "$BUILD" "$SYSROOT"
mkdir -p "$BUILD" "$SYSROOT"
# Downloads stay in src/ (fetched once per version); every build unpacks them afresh, Debian's patches applied.
(cd "$BASE/src" && "${APT[@]}" source --download-only "${SOURCES[@]}")
declare -A SRC
for s in "${SOURCES[@]}"; do
  dsc=$(ls "$BASE/src/${s}_${VERSION[$s]}.dsc")
  (cd "$BUILD" && dpkg-source --no-check -x "$dsc" "$BUILD/src-$s" >/dev/null)
  SRC[$s]=$BUILD/src-$s
done

# Every library static, built for the browser, found through the sysroot only.
CMAKE=(emcmake cmake -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_INSTALL_PREFIX="$SYSROOT" -DCMAKE_FIND_ROOT_PATH="$SYSROOT" -DCMAKE_PREFIX_PATH="$SYSROOT")
build() { # name, cmake options...
  local name=$1; shift
  log "building $name"
  "${CMAKE[@]}" -S "${SRC[$name]}" -B "$BUILD/b-$name" "$@" > "$BUILD/$name.log" 2>&1 &&
    cmake --build "$BUILD/b-$name" -j "$JOBS" >> "$BUILD/$name.log" 2>&1 &&
    cmake --install "$BUILD/b-$name" >> "$BUILD/$name.log" 2>&1 ||
    { tail -30 "$BUILD/$name.log" >&2; log "$name failed: $BUILD/$name.log"; exit 1; }
}
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# WAV is the only format the game plays.
build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
# PNG through stb_image, saved through its own miniz; no other format.
build libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# Its package config asks for libpng even when stb_image reads the PNG files: not with this backend.
sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
  "$SYSROOT/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
build box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build utf8proc -DUTF8PROC_ENABLE_TESTING=OFF
build nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON
build cli11 -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF -DCLI11_PRECOMPILED=OFF

# SQLite: its amalgamation is made from the source tree by the host's tools, then compiled for the
# browser, where the game's store has one thread.
log "building sqlite3"
(
  mkdir -p "$BUILD/b-sqlite3" && cd "$BUILD/b-sqlite3"
  "${SRC[sqlite3]}/configure" --disable-tcl > ../sqlite3.log 2>&1
  make sqlite3.c >> ../sqlite3.log 2>&1
  emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 >> ../sqlite3.log 2>&1
  emar rcs "$SYSROOT/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h sqlite3ext.h "$SYSROOT/include/"
) || { tail -30 "$BUILD/sqlite3.log" >&2; log "sqlite3 failed: $BUILD/sqlite3.log"; exit 1; }

# zlib, for the engine's PNG encoder: its library's files compiled as they are (Debian's tarball lacks
# what its CMake build asks for on other systems), every name prefixed (Z_PREFIX, set in the installed
# zconf.h, and its one internal table), as freetype carries its own copy of zlib's inflate under the same names.
log "building zlib"
(
  mkdir -p "$BUILD/b-zlib" && cd "$BUILD/b-zlib"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
    trees uncompr zutil; do
    emcc -O2 -c "${SRC[zlib]}/$c.c" -o "$c.o" -DZ_PREFIX -Dz_errmsg=z_pelmora_errmsg -DHAVE_UNISTD_H -DHAVE_STDARG_H || exit 1
  done
  emar rcs "$SYSROOT/lib/libz.a" ./*.o
  cp "${SRC[zlib]}/zlib.h" "$SYSROOT/include/"
  { echo "#ifndef Z_PREFIX"; echo "#define Z_PREFIX"; echo "#endif"; cat "${SRC[zlib]}/zconf.h"; } > "$SYSROOT/include/zconf.h"
) > "$BUILD/zlib.log" 2>&1 || { tail -30 "$BUILD/zlib.log" >&2; log "zlib failed: $BUILD/zlib.log"; exit 1; }

for s in "${SOURCES[@]}"; do echo "$s ${VERSION[$s]}"; done > "$SYSROOT/versions.txt"
touch "$SYSROOT/.complete"
ln -sfn "sysroot-$KEY" "$BASE/sysroot"
rm -rf "$BUILD"
log "sysroot built in $(( $(date +%s) - start )) s ($(du -sh "$SYSROOT" | cut -f1))"
echo "$SYSROOT"
