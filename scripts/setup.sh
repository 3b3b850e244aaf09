# Shared set-up for scripts/run and scripts/test: installs the Debian packages that are missing and
# configures the build. Sourced, not run; expects TOBBLE_ROOT to be set.

TOBBLE_PACKAGES=(
  build-essential cmake pkg-config ccache
  libsdl2-dev libsdl2-mixer-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  zlib1g-dev libjpeg62-turbo-dev libpng-dev
  libcairo2-dev
  googletest libgtest-dev libbenchmark-dev
  desktop-file-utils appstream
)

tobble_install_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# tobble_configure BUILD_DIR [cmake options...]: configures once; later runs go straight to the build.
tobble_configure() {
  local dir=$1; shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$TOBBLE_ROOT" -B "$dir" "$@"
  elif [ $# -gt 0 ]; then
    cmake "$dir" "$@" >/dev/null
  fi
}

# Compiler cache keyed on paths relative to the checkout, so a fresh clone reuses earlier builds.
export CCACHE_BASEDIR="$TOBBLE_ROOT"
export CCACHE_NOHASHDIR=1

tobble_jobs() {
  nproc 2>/dev/null || echo 2
}
