#!/bin/sh
# The Debian package holds the installed tree under /usr, depends on the package of every shared
# library the executable links (and on the font it links to), and names no build path.
#   debian-package.sh BUILD SOURCE APP_ID
. "$(dirname "$0")/common.sh"
build=$1 source=$2 id=$3

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/velmidash_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = velmidash ] && [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "control fields"

dpkg-deb -x "$deb" "$work/root"
for f in usr/bin/velmidash usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/48x48/apps/$id.png usr/share/velmidash/Config/ServiceParams.json; do
  [ -f "$work/root/$f" ] || fail "not in the package: /$f"
done
[ "$(readlink "$work/root/usr/share/velmidash/fonts/Arista.ttc")" = ../../fonts/truetype/wqy/wqy-microhei.ttc ] ||
  fail "the font is not a relative link to the system's"
exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$work/root/usr/share/applications/$id.desktop")
[ -x "$work/root/usr/bin/$exec" ] || fail "the menu entry starts $exec, which the package does not hold in /usr/bin"

# Depends as bare package names, one a line (versions and alternatives' bars dropped).
dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' | grep -v '^$' >"$work/depends"
grep -qx fonts-wqy-microhei "$work/depends" || fail "no dependency on the font package"
ldd "$work/root/usr/bin/velmidash" >"$work/ldd"
for lib in $(readelf -d "$work/root/usr/bin/velmidash" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
  # the folder it loads from, matched as /lib or /usr/lib alike (Debian's /usr is merged)
  path=$(sed -n "s|^[[:space:]]*$lib => \([^ ]*\) .*|\1|p" "$work/ldd")
  [ -n "$path" ] || fail "$lib is not found: $(cat "$work/ldd")"
  owner=$(dpkg -S "*/$(basename "$(dirname "$path")")/$lib" 2>/dev/null | head -n 1 | sed 's/[:,].*//')
  [ -n "$owner" ] || fail "no package holds $path"
  grep -qx "$owner" "$work/depends" || fail "$lib comes from $owner, which is not a dependency: $(cat "$work/depends")"
done

names_no_build_path "$work/root/usr/bin/velmidash" "$source" "$build"
echo "debian package: ok"
