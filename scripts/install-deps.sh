#!/usr/bin/env bash
# Installs the Debian packages that the build, the program and the tests need.
# A quick no-op when everything is already present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-httpserver-dev qt6-websockets-dev
  qt6-charts-dev qt6-svg-dev qt6-tools-dev qt6-translations-l10n qt6-qpa-plugins
  libqt6svg6 libqt6sql6-sqlite libxcb1-dev libxcb-damage0-dev
  qcoro-qt6-dev qtkeychain-qt6-dev libsecret-1-0
  libpoppler-qt6-dev libqpdf-dev libzint-dev libqrencode-dev
  libzip-dev zipcmp zipmerge ziptool zip libgmime-3.0-dev
  libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev libx11-dev patchelf
  xvfb xauth trayer xdotool fonts-liberation2 fonts-dejavu-core fonts-material-design-icons-iconfont
  fonts-noto-color-emoji
  gnome-keyring dbus dbus-x11 poppler-utils qpdf zbar-tools cups-client
  wrk python3-aiosmtpd openssl dovecot-imapd stress-ng
  libreoffice-writer-nogui libreoffice-calc-nogui libreoffice-impress-nogui
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Eksik paketler kuruluyor: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
