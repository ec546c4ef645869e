#!/usr/bin/env bash
# Installs the Debian package as a user would and checks what it brought:
# run it as root in a fresh Debian 12 root, for example
#   ../shared/scripts/fresh-debian 'bash scripts/package-check.sh'
# (bash scripts/setup.sh package makes dist/ladder-editor_<version>_amd64.deb first).
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deb=$(ls "$top"/dist/ladder-editor_*_amd64.deb | tail -n 1)
export DEBIAN_FRONTEND=noninteractive
step() { printf '\n$ %s\n' "$*"; "$@"; }

apt-get update -qq
# What a desktop has: man-db, the desktop and MIME databases, xdg-utils.
apt-get install -y -qq --no-install-recommends man-db desktop-file-utils xdg-utils libfile-mimeinfo-perl shared-mime-info > /dev/null
dpkg-query -W -f='${Package}\n' | sort > /tmp/before.txt
step apt-get install -y --no-install-recommends "$deb"
dpkg-query -W -f='${Package}\n' | sort > /tmp/after.txt
echo "Packages the install brought: $(comm -13 /tmp/before.txt /tmp/after.txt | wc -l)"
# Nothing that builds software comes with it.
if comm -13 /tmp/before.txt /tmp/after.txt | grep -E -- '-dev$|^(gcc|g\+\+|cmake|make)' ; then
  echo "build packages were pulled in" >&2; exit 1
fi

step ladder-tool --version
step ladder-editor --version
step man -w ladder-tool
step man -w ladder-editor relay-emulator
cd /tmp
step ladder-tool new /tmp/new.ldr
step ladder-tool check /tmp/new.ldr
step desktop-file-validate /usr/share/applications/ladder-editor.desktop
step xdg-mime query filetype /tmp/new.ldr
step xdg-mime query default application/x-ladder-project
test "$(xdg-mime query default application/x-ladder-project)" = ladder-editor.desktop
test "$(xdg-mime query filetype /tmp/new.ldr)" = application/x-ladder-project
# The editor answers its options without a display.
step ladder-editor --help

dpkg -L ladder-editor | sort > /tmp/files.txt
step apt-get remove -y ladder-editor
left=0
while read -r path; do
  if [ -f "$path" ] || [ -L "$path" ]; then echo "left behind: $path"; left=1; fi
done < /tmp/files.txt
grep -l ladder /usr/share/mime/application/* /usr/share/applications/mimeinfo.cache 2>/dev/null && left=1
test "$left" = 0
echo "apt remove left nothing behind"
