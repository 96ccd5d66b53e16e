#!/bin/sh
# The Debian package as a user gets it: built by CPack, unpacked into a scratch root with `dpkg -x`, its
# files and desktop entry checked, its declared dependencies held against what the program links, and the
# installed game run from there: `check`, the demo and a short script, with no flag pointing at its content.
# Usage: package_test.sh BUILD_DIR OUT_DIR. Exit 77 (skipped) without dpkg-deb or desktop-file-validate.
set -eu
build=$1
out=$2
for tool in cpack dpkg-deb desktop-file-validate readelf; do
    command -v "$tool" >/dev/null 2>&1 || { echo "package test skipped: $tool is not installed (tools/deps.sh installs it)"; exit 77; }
done
fail() { echo "package test failed: $*"; exit 1; }

rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out/cpack" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack"; }
deb=$(ls "$out"/cpack/*.deb)
root="$out/root"
dpkg-deb -x "$deb" "$root"
echo "built $(basename "$deb"), $(wc -c <"$deb") bytes"

for f in usr/games/terminus usr/share/terminus/scene/index.txt usr/share/terminus/demo.tscript \
         usr/share/applications/terminus.desktop usr/share/icons/hicolor/scalable/apps/terminus.svg \
         usr/share/icons/hicolor/48x48/apps/terminus.png usr/share/icons/hicolor/256x256/apps/terminus.png; do
    [ -f "$root/$f" ] || fail "the package has no /$f"
done
[ -x "$root/usr/games/terminus" ] || fail "/usr/games/terminus is not executable"
desktop-file-validate "$root/usr/share/applications/terminus.desktop" || fail "the desktop entry is not valid"
grep -qx "Exec=/usr/games/terminus" "$root/usr/share/applications/terminus.desktop" || fail "the desktop entry does not start /usr/games/terminus"
grep -qx "Icon=terminus" "$root/usr/share/applications/terminus.desktop" || fail "the desktop entry's icon is not the package's"
echo "contents: the game, its content, the desktop entry (valid) and the icons"

# Every library the program links comes from a package the .deb depends on.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in $(readelf -d "$root/usr/games/terminus" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
    path=$(ldconfig -p | awk -v l="$lib" '$1 == l { print $NF; exit }')
    [ -n "$path" ] || fail "$lib is not on this system"
    owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -1 | cut -d: -f1) || true
    [ -n "$owner" ] || owner=$(dpkg -S "$path" 2>/dev/null | head -1 | cut -d: -f1) || true
    [ -n "$owner" ] || fail "no Debian package owns $lib"
    echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$owner" || fail "$lib comes from $owner, which Depends does not name: $depends"
done
echo "$depends" | grep -q fonts-dejavu-core || fail "Depends does not name the font"
echo "dependencies: every linked library's package is declared ($depends)"

# The installed game, from the scratch root, with nothing telling it where its content is.
game="$root/usr/games/terminus"
home="$out/home"
mkdir -p "$home"
run() { env -u TERMINUS_ASSETS HOME="$home" XDG_DATA_HOME="$home/data" "$@"; }
run "$game" check >"$out/check.txt" 2>&1 || { cat "$out/check.txt"; fail "the installed game's check failed"; }
run "$game" demo >"$out/demo.txt" 2>&1 || { cat "$out/demo.txt"; fail "the installed game's demo failed"; }
cat >"$out/short.tscript" <<'SCRIPT'
# The title's Start, onto the first platform, and the save written there.
tap Start_button
wait 3
expect view -1700 -1700
pause
SCRIPT
run "$game" script "$out/short.tscript" --data-dir "$home/data/terminus" >"$out/script.txt" 2>&1 ||
    { cat "$out/script.txt"; fail "the short script failed in the installed game"; }
[ -f "$home/data/terminus/player.txt" ] || fail "the script left no save"
echo "installed game: check, the demo and a short script pass"

# It is the installed content the game read, not the source tree's beside the build: damaged there,
# check must find the damage.
echo "Broken_line parent=Nowhere at=x" >>"$root/usr/share/terminus/scene/views.scene"
if run "$game" check >"$out/check-damaged.txt" 2>&1; then fail "check passed on damaged installed content: it read another copy"; fi
grep -q "Broken_line" "$out/check-damaged.txt" || { cat "$out/check-damaged.txt"; fail "check did not find the damage in the installed content"; }
echo "content: read from $root/usr/share/terminus, beside the program"

# The manual page says what --help says: every option the program lists is in it.
[ -f "$root/usr/share/man/man6/terminus.6.gz" ] || fail "the package has no manual page"
[ -f "$root/usr/share/doc/terminus/copyright" ] || fail "the package has no copyright file"
manual=$(gzip -dc "$root/usr/share/man/man6/terminus.6.gz" | sed 's/\\-/-/g')
for option in $(run "$game" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    echo "$manual" | grep -q -- "$option" || fail "the manual page does not name $option, which --help lists"
done
echo "manual page: names every option of --help"

# The platforms' own referees, where they are installed (tools/deps.sh installs both): no error, no warning.
if command -v lintian >/dev/null 2>&1; then
    lintian --no-tag-display-limit "$deb" >"$out/lintian.txt" 2>&1 || true
    if grep -E '^[EW]: ' "$out/lintian.txt"; then fail "lintian reports errors or warnings"; fi
    echo "lintian: no error, no warning"
else
    echo "lintian: not installed, not run"
fi
if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate --no-net --explain "$root"/usr/share/metainfo/*.metainfo.xml >"$out/appstream.txt" 2>&1 ||
        { cat "$out/appstream.txt"; fail "appstreamcli validate failed"; }
    if grep -E '^[EW]: ' "$out/appstream.txt"; then fail "appstreamcli reports errors or warnings"; fi
    grep -q "<launchable type=\"desktop-id\">terminus.desktop</launchable>" "$root"/usr/share/metainfo/*.metainfo.xml ||
        fail "the metainfo does not launch the package's desktop entry"
    echo "appstream: the metainfo is valid"
else
    echo "appstreamcli: not installed, not run"
fi
echo "package test passed"
