#!/usr/bin/env bash
# Runs a command on a fresh virtual X server with a light window manager, so
# window checks see windows managed as on a desktop. The command runs only
# once the window manager has taken the screen; a window manager that never
# does fails the run, and one that ends before the command is named, each
# with what it said. The window manager keeps its log and session files in a
# temporary folder of its own, removed with the run, not in the user's cache.
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash -c '
  wm_log=$(mktemp)
  wm_cache=$(mktemp -d)
  trap "rm -rf \"\$wm_log\" \"\$wm_cache\"" EXIT
  XDG_CACHE_HOME="$wm_cache" openbox >"$wm_log" 2>&1 &
  wm=$!
  # A machine busy with other tests can take a while to start it.
  managed=
  for _ in $(seq 600); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
      managed=1
      break
    fi
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  if [[ -z "$managed" ]]; then
    echo "with-xvfb: the window manager did not take the screen:" >&2
    cat "$wm_log" >&2
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    exit 1
  fi
  status=0
  "$@" || status=$?
  if ! kill -0 "$wm" 2>/dev/null; then
    echo "with-xvfb: the window manager ended during the run:" >&2
    cat "$wm_log" >&2
  fi
  kill "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
  exit "$status"
' with-xvfb "$@"
