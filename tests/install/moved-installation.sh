#!/bin/sh
# An installed tree moved elsewhere still runs from its own share/velmidash, and neither the
# executable nor a run of it refers to the tree it was built in.
#   moved-installation.sh BUILD SOURCE APP_ID SETTINGS
. "$(dirname "$0")/common.sh"
build=$1 source=$2 id=$3 settings=$4

install_into "$build" "$work/first"
mv "$work/first" "$work/moved"
prefix=$work/moved
share=$prefix/share/velmidash

for f in bin/velmidash share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/velmidash.6.gz; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
# The resource folder is the built one, file for file: nothing left out, none of CMake's own
# files, no hidden placeholders. The font is a link that resolves.
(cd "$build/assets" && find . -path ./CMakeFiles -prune -o \( -type f -o -type l \) -print |
  grep -v -e '^\./Makefile$' -e '^\./cmake_install\.cmake$' -e '/\.[^/]*$' | sort) >"$work/built"
(cd "$share" && find . \( -type f -o -type l \) | sort) >"$work/installed"
diff "$work/built" "$work/installed" >&2 || fail "the installed resources differ from the built ones"
[ -r "$share/fonts/Arista.ttc" ] || fail "the installed font does not resolve"

# The entry's icon is in the hicolor theme at 48x48 and more, each picture the size its folder says.
icon=$(sed -n 's/^Icon=//p' "$prefix/share/applications/$id.desktop")
[ "$icon" = "$id" ] || fail "the entry's icon is $icon"
sizes=0
for png in "$prefix"/share/icons/hicolor/*/apps/"$id".png; do
  folder=$(basename "$(dirname "$(dirname "$png")")")
  [ "$(png_size "$png")" = "$folder" ] || fail "$png is $(png_size "$png")"
  sizes=$((sizes + 1))
done
[ -f "$prefix/share/icons/hicolor/48x48/apps/$id.png" ] && [ "$sizes" -ge 4 ] || fail "icon sizes: $sizes"

names_no_build_path "$prefix/bin/velmidash" "$source" "$build"
"$prefix/bin/velmidash" --help >"$work/help.txt"
grep -qF "(default: $share)" "$work/help.txt" || fail "--help does not name $share"
# The manual page describes every option --help lists.
gzip -dc "$prefix/share/man/man6/velmidash.6.gz" | sed 's/\\-/-/g' >"$work/manual"
for option in $(grep -o -- '--[a-z-]*' "$work/help.txt" | sort -u); do
  grep -qF -- "$option" "$work/manual" || fail "the manual page lacks $option"
done

# A short headless run, traced: every file name it touches is outside the build tree.
cp "$settings" "$work/settings.json"
printf 'wait 1000\ndump\nquit\n' >"$work/script.txt"
cd "$work"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"  # the leak check stops under ptrace
status=0
strace -f -qq -e trace=%file -o "$work/trace.txt" "$prefix/bin/velmidash" --headless --docs "$work/docs" \
  --settings "$work/settings.json" --script "$work/script.txt" >"$work/out.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work/out.txt" >&2; fail "the moved game exited $status"; }
grep -q '"scene":"SceneWelcome"' "$work/out.txt" || fail "the moved game did not reach the welcome menu"
grep -qF "\"$share/Player/" "$work/trace.txt" || fail "the trace shows no resource read from $share"
if grep -F -e "$source" -e "$build" "$work/trace.txt" >&2; then fail "the moved game looked into the build tree"; fi
echo "moved installation: ok"
