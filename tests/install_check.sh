#!/usr/bin/env bash
# Installs the built programs into a scratch prefix and checks the result: the files in their
# standard places, the desktop entry and metainfo valid, the help pages where the game looks
# for them, and the installed game starting.
# Usage: install_check.sh BUILD_DIR APP_ID HELP_FROM_BIN
set -euo pipefail
build=$1 id=$2 help_from_bin=$3
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$stage" > /dev/null

for f in bin/kestrel bin/kestrel-cli; do
  [ -x "$stage/$f" ] || fail "$f is not installed"
done
for f in share/applications/$id.desktop share/icons/hicolor/scalable/apps/$id.svg \
         share/metainfo/$id.metainfo.xml share/kestrel/help/kestrel.css; do
  [ -s "$stage/$f" ] || fail "$f is not installed"
done
# The game finds its pages from its own folder through this relative path.
for page in aboutkstr defbid definitions defplay generalinfo offplay openbid resbid; do
  [ -s "$stage/bin/$help_from_bin/$page.html" ] || fail "$page.html is not beside the game's data"
done

# The example scripts of Deal from Script, where the game looks for them.
for script in 1nt-partner major-two-suiter slam weak-two; do
  [ -s "$stage/bin/$help_from_bin/../scripts/$script.dlr" ] || fail "$script.dlr is not beside the game's data"
done

if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$stage/share/applications/$id.desktop" || fail "desktop entry"
else
  echo "desktop-file-validate not installed: desktop entry not validated"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$stage/share/metainfo/$id.metainfo.xml" > /dev/null \
    || fail "metainfo"
else
  echo "appstreamcli not installed: metainfo not validated"
fi

"$stage/bin/kestrel-cli" play --hand 1 > /dev/null || fail "installed kestrel-cli does not run"

# The installed game starts and keeps running until it is stopped.
export HOME="$stage/home" XDG_CONFIG_HOME="$stage/home/.config" XDG_DATA_HOME="$stage/home/.local/share"
export XDG_RUNTIME_DIR="$stage/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
status=0
QT_QPA_PLATFORM=offscreen timeout 4 "$stage/bin/kestrel" > "$stage/out.txt" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$stage/out.txt"; fail "installed game ended with status $status"; }
echo "install check passed"
