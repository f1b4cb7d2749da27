#!/bin/sh
# How soon the first picture is on screen in a real window (under Xvfb), from exec to the end of
# the first frame's present (the frame log's first line), against the same machine's `--version`
# run from exec to exit. Prints the medians of RUNS runs (default 7) and their ratio.
#
#   bench/first-picture.sh [build/velmidash]
set -eu
game=${1:-build/velmidash}
if [ -z "${FIRST_PICTURE_INNER:-}" ]; then
  FIRST_PICTURE_INNER=1 exec xvfb-run -a -s '-screen 0 1280x800x24' "$0" "$game"
fi
runs=${RUNS:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wait 500\nquit\n' | "$game" --headless --docs "$work/docs" --script - >/dev/null
printf 'wait 300\nquit\n' >"$work/session.txt"

now_us() { date +%s%6N; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

i=0
while [ "$i" -lt "$runs" ]; do
  start=$(now_us)
  "$game" --version >/dev/null
  echo $(($(now_us) - start)) >>"$work/version"

  rm -f "$work/frames"
  mkfifo "$work/frames"
  start=$(now_us)
  "$game" --docs "$work/docs" --frame-log "$work/frames" --script "$work/session.txt" >/dev/null &
  pid=$!
  exec 3<"$work/frames"
  read -r _ <&3
  echo $(($(now_us) - start)) >>"$work/picture"
  cat <&3 >/dev/null
  exec 3<&-
  wait "$pid"
  i=$((i + 1))
done

version=$(median <"$work/version")
picture=$(median <"$work/picture")
echo "version_ms $(awk -v v="$version" 'BEGIN {printf "%.1f", v / 1000}')"
echo "first_picture_ms $(awk -v v="$picture" 'BEGIN {printf "%.1f", v / 1000}')"
echo "ratio $(awk -v p="$picture" -v v="$version" 'BEGIN {printf "%.1f", p / v}')"
