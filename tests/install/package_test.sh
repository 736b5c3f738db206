#!/usr/bin/env bash
# Builds the .deb as make package does, shows its control data, has lintian look at it, and installs it
# into a throwaway root with dpkg, then runs the installed program from there.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.out" 2>&1) || fail "cpack: $(cat "$work/cpack.out")"
debs=("$work"/package/duvodisk_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no duvodisk_*.deb: $(ls "$work/package")"
deb=${debs[0]}

dpkg-deb -I "$deb" >"$work/info"
cat "$work/info"
depends=$(sed -n 's/^ Depends: //p' "$work/info")
for library in libqt6widgets6 libasound2 libc6; do
    [[ ",$depends" == *", $library"* || "$depends" == "$library"* ]] || fail "Depends lacks $library: $depends"
done
dpkg-deb -c "$deb" >"$work/contents"
grep -q " ./usr/bin/duvo$" "$work/contents" || fail "the package holds no /usr/bin/duvo"

# Errors fail the test; warnings and the rest are listed.
lintian --fail-on error --tag-display-limit 0 "$deb" | tee "$work/lintian" || fail "lintian reports errors"

# A throwaway root: an empty dpkg database, no maintainer scripts to run (the package has none), the
# dependencies being those of the machine that runs the test.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
if [ "$(id -u)" -ne 0 ]; then
    echo "package test: not installed in a throwaway root: dpkg --root needs root to give the files their owners"
    exit 0
fi
dpkg --root="$root" --log=/dev/null --force-depends -i "$deb" >"$work/dpkg.out" 2>&1 ||
    fail "dpkg --root: $(cat "$work/dpkg.out")"
dpkg --root="$root" -s duvodisk | grep -q "^Status: install ok installed" || fail "dpkg does not know it installed"
version=$(env -u DUVO_HOME HOME="$work/user" XDG_CONFIG_HOME="$work/config" "$root/usr/bin/duvo" --version)
[[ $version == "duvo (DUVODisk) "* ]] || fail "the installed duvo said: $version"
echo "package test: ok"
