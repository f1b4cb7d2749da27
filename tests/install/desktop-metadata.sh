#!/bin/sh
# The installed menu entry and AppStream metadata pass freedesktop.org's validators (skipped,
# exit 77, where neither validator is installed).
#   desktop-metadata.sh BUILD APP_ID
. "$(dirname "$0")/common.sh"
build=$1 id=$2

install_into "$build" "$work/prefix"
checked=0
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
  checked=$((checked + 1))
fi
if command -v appstreamcli >/dev/null; then
  # the tree form also checks that the metadata's launchable entry is installed beside it
  appstreamcli validate-tree --no-net "$work/prefix" || fail "appstreamcli validate-tree"
  checked=$((checked + 1))
fi
[ "$checked" -gt 0 ] || { echo "no validator installed"; exit 77; }
echo "desktop metadata: ok ($checked validators)"
