# Shared by the install tests: a scratch folder that goes away, a failure that says why, and an
# installation of the build tree into a prefix.
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
work=$(cd "$work" && pwd -P)  # the executable sees its real path; compare against the same

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

install_into() {  # BUILD PREFIX
  cmake --install "$1" --prefix "$2" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "cmake --install"; }
}

png_size() {  # FILE -> "WxH" from the PNG header
  set -- $(od -An -tu1 -j16 -N8 "$1")
  echo "$(( ($1 << 24) | ($2 << 16) | ($3 << 8) | $4 ))x$(( ($5 << 24) | ($6 << 16) | ($7 << 8) | $8 ))"
}

names_no_build_path() {  # EXECUTABLE SOURCE BUILD
  # Sanitizer builds keep each instrumented check's absolute source name; they are never shipped.
  if [ "${VELMIDASH_SANITIZED:-0}" = 1 ]; then
    echo "sanitizer build: not checked for build paths"
    return 0
  fi
  if strings -a "$1" | grep -F -e "$2" -e "$3" >&2; then fail "$1 names the build tree"; fi
}
