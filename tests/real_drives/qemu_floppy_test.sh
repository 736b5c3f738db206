#!/usr/bin/env bash
# A real floppy controller, in a Linux guest under QEMU: the guest's floppy driver drives an emulated
# drive whose disk is a raw image on this side. duvo, given the drive with --device /dev/fd0, recognises
# a disk made here by mkfs.fat and mtools and lists its files through int 13h; then it formats used
# disks anew, which mtools and fsck.fat check here: 1.44 meg and 720 k (quick-formatted again) in a
# 3.5-inch drive, 1.2 meg in a 5.25-inch one. Skips (exit 77) where QEMU, busybox, cpio or the kernel package is missing.
#   qemu_floppy_test.sh DUVO
set -uo pipefail

duvo=$1
cache=${DUVO_KERNEL_CACHE:-/var/cache/duvodisk}
skip() { echo "SKIPPED: $*"; exit 77; }

command -v qemu-system-x86_64 >/dev/null || skip "qemu-system-x86_64 is not installed (scripts/install-deps installs it)"
busybox=$(command -v busybox) || skip "busybox is not installed (busybox-static; scripts/install-deps installs it)"
file "$busybox" 2>/dev/null | grep -q "statically linked" || ldd "$busybox" 2>&1 | grep -q "not a dynamic" ||
    skip "$busybox is not the static busybox (busybox-static)"
command -v cpio >/dev/null || skip "cpio is not installed (scripts/install-deps installs it)"
command -v mdir >/dev/null && command -v fsck.fat >/dev/null || skip "mtools and dosfstools are needed to check the disk"
deb=$(ls "$cache"/linux-image-*-amd64_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || skip "no kernel package in $cache (scripts/install-deps downloads it)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/kernel" || skip "cannot unpack $deb"
vmlinuz=$(ls "$work"/kernel/boot/vmlinuz-* | head -n 1)
module=$(find "$work/kernel/lib/modules" -name 'floppy.ko*' | head -n 1)
[ -n "$vmlinuz" ] && [ -n "$module" ] || skip "$deb holds no kernel or no floppy driver"

# The initramfs: busybox, duvo and the libraries it loads, the floppy driver, and the script to run.
root=$work/root
mkdir -p "$root"/{bin,dev,proc,sys,tmp,home}
cp "$busybox" "$root/bin/busybox"
for tool in sh mount insmod poweroff cat echo mkdir sleep sync grep sed; do ln -s busybox "$root/bin/$tool"; done
# Without its debugging sections: the guest unpacks everything into its memory.
objcopy --strip-debug "$duvo" "$root/bin/duvo"
for library in $(ldd "$duvo" | grep -o '/[^ ]*'); do
    mkdir -p "$root$(dirname "$library")"
    cp -L "$library" "$root$library"
done
case $module in
    *.xz) xz -dc "$module" >"$root/floppy.ko" ;;
    *.zst) zstd -dqc "$module" >"$root/floppy.ko" ;;
    *) cp "$module" "$root/floppy.ko" ;;
esac
cat >"$root/init" <<'INIT'
#!/bin/sh
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
insmod /floppy.ko
sleep 1
export DUVO_HOME=/home
cd /home
run() {
    echo "== duvo $*"
    # Not to the console: progress would redraw its line there at every step.
    duvo "$@" </dev/null 2>/tmp/messages
    local status=$?
    cat /tmp/messages
    echo "== exit $status"
}
# The kernel's command line names the disk types to format in A: and B:; with none, A: is read.
arg() { sed -n "s/.*duvo\.$1=\([0-9]*\).*/\1/p" /proc/cmdline; }
run drive A: --device /dev/fd0
if [ -z "$(arg a)" ]; then
    run analyze A:
    run dir A:
else
    run format A: --type "$(arg a)" --verify --label REALDRIVE
    [ -n "$(arg quick)" ] && run format A: --quick --label REALDRIVE
fi
if [ -n "$(arg b)" ]; then
    run drive B: --device /dev/fd1
    run format B: --type "$(arg b)" --verify --label REALDRIVE
fi
sync
poweroff -f
INIT
chmod +x "$root/init"
(cd "$root" && find . | cpio -o -H newc --quiet) | gzip -1 >"$work/initramfs.gz"

# One guest run: the disk types to format (kernel arguments "duvo.a=N duvo.b=N", or none to read A:),
# then per drive its image and the emulated drive's type (144: 1.44 meg, 120: 1.2 meg).
boot() {
    local formats=$1 image=$2 drive_type=$3
    local second=()
    [ $# -ge 5 ] && second=(-global isa-fdc.fdtypeB="$5" -drive "file=$4,if=floppy,format=raw,index=1")
    timeout 300 qemu-system-x86_64 -nographic -no-reboot -m 512 -accel tcg \
        -kernel "$vmlinuz" -initrd "$work/initramfs.gz" \
        -append "console=ttyS0 panic=-1 quiet $formats" \
        -global isa-fdc.fdtypeA="$drive_type" \
        -drive "file=$image,if=floppy,format=raw,index=0" "${second[@]}" 2>&1 | tr -d '\r'
}

status=0
check() {
    local what=$1 kilobytes=$2 drive_type=$3
    local image=$work/disk.img
    rm -f "$image"
    mkfs.fat -C -n REALDRIVE "$image" "$kilobytes" >/dev/null || skip "mkfs.fat cannot make the disk"
    echo "from the host" >"$work/HELLO.TXT"
    MTOOLS_SKIP_CHECK=1 mcopy -i "$image" "$work/HELLO.TXT" ::/HELLO.TXT || skip "mcopy cannot write the disk"
    local before
    before=$(sha256sum <"$image")
    local log
    log=$(boot "" "$image" "$drive_type")
    local failed=0
    grep -q "A:  .*/dev/fd0  real drive" <<<"$log" || failed=1
    grep -q "REALDRIVE" <<<"$(sed -n '/== duvo analyze/,/== exit/p' <<<"$log")" || failed=1
    grep -q "HELLO" <<<"$(sed -n '/== duvo dir/,/== exit/p' <<<"$log")" || failed=1
    [ "$(sha256sum <"$image")" = "$before" ] || { echo "FAILED: $what: looking at the disk changed it"; failed=1; }
    if [ $failed -ne 0 ]; then
        echo "FAILED: $what: duvo in the guest did not read the disk through /dev/fd0"
        echo "$log" | sed -n '/== duvo drive/,$p' | head -n 60
        status=1
        return
    fi
    echo "$what: the guest's duvo read the label and the files through /dev/fd0"
}

# A used DOS disk of so many kilobytes (a DOS disk takes no "continue formatting?" question).
used_disk() {
    local image=$1 kilobytes=$2
    rm -f "$image"
    mkfs.fat -C -n OLDLABEL "$image" "$kilobytes" >/dev/null || skip "mkfs.fat cannot make the disk"
    MTOOLS_SKIP_CHECK=1 mcopy -i "$image" "$work/HELLO.TXT" ::/HELLO.TXT || skip "mcopy cannot write the disk"
}

# The guest's format of the disk in a drive, checked here: the new label, the free bytes of an empty
# disk, a clean file system.
check_formatted() {
    local what=$1 letter=$2 image=$3 free=$4 log=$5
    local failed=0
    local exits
    exits=$(sed -n "/== duvo format $letter/,/== exit/p" <<<"$log" | grep "== exit")
    grep -q "== exit 0" <<<"$exits" && ! grep -qv "== exit 0" <<<"$exits" || failed=1
    local listing info
    listing=$(MTOOLS_SKIP_CHECK=1 mdir -i "$image" ::/ 2>&1)
    info=$(MTOOLS_SKIP_CHECK=1 minfo -i "$image" :: 2>&1)
    grep -q "Volume in drive : is REALDRIVE" <<<"$listing" || { echo "FAILED: $what: mdir shows no label REALDRIVE"; failed=1; }
    grep -Eq "^ +$free bytes free" <<<"$listing" || { echo "FAILED: $what: mdir does not show $free bytes free"; failed=1; }
    grep -q 'disk label="REALDRIVE' <<<"$info" || { echo "FAILED: $what: minfo shows no label REALDRIVE"; failed=1; }
    fsck.fat -n "$image" >"$work/fsck.log" 2>&1 || { echo "FAILED: $what: fsck.fat -n finds faults"; cat "$work/fsck.log"; failed=1; }
    if [ $failed -ne 0 ]; then
        echo "FAILED: $what: duvo in the guest did not format the disk in $letter through the floppy driver"
        echo "$log" | sed -n '/== duvo drive/,$p' | head -n 60
        echo "$listing"
        status=1
        return
    fi
    echo "$what: the guest's duvo formatted the disk through the floppy driver; mtools and fsck.fat find it sound"
}

check "1.44 meg" 1440 144
used_disk "$work/a.img" 1440
used_disk "$work/b.img" 1200
log=$(boot "duvo.a=6 duvo.b=4" "$work/a.img" 144 "$work/b.img" 120)
check_formatted "1.44 meg format" A: "$work/a.img" "1 457 664" "$log"
check_formatted "1.2 meg format in a 5.25-inch drive" B: "$work/b.img" "1 213 952" "$log"
used_disk "$work/a.img" 720
log=$(boot "duvo.a=2 duvo.quick=1" "$work/a.img" 144)
check_formatted "720 k format, then a quick format, in a 1.44 meg drive" A: "$work/a.img" "730 112" "$log"
exit $status
