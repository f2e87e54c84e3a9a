#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Kalmira
# needs. Does nothing when all are there; otherwise installs the missing
# ones as root or through sudo.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-14-dev
  libsdl2-dev libpng-dev libjpeg62-turbo-dev libfreetype-dev libfontconfig-dev libx11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
  xvfb xdotool x11-utils x11-apps x11-xserver-utils xdg-utils
  fonts-dejavu-core fontconfig
  openbox desktop-file-utils appstream lintian groff-base man-db dpkg-dev fakeroot file
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "Missing packages (${missing[*]}) and neither root nor sudo to install them." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
