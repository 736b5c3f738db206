#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR as a distribution would (prefix /usr), runs the installed
# programs as a user with no DUVO_HOME would, and checks the installed tree with the desktop's own tools.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
fail() { echo "install test: $*" >&2; exit 1; }

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr
for file in bin/duvo bin/duvodisk share/applications/duvodisk.desktop share/mime/packages/duvodisk.xml \
            share/duvodisk/installed share/doc/duvodisk/README.md; do
    [ -e "$usr/$file" ] || fail "$file is not installed"
done

# The installed program keeps its home in $XDG_CONFIG_HOME/duvodisk, never beside itself, even where
# it could write (the test may run as root, and DESTDIR is ours).
run() { env -u DUVO_HOME HOME="$work/user" XDG_CONFIG_HOME="$work/config" "$@"; }
run "$usr/bin/duvo" about | grep -q "^Version " || fail "duvo about printed no version"
[ "$(run "$usr/bin/duvo" --version)" = "$(run "$usr/bin/duvodisk" --version | sed 's/^duvodisk/duvo/')" ] ||
    fail "duvo and duvodisk disagree on the version"
run "$usr/bin/duvo" format A: --type 6 --label INSTALLED >"$work/format.out" 2>&1 ||
    fail "duvo format failed: $(cat "$work/format.out")"
home=$work/config/duvodisk
grep -q "bytes total disk space" "$work/format.out" || fail "duvo format: $(cat "$work/format.out")"
[ -f "$home/disk-a.dti" ] && [ -d "$home/drive_c" ] || fail "the default drives were not made in $home"
[ "$(ls "$usr/bin")" = "$(printf 'duvo\nduvodisk')" ] || fail "files appeared beside the programs: $(ls "$usr/bin")"
[ ! -e "$work/user/.config" ] || fail "XDG_CONFIG_HOME was not used"

# The desktop entry and the MIME package, as the desktop's tools read them.
desktop-file-validate "$usr/share/applications/duvodisk.desktop"
cp -r "$usr/share/mime" "$work/mime"
XDG_DATA_DIRS=$work update-mime-database "$work/mime" 2>"$work/mime.err" || fail "update-mime-database: $(cat "$work/mime.err")"
[ ! -s "$work/mime.err" ] || fail "update-mime-database: $(cat "$work/mime.err")"
grep -q "application/x-duvodisk-track-image" "$work/mime/types" || fail "the track image type is not known"
grep -q "application/x-duvodisk-copy-image:\*.zdk" "$work/mime/globs" || fail "*.zdk is not known"
echo "install test: ok"
