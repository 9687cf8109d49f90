#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (poppler-utils reads printed PDFs
# back), and nothing when they are all there already.
set -euo pipefail
packages=(cmake g++ make pkg-config qt6-base-dev qt6-serialport-dev qt6-multimedia-dev
          libqt6sql6-sqlite qt6-qpa-plugins libgl-dev libsqlite3-dev qt6-translations-l10n
          qt6-svg-dev poppler-utils)
# dpkg-shlibdeps (dpkg-dev) finds the libraries the Debian package depends on.
packages+=(dpkg-dev)
# The railway sounds are made at build time: espeak-ng (its German voice is in espeak-ng-data)
# speaks the announcements, sox makes the effects.
packages+=(espeak-ng sox)
# Phones find the throttle server through Avahi; the DNS-SD test runs its own daemons.
packages+=(libavahi-client-dev avahi-daemon avahi-utils dbus)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installiere fehlende Pakete: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
