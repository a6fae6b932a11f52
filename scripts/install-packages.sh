#!/usr/bin/env bash
# install-packages.sh GROUP...: installs the Debian packages of the groups that are missing.
#   build: what building and running the program needs
#   test:  what the display tests need (a virtual X server, key strokes, the clipboard)
#   fuzz:  clang with libFuzzer and the sanitizer runtimes, and llvm-symbolizer for their reports
set -euo pipefail

packages=()
for group in "$@"; do
  case $group in
    build) packages+=(cmake g++ pkg-config libgtk2.0-dev libgtest-dev libbenchmark-dev
                      fonts-liberation) ;;
    test) packages+=(xvfb xauth xdotool xclip x11-utils imagemagick) ;;
    fuzz) packages+=(clang libclang-rt-14-dev llvm) ;;
    *) echo "install-packages.sh: unknown group '$group'" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing ${missing[*]}"
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends "${missing[@]}"
