#!/usr/bin/env bash
# Starts the program on a private X server with a fresh home folder and checks that the window
# "Yorbi Contacts" of 1280x720 appears with the vCard file dialog ("Open") of the first contacts load, and
# that a program without data/app.so beside it ends with exit code 1 and shows no window.
set -uo pipefail
program="$1"

if ! command -v Xvfb >/dev/null || ! command -v xwininfo >/dev/null; then
  echo "smoke: Xvfb or xwininfo is not installed; skipped"
  exit 77
fi

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
finish() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "smoke: FAILED: $*"
  [ -f "$work/app.log" ] && sed -n '1,40p' "$work/app.log"
  exit 1
}

mkdir -p "$work/home" "$work/data" "$work/config" "$work/cache" "$work/runtime"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
  XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb
# The X keyboard library's strndup of a buffer with no NUL inside its bound is sound, but the
# strict string checks of the test run call it an overflow.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}:strict_string_checks=0"

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 50); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

# Top-level windows as "id "name": (...) WxH+X+Y ...", one a line.
windows() { xwininfo -root -children 2>/dev/null | grep -E '^ +0x'; }
window_named() { windows | grep -F "\"$1\":"; }

"$program" >"$work/app.log" 2>&1 &
app_pid=$!
main=""
dialog=""
for _ in $(seq 1 450); do
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
  main="$(window_named "Yorbi Contacts" | grep -E ' [0-9]+x[0-9]+\+' | head -n1)"
  dialog="$(window_named "Open" | grep -F '("yorbi_contacts"' | head -n1)"
  if [ -n "$main" ] && [ -n "$dialog" ]; then
    window_id="$(echo "$main" | awk '{print $1}')"
    if xwininfo -id "$window_id" | grep -q "Map State: IsViewable"; then
      break
    fi
  fi
  sleep 0.1
done
[ -n "$main" ] || fail "no window titled \"Yorbi Contacts\""
echo "$main" | grep -qE ' 1280x720\+' || fail "the window is not 1280x720: $main"
[ -n "$dialog" ] || fail "the vCard file dialog did not open"
echo "smoke: window: $(echo "$main" | sed 's/^ *//')"
echo "smoke: file dialog: $(echo "$dialog" | sed 's/^ *//')"
kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=""

# The same program without its data folder.
mkdir -p "$work/bare"
cp "$program" "$work/bare/yorbi_contacts"
timeout 20 "$work/bare/yorbi_contacts" >"$work/bare.log" 2>&1 &
bare_pid=$!
shown=""
while kill -0 "$bare_pid" 2>/dev/null; do
  [ -n "$(window_named "Yorbi Contacts")" ] && shown=yes
  sleep 0.05
done
wait "$bare_pid"
code=$?
[ "$code" -eq 1 ] || fail "without data/app.so the program ended with $code, not 1"
[ -z "$shown" ] || fail "without data/app.so a window appeared"
echo "smoke: without data/app.so: exit code 1, no window"
