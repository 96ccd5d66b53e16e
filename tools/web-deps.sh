#!/bin/sh
# Installs what the browser build and its test need, and only what is missing: Debian's emscripten (with its
# clang, binaryen and libc++), Debian's chromium for the browser test, python3 for the build's file list and
# `make serve`, openssl for its certificate (WEB_TLS=1), and from npm playwright-core, which drives that
# chromium (it never downloads a browser of its own), and Lighthouse, which the web bench runs in it.
# Usage: tools/web-deps.sh
set -eu
cd "$(dirname "$0")/.."

sh tools/deps.sh emscripten chromium python3 openssl

if [ ! -d node_modules/playwright-core ] || [ ! -d node_modules/lighthouse ]; then
    echo "web-deps: installing playwright-core and lighthouse from npm (package-lock.json)"
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent
fi
