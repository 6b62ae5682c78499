# Sourced by the other scripts: installs with apt what the build, the tests and
# the program need, when it is missing (Debian 12, as root).
varnello_packages=(build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-webengine-dev libgl1-mesa-dev libgtest-dev libbenchmark-dev
  libx11-dev xvfb xauth fonts-dejavu-core ca-certificates
  fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji)

varnello_install_missing() {
  local missing=() p
  for p in "${varnello_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    local try
    for try in 1 2 3; do
      if $sudo apt-get update -qq &&
         DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null; then
        return 0
      fi
      echo "apt-get failed (try $try of 3); trying again" >&2
      sleep 5
    done
    return 1
  fi
}

varnello_platform_env() {
  # The web engine refuses to start as root without this.
  if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
  export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}

varnello_build() {
  local dir="$1"; shift
  cmake -S "$varnello_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
