#!/bin/sh
# The whole-process time of `duvo dir A:\SUB` on a directory of 10,000 files made by mtools: the Disk
# Directory opens every file it lists, and each opening searches the directory from its start, so the
# sectors read grow with the square of the count. The median of RUNS runs; aim: within 5 s.
#
#   bench/dir_bench.sh [RUNS]      (default 1; build first with make)
set -eu

runs=${1:-1}
files=10000
root=$(cd "$(dirname "$0")/.." && pwd)
duvo="$root/build/duvo"
[ -x "$duvo" ] || { echo "build first: make" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export DUVO_HOME="$work/home" MTOOLS_SKIP_CHECK=1
mkdir -p "$DUVO_HOME" "$work/files"

i=1
while [ "$i" -le "$files" ]; do
    : >"$work/files/F$i.TXT"
    i=$((i + 1))
done
mformat -i "$work/many.img" -C -f 1440 :: >/dev/null
mmd -i "$work/many.img" ::/SUB
mcopy -i "$work/many.img" "$work/files/"* ::/SUB/
"$duvo" drive A: --insert "$work/many.img" >/dev/null

now() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

times=""
i=0
while [ "$i" -lt "$runs" ]; do
    start=$(now)
    "$duvo" dir 'A:\SUB' >"$work/listing" 2>&1 || { echo "duvo dir failed" >&2; exit 1; }
    times="$times $(($(now) - start))"
    i=$((i + 1))
done
grep -q "^$files files, 1 dirs found in A:\\\\SUB" "$work/listing" || { echo "the listing is not whole" >&2; exit 1; }

ms=$(echo "$times" | tr ' ' '\n' | grep . | median | awk '{ printf "%d", $1 / 1000000 }')
echo "duvo dir of $files files: $ms ms (aim: within 5000 ms)"
