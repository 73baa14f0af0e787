#!/usr/bin/env bash
# Compiles the 52 viewer items: orbview for each player target t = 1..4 and
# window size n = 1..13, as OUT/viewer<100t+n>.swf.
#
#   build-items.sh [--haxe PATH] [--only 104,113] [--define NAME]... OUT_DIR
#
# Each item is a compressed SWF (CWS) whose header carries the stage size of
# the published page, 30 frames per second and a black background. Builds
# are reproducible: the same source gives the same bytes.
#
# A haxe compile server (`haxe --wait`) keeps the parsed source between the
# 52 compiles; when no server can be started, the compiles run as plain
# processes two at a time.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
haxe=haxe
only=""
defines=()
while [[ $# -gt 1 ]]; do
    case "$1" in
        --haxe) haxe="$2"; shift 2 ;;
        --only) only=",$2,"; shift 2 ;;
        --define) defines+=(-D "$2"); shift 2 ;;
        *) echo "build-items.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
[[ $# -eq 1 ]] || { echo "usage: build-items.sh [--haxe PATH] [--only LIST] [--define NAME]... OUT_DIR" >&2; exit 2; }
out="$1"
mkdir -p "$out"

# Stage sizes by window size number, as the published page writes them.
sizes=(266:200 305:230 400:300 480:360 640:480 700:300 800:600 320:480 480:800 800:480 768:1024 1000:600 1200:720)
targets=(viewer_web viewer_air viewer_android viewer_lite)

common=(-cp "$here/src" -main OrbView -swf-version 11 -dce full --no-traces -D haxe-boot "${defines[@]}")

jobs=()
for t in 1 2 3 4; do
    for n in $(seq 1 13); do
        id=$((100 * t + n))
        [[ -z "$only" || "$only" == *",$id,"* ]] || continue
        jobs+=("$id -swf $out/viewer$id.swf.part -swf-header ${sizes[$((n - 1))]}:30:000000 -D ${targets[$((t - 1))]} -D viewer_target=$t")
    done
done

server_pid=""
stop_server() {
    if [[ -n "$server_pid" ]]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    server_pid=""
}
trap stop_server EXIT

# A port of our own for the compile server; parallel builds pick others.
port=""
if [[ ${#jobs[@]} -gt 2 ]]; then
    for try in 1 2 3 4 5; do
        candidate=$((20000 + (RANDOM % 20000)))
        "$haxe" --wait "$candidate" >/dev/null 2>&1 &
        server_pid=$!
        for wait in 1 2 3 4 5 6 7 8 9 10; do
            sleep 0.1
            kill -0 "$server_pid" 2>/dev/null || break
            if "$haxe" --connect "$candidate" -version >/dev/null 2>&1; then port="$candidate"; break 2; fi
        done
        stop_server
    done
fi

compile() {
    local id="$1"; shift
    if [[ -n "$port" ]]; then
        "$haxe" --connect "$port" "${common[@]}" "$@"
    else
        "$haxe" "${common[@]}" "$@"
    fi
    mv -f "$out/viewer$id.swf.part" "$out/viewer$id.swf"
}

if [[ -n "$port" ]]; then
    for job in "${jobs[@]}"; do
        # shellcheck disable=SC2086
        compile $job
    done
else
    export haxe out
    export -f compile
    printf '%s\n' "${jobs[@]}" | xargs -P 2 -I{} bash -c "$(declare -p common); compile {}"
fi
