#!/usr/bin/env bash
# Installs what the viewer build and its browser test need: the Haxe compiler,
# Chromium, ffmpeg and node (Debian packages), and the test's npm packages
# (tests/browser, from package-lock.json). Quiet and quick when all is there.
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

if [[ ! -d "$root/tests/browser/node_modules/playwright-core" || ! -d "$root/tests/browser/node_modules/@ruffle-rs/ruffle" ]]; then
    echo "deps-viewer: npm ci in tests/browser"
    (cd "$root/tests/browser" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
