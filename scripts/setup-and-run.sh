#!/usr/bin/env bash
# Installs what Zelvo needs (Debian 12), builds it in build-release/ and starts it.
# Quick when everything is already installed and built.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=common.sh
source "$root/scripts/common.sh"

zelvo_install_packages "${ZELVO_RUN_PACKAGES[@]}"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZELVO_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build-release" --target zelvo zelvo-cli
exec "$root/build-release/zelvo" "$@"
