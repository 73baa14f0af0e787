#!/usr/bin/env bash
# Installs what the viewer build and its browser test need: the Haxe compiler,
# Chromium, ffmpeg and node (Debian packages), and the test's npm packages
# (tests/browser, from package-lock.json: the browser driver; the Flash emulator
# is the program's own, from emulator/). Quiet and quick when all is there.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Command -> Debian package. Debian's nodejs comes without npm; some nodejs
# builds bring it along, so npm is only asked for when the command is missing.
missing=()
for pair in haxe:haxe chromium:chromium ffmpeg:ffmpeg node:nodejs npm:npm; do
    command -v "${pair%%:*}" >/dev/null 2>&1 || missing+=("${pair#*:}")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "deps-viewer: installing ${missing[*]}"
    sudo=""
    [[ $(id -u) -eq 0 ]] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The emulator itself is the program's own copy (emulator/, installed by scripts/deps).
if [[ ! -f "$root/tests/browser/node_modules/.package-lock.json" ||
      "$root/tests/browser/package-lock.json" -nt "$root/tests/browser/node_modules/.package-lock.json" ]]; then
    echo "deps-viewer: npm ci in tests/browser"
    (cd "$root/tests/browser" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
