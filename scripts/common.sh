# Shared by the set-up scripts: the Debian packages Zelvo needs and an idempotent installer.
# Sourced, not run.

# To build and run the program.
ZELVO_RUN_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev libgl-dev
    libwmf-dev libemf2svg-dev
    fonts-urw-base35 fonts-wine fonts-liberation2
    glabels-data
)
# In addition, to build and run the tests (sanitizers and libFuzzer come with clang).
ZELVO_TEST_PACKAGES=(
    clang libclang-rt-14-dev
    libgtest-dev libbenchmark-dev
    desktop-file-utils shared-mime-info
    libpoppler-cpp-dev
)

# Installs the packages that are missing; does nothing (and needs no network) when all are there.
zelvo_install_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q '^install ok installed$'; then
            missing+=("$pkg")
        fi
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}
