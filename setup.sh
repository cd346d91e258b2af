#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Tarvil needs.
# Idempotent: packages already present are skipped; apt-get update runs only when
# something is missing.
set -euo pipefail

PACKAGES=(
  cmake g++ ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  qt6-translations-l10n
  libzip-dev libisal-dev
  fonts-liberation2
  xvfb xauth xdotool imagemagick
  poppler-utils
  openssl
  locales
  # The Debian package and its checks: dpkg-shlibdeps (dpkg-dev, file) for the
  # dependencies, the freedesktop and AppStream validators, the MIME database.
  dpkg-dev file desktop-file-utils appstream shared-mime-info
)

# Optional, for developers only (CI never runs them): TARVIL_BENCH_TOOLS=1 adds
# what bench/bench_check_sheet compares with and makes its workbooks with
# (openpyxl, LibreOffice); TARVIL_FUZZ_TOOLS=1 adds clang and libFuzzer for fuzz/.
if [ "${TARVIL_BENCH_TOOLS:-}" = 1 ]; then
  PACKAGES+=(python3-openpyxl libreoffice-calc-nogui)
fi
if [ "${TARVIL_FUZZ_TOOLS:-}" = 1 ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

# The import and its tests need a Ukrainian locale to read 10,5 the way users see it.
if ! locale -a 2>/dev/null | grep -qi '^uk_UA\.utf8$'; then
  echo "Generating uk_UA.UTF-8 locale"
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *uk_UA.UTF-8 UTF-8/uk_UA.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^uk_UA.UTF-8 UTF-8' /etc/locale.gen || echo 'uk_UA.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
  else
    $SUDO localedef -i uk_UA -f UTF-8 uk_UA.UTF-8
  fi
fi
