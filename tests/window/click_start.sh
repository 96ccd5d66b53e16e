#!/bin/sh
# The real window under Xvfb: a synthetic click on Start changes the view, and the window's own
# screenshots are pictures, not blank. The console reports what the game sees.
# Usage: click_start.sh TERMINUS PNG_PROBE WORK_DIR. Exit 77 (skipped) without xvfb-run or xdotool.
set -eu
terminus=$1 probe=$2 work=$3

if [ "${TERMINUS_INSIDE_XVFB:-}" != 1 ]; then
    for tool in xvfb-run xdotool; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "window test skipped: $tool is not installed (tools/deps.sh installs it)"
            exit 77
        fi
    done
    rm -rf "$work"
    mkdir -p "$work"
    TERMINUS_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 800x1100x24" sh "$0" "$@"
fi

out=$work/out.txt err=$work/err.txt
# The system's X and GL libraries keep memory to the end; that is not the game's to answer for.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy \
    "$terminus" window --data-dir "$work/data" --shots "$work/shots" --size 540x960 >"$out" 2>"$err" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

fail() {
    echo "window test: $*"
    echo "--- the console's answers"
    cat "$out"
    echo "--- the game's log"
    tail -n 20 "$err"
    exit 1
}

# Waits, at most 60 seconds, for a line of the console's answers.
answered() {
    i=0
    until grep -q "$1" "$out"; do
        i=$((i + 1))
        [ "$i" -le 600 ] || fail "no answer matching $1"
        kill -0 "$pid" 2>/dev/null || fail "the game ended"
        sleep 0.1
    done
}

# Types one line into the open console.
console() {
    xdotool type --delay 15 "$1"
    xdotool key Return
}

wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Terminus$' | head -n 1) || true
[ -n "$wid" ] || fail "no window appeared"
# Without a window manager the keyboard follows the pointer: keep it over the window.
xdotool mousemove --window "$wid" 20 20
xdotool windowfocus "$wid" 2>/dev/null || true

# The title's buttons are up three seconds after the start.
xdotool key grave
console "wait 3"
console "print view"
console "print object Start_button"
console "shot before"
answered '"shot":.*before.png'
xdotool key grave

# Start's centre in the game's pixels, which are the window's own (no high-density display under Xvfb).
set -- $(sed -n 's/.*"object":"Start_button".*"screen":\[\([0-9.]*\),\([0-9.]*\)\].*/\1 \2/p' "$out")
[ $# -eq 2 ] || fail "the console did not say where Start is"
x=$(awk -v sx="$1" 'BEGIN { printf "%d", sx }')
y=$(awk -v sy="$2" 'BEGIN { printf "%d", sy }')
xdotool mousemove --window "$wid" "$x" "$y" click 1

xdotool key grave
console "wait 5"
console "print view"
console "shot after"
answered '"shot":.*after.png'

first=$(grep -m 1 '"view"' "$out")
last=$(grep '"view"' "$out" | tail -n 1)
echo "before the click: $first"
echo "after the click:  $last"
case $first in *'"view":[0.0,0.0]'*) ;; *) fail "the game did not start on the title" ;; esac
case $last in *'"view":[-1700.0,-1700.0]'*) ;; *) fail "the click on Start did not walk onto the platform" ;; esac

for shot in before after; do
    probe_out=$("$probe" "$work/shots/$shot.png") || fail "cannot read the $shot screenshot"
    echo "$shot.png: $probe_out"
    colours=${probe_out##* }
    [ "$colours" -gt 20 ] || fail "the $shot screenshot is blank"
done
"$probe" "$work/shots/before.png" "$work/shots/after.png" | grep -q differ || fail "the screen did not change"

# A second game on the same save says that one is running and leaves it alone (the dummy driver, so
# that its message box cannot wait for a click).
second=0
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
    timeout 60 "$terminus" window --data-dir "$work/data" >"$work/second.txt" 2>&1 || second=$?
[ "$second" -eq 2 ] || fail "a second game on the same folder ended with status $second: $(cat "$work/second.txt")"
grep -q "already running on $work/data" "$work/second.txt" || fail "the second game did not say why: $(cat "$work/second.txt")"
kill -0 "$pid" 2>/dev/null || fail "the first game ended when the second tried to start"

# Closing the window ends the game as the player would, and it says nothing went wrong.
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "the game ended with status $status"
echo "window test passed"
