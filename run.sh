#!/usr/bin/env bash
# Installs what is missing, builds the program in build/ and opens its window.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-packages.sh build
cmake -S . -B build >/dev/null
cmake --build build --target pltl-tableau -j"$(nproc)"
exec build/pltl-tableau "$@"
