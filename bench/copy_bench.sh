#!/bin/sh
# The whole-process time of a 2.88 meg disk-to-disk copy through the temporary image on C:
# (`duvo copy A: B:`), as a ratio to two `cp` of an image file of the same size (the read into the
# image and the write out of it). The median of RUNS runs of each; aim: within 3x.
#
#   bench/copy_bench.sh [RUNS]      (default 7; build first with make)
set -eu

runs=${1:-7}
root=$(cd "$(dirname "$0")/.." && pwd)
duvo="$root/build/duvo"
[ -x "$duvo" ] || { echo "build first: make" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export DUVO_HOME="$work/home"
mkdir -p "$DUVO_HOME"

"$duvo" drive A: --kind 2880 >/dev/null
"$duvo" drive A: --new "$work/home/source.dti" >/dev/null
"$duvo" format A: --type 10 >/dev/null 2>&1
head -c 2949128 /dev/urandom >"$work/image.zdk"

now() { date +%s%N; }

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

copy_times=""
cp_times=""
i=0
while [ "$i" -lt "$runs" ]; do
    start=$(now)
    "$duvo" copy A: B: >/dev/null 2>&1 || { echo "duvo copy failed" >&2; exit 1; }
    copy_times="$copy_times $(($(now) - start))"

    start=$(now)
    cp "$work/image.zdk" "$work/one.zdk"
    cp "$work/one.zdk" "$work/two.zdk"
    cp_times="$cp_times $(($(now) - start))"
    rm -f "$work/one.zdk" "$work/two.zdk"
    i=$((i + 1))
done

copy_ms=$(echo $copy_times | tr ' ' '\n' | median | awk '{ printf "%.1f", $1 / 1e6 }')
cp_ms=$(echo $cp_times | tr ' ' '\n' | median | awk '{ printf "%.1f", $1 / 1e6 }')
ratio=$(awk -v a="$copy_ms" -v b="$cp_ms" 'BEGIN { printf "%.1f", (b > 0) ? a / b : 0 }')
echo "2.88 meg disk-to-disk copy (duvo copy A: B:): median of $runs runs $copy_ms ms"
echo "two cp of a 2,949,128-byte image:               median of $runs runs $cp_ms ms"
echo "ratio: ${ratio}x (aim: within 3x)"
