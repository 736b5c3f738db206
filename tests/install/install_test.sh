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
            share/duvodisk/installed share/doc/duvodisk/README.md share/doc/duvodisk/copyright \
            share/man/man1/duvo.1.gz share/man/man1/duvodisk.1.gz share/bash-completion/completions/duvo \
            share/icons/hicolor/scalable/apps/duvodisk.svg share/icons/hicolor/{16x16,32x32,48x48,256x256}/apps/duvodisk.png; do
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
head -c 300 "$usr/share/icons/hicolor/scalable/apps/duvodisk.svg" | grep -q "<svg" || fail "the SVG icon is no SVG"

# Both manual pages render without a warning, as lintian asks man to render them.
for page in duvo duvodisk; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$usr/share/man/man1/$page.1.gz" \
        >"$work/$page.rendered" 2>"$work/$page.warnings" || fail "man -l $page.1 failed"
    [ ! -s "$work/$page.warnings" ] || fail "man -l $page.1: $(cat "$work/$page.warnings")"
done
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$usr/share/man/man1/duvo.1.gz" 2>/dev/null | grep -q -- "--insert FILE" ||
    fail "duvo(1) does not show the drive command's usage"

# The completion, found where bash-completion looks for it, completes "duvo dr" to "drive".
completed=$(XDG_DATA_DIRS=$usr/share bash --norc -c '
    source /usr/share/bash-completion/bash_completion
    _completion_loader duvo
    complete -p duvo >&2
    COMP_WORDS=(duvo dr); COMP_CWORD=1; COMP_LINE="duvo dr"; COMP_POINT=${#COMP_LINE}
    _duvo duvo dr duvo
    echo "${COMPREPLY[*]}"
    COMP_WORDS=(duvo drive A: --protect o); COMP_CWORD=4
    _duvo duvo o --protect
    echo "${COMPREPLY[*]}"' 2>"$work/complete-p")
[ "$completed" = "$(printf 'drive\non off')" ] || fail "completion gave: $completed"
grep -q -- "-F _duvo duvo" "$work/complete-p" || fail "complete -p duvo: $(cat "$work/complete-p")"
echo "install test: ok"
