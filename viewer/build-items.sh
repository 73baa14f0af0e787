#!/usr/bin/env bash
# Compiles the viewer items: orbview for each player target t and window size n,
# as OUT/viewer<100t+n>.swf.
#
#   build-items.sh [--haxe PATH] [--size-table FILE] [--only 104,113] [--define NAME]... OUT_DIR
#
# The stage size of each window size comes from the program's size table,
# src/options/WindowSizes.txt (or FILE): the first two numbers of each line
# "width height listed-width family", in window size order. The targets are the
# lines of PlayerTargets.txt beside this script, in target order. The build reads
# the same two tables (BuildFacts.cmake).
#
# Each item is a compressed SWF (CWS) whose header carries the stage size of
# the published page, 30 frames per second and a black background, and whose
# metadata names its player target. Builds are reproducible: the same source
# gives the same bytes.
#
# Each item is compiled by a fresh haxe process, as many at once as there are
# cores. (A `haxe --wait` compile server would be quicker, but the bytes it
# writes depend on what it compiled before, so an item would not come out the
# same when built alone.)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
haxe=haxe
size_table="$here/../src/options/WindowSizes.txt"
only=""
defines=()
while [[ $# -gt 1 ]]; do
    case "$1" in
        --haxe) haxe="$2"; shift 2 ;;
        --size-table) size_table="$2"; shift 2 ;;
        --only) only=",$2,"; shift 2 ;;
        --define) defines+=(-D "$2"); shift 2 ;;
        *) echo "build-items.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
[[ $# -eq 1 ]] || { echo "usage: build-items.sh [--haxe PATH] [--size-table FILE] [--only LIST] [--define NAME]... OUT_DIR" >&2; exit 2; }
mkdir -p "$1"
out="$(cd "$1" && pwd)"
# The compiler runs in this folder with a relative class path: the bytes of an
# item must not depend on where the source tree lies.
cd "$here"

# Stage sizes by window size number, "width:height", as the published page writes them.
sizes=()
while read -r width height _; do
    [[ -z "$width" || "$width" == \#* ]] && continue
    sizes+=("$width:$height")
done <"$size_table"
targets=()
while read -r target; do
    [[ -z "$target" || "$target" == \#* ]] && continue
    targets+=("$target")
done <"$here/PlayerTargets.txt"
if [[ ${#sizes[@]} -eq 0 || ${#targets[@]} -eq 0 ]]; then
    echo "build-items.sh: no window sizes in $size_table or no targets in PlayerTargets.txt" >&2
    exit 1
fi

common=(-cp src -main OrbView -swf-version 11 -dce full --no-traces -D haxe-boot "${defines[@]}")

jobs=()
for t in $(seq 1 ${#targets[@]}); do
    for n in $(seq 1 ${#sizes[@]}); do
        id=$((100 * t + n))
        [[ -z "$only" || "$only" == *",$id,"* ]] || continue
        jobs+=("$id ${sizes[$((n - 1))]} ${targets[$((t - 1))]} $t")
    done
done

# Each item names its player target in the SWF's metadata, <orbview target="T"/>, so that a
# test can tell the items apart.
meta="$(mktemp -d)"
trap 'rm -rf "$meta"' EXIT
for t in $(seq 1 ${#targets[@]}); do printf '<orbview target="%s"/>' "$t" >"$meta/target$t.xml"; done

# One item: its number, stage size, target define and target number.
compile() {
    local id="$1" size="$2" define="$3" target="$4"
    "$haxe" "${common[@]}" -swf "$out/viewer$id.swf.part" -swf-header "$size:30:000000" -D "$define" -D "viewer_target=$target" \
        -D "swf-metadata=$meta/target$target.xml"
    mv -f "$out/viewer$id.swf.part" "$out/viewer$id.swf"
}
export haxe out meta
export -f compile
printf '%s\n' "${jobs[@]}" | xargs -P "$(nproc 2>/dev/null || echo 2)" -I{} bash -c "$(declare -p common); compile {}"
