#!/bin/sh
# The game in a real window under Xvfb: the welcome menu, a run from its play button flown with
# no input for RUN_MS (default 3 minutes: the run, then its results), the results' menu button
# back to the menu. Prints the peak resident memory of the game and its worst frame after the
# first (the largest draw + update + present of its --frame-log).
#
#   bench/window-session.sh [build/velmidash]     RUN_MS=60000 for a shorter session
set -eu
game=${1:-build/velmidash}
run_ms=${RUN_MS:-180000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A first launch to make the records, with the lesson marked done so play starts a run.
printf 'wait 500\nquit\n' | "$game" --headless --docs "$work/docs" --script - >/dev/null
sed -i 's/"isHelp":0/"isHelp":1/' "$work/docs/Game.json"
printf 'wait 3000\ntap btn_play\nwait %s\ntap btn_menu\nwait 3000\nquit\n' "$run_ms" >"$work/session.txt"

xvfb-run -a -s '-screen 0 1280x800x24' /usr/bin/time -f '%M' -o "$work/rss" \
  "$game" --docs "$work/docs" --frame-log "$work/frames.txt" --script "$work/session.txt" >"$work/log.txt"

echo "peak_rss_mb $(awk '{printf "%.1f", $1 / 1024}' "$work/rss")"
tail -n +2 "$work/frames.txt" | awk '
  {t = $2 + $3 + $4; if (t > w) {w = t; f = $1}; n++}
  END {printf "worst_frame_ms %.1f (frame %d of %d)\n", w / 1000, f, n + 1}'
