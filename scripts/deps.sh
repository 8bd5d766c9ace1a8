# Sourced by ./play and ./test: installs the Debian packages a purpose needs.
# Usage: ensure_packages PKG...   (skips the install when all are present)

ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Missing packages: ${missing[*]}; install them as root (apt-get install ${missing[*]})." >&2
            return 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q || return 1
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# What building and running the game needs.
GAME_PACKAGES=(build-essential cmake pkg-config libsdl2-dev libepoxy-dev libgl1-mesa-dri
               libopenal-dev libstb-dev libimgui-dev libx11-dev fonts-dejavu-core)
# What the tests and benchmarks need on top.
# (clang and libclang-rt-14-dev build the libFuzzer targets; locales holds the
# locale sources a test compiles a decimal-comma locale from.)
TEST_PACKAGES=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang
               libclang-rt-14-dev locales)

# Parallel jobs for builds and tests; QUORVANT_JOBS overrides the number of cores.
jobs_count() {
    if [ -n "${QUORVANT_JOBS:-}" ]; then echo "$QUORVANT_JOBS"; return; fi
    nproc 2>/dev/null || echo 4
}
