#!/usr/bin/env bash
# Builds the .deb in BUILD_DIR and checks it as a player's machine would see it:
#   packaging/check.sh BUILD_DIR
# lintian with no error or warning, the desktop entry and the metainfo through their validators,
# then the package unpacked (dpkg -x) into a temporary root, moved to another folder, and played
# from there, headless and in a window under Xvfb, with the source tree hidden (a private mount over
# it) where the machine allows one: the game must find its data in the unpacked root, and with that
# data moved away, none at all, though the source tree is in reach then.
set -euo pipefail
build="$(cd "$1" && pwd)"
src="$(cd "$(dirname "$0")/.." && pwd)"
fail() {
  echo "check.sh: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB >"$build/cpack.log" 2>&1) || fail "cpack: $(tail -n 20 "$build/cpack.log")"
deb="$(ls -t "$build"/pelmora_*.deb | head -n 1)"
echo "== $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Architecture Installed-Size Depends Suggests

echo "== lintian"
tags="$(lintian --fail-on error,warning "$deb" 2>&1)" || fail "lintian: $tags"
grep -v '^running with root privileges' <<<"$tags" || echo "(no tags)"
echo "overridden, each with its reason: $(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/lintian/overrides/pelmora |
  grep -v '^#' | tr '\n' ' ')"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
dpkg -x "$deb" "$tmp/unpacked"
echo "== desktop-file-validate"
desktop-file-validate "$tmp/unpacked/usr/share/applications/org.pelmora.Pelmora.desktop" || fail "desktop entry"
echo "== appstreamcli validate --no-net"
metainfo="$tmp/unpacked/usr/share/metainfo/org.pelmora.Pelmora.metainfo.xml"
report="$(appstreamcli validate --no-net "$metainfo" 2>&1)" || fail "metainfo: $report"
echo "$report"
if grep -q '^[EW]:' <<<"$report"; then fail "metainfo has errors or warnings"; fi
echo "== appstreamcli validate-tree --no-net (the metainfo with the desktop entry it launches)"
report="$(appstreamcli validate-tree --no-net "$tmp/unpacked" 2>&1)" || fail "installed tree: $report"
echo "$report"
if grep -q '^[EW]:' <<<"$report"; then fail "installed tree has errors or warnings"; fi

# Away from the unpacked place, the user's files and the build's environment.
mkdir -p "$tmp/elsewhere" "$tmp/home"
mv "$tmp/unpacked" "$tmp/elsewhere/root"
root="$tmp/elsewhere/root"
game="$root/usr/games/pelmora"
module="$root/usr/lib/games/pelmora/pelmora-platform-sdl.so"  # the window run below cannot start without it
[ -f "$module" ] || fail "the package holds no $(basename "$module")"
hide=()
if unshare -m --propagation private true 2>/dev/null; then
  # shellcheck disable=SC2016
  hide=(unshare -m --propagation private sh -c
    'mount -t tmpfs -o ro,size=4k none "$0" && [ ! -e "$0/CMakeLists.txt" ] && exec "$@"' "$src")
  echo "the runs below see an empty $src"
else
  echo "check.sh: no private mount here; the source tree stays in place (the data check below still holds)"
fi
play() {  # pelmora's arguments; standard error to $tmp/err
  (cd "$tmp/home" && env -i PATH=/usr/bin:/bin HOME="$tmp/home" SDL_AUDIODRIVER=dummy ${DISPLAY:+DISPLAY="$DISPLAY"} \
    ${XAUTHORITY:+XAUTHORITY="$XAUTHORITY"} "${hide[@]}" "$game" "$@") 2>"$tmp/err"
}
data_line() { grep -m1 '^\[info\] settings: ' "$tmp/err" || true; }

echo "== headless seeded run from $root"
play --headless --seed 11 --autoplay --frames 1200 --log-level info --prefs-dump "$tmp/prefs.json" ||
  fail "headless run: $(tail -n 5 "$tmp/err")"
data_line
data_line | grep -q "data_url=file://$root/usr/share/games/pelmora/PelmoraData/ " ||
  fail "the game did not read its data from the unpacked root"
if grep -E '^\[(error|exception)\]' "$tmp/err"; then fail "the headless run logged errors"; fi
echo "store after 1200 autoplayed frames: $(tr -d '\n ' <"$tmp/prefs.json")"

# Without the installed data the game must not find any other: the build's source tree, in reach
# for this run, is not used.
mv "$root/usr/share/games/pelmora" "$root/usr/share/games/moved"
hidden=("${hide[@]}")
hide=()
play --headless --frames 5 --log-level info || true
hide=("${hidden[@]}")
data_line | grep -q "data_url=file://" && fail "without its installed data the game still found some: $(data_line)"
echo "without the installed data: $(data_line | grep -o 'data_url=[^ ]*')"
mv "$root/usr/share/games/moved" "$root/usr/share/games/pelmora"

if command -v xvfb-run >/dev/null 2>&1; then
  echo "== window screenshot under Xvfb"
  (cd "$tmp/home" && env -i PATH=/usr/bin:/bin HOME="$tmp/home" SDL_AUDIODRIVER=dummy xvfb-run -a \
    -s "-screen 0 1280x1024x24" "${hide[@]}" "$game" --frames 180 --log-level info --screenshot "$tmp/window.png") \
    2>"$tmp/err" || fail "window run: $(tail -n 5 "$tmp/err")"
  data_line | grep -q "data_url=file://$root/usr/share/games/pelmora/PelmoraData/ " ||
    fail "the window run did not read its data from the unpacked root"
  size="$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$tmp/window.png")"
  [ "$size" = "540x960" ] || fail "window screenshot is $size, not 540x960"
  echo "window screenshot: $size, $(stat -c %s "$tmp/window.png") bytes"
  if [ -n "${PELMORA_KEEP_SHOT:-}" ]; then cp "$tmp/window.png" "$PELMORA_KEEP_SHOT"; fi
else
  echo "check.sh: xvfb-run not found; the window run was not made"
fi
echo "check.sh: package checks passed"
