#!/usr/bin/env bash
# Installs what Zelvo and its tests need (Debian 12), builds everything with AddressSanitizer,
# UndefinedBehaviorSanitizer and the fuzz targets (clang) in build-ci/, and runs the whole suite:
# unit and widget tests on the offscreen platform, and a short time-bounded fuzz run. The
# subsystems' include order is checked first, before anything is built.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=common.sh
source "$root/scripts/common.sh"

zelvo_install_packages "${ZELVO_RUN_PACKAGES[@]}" "${ZELVO_TEST_PACKAGES[@]}"
bash "$root/scripts/check-include-order.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-ci" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DZELVO_SANITIZE=ON -DZELVO_FUZZ=ON -DZELVO_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-ci"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$root/build-ci" --output-on-failure
