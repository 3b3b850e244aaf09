#!/usr/bin/env bash
# check-install.sh BUILD_DIR APP_ID: installs the build into a temporary prefix, validates the desktop
# entry and the AppStream metainfo, then runs the installed game (SDL's dummy drivers) with a
# temporary home and checks that it writes only into that home's player folder and ends cleanly on
# SIGTERM.
set -euo pipefail
build=$1
app=$2
work=$(mktemp -d /tmp/tobble-install-XXXXXX)
game=""
cleanup() {
  [ -n "$game" ] && kill -KILL "$game" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/tobble share/tobble "share/applications/$app.desktop" "share/metainfo/$app.metainfo.xml" \
         "share/icons/hicolor/48x48/apps/$app.png" "share/icons/hicolor/256x256/apps/$app.png" share/man/man6/tobble.6; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done
desktop-file-validate "$prefix/share/applications/$app.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app.metainfo.xml"

snapshot() { (cd "$prefix" && find . -exec stat -c '%n %s %Y' {} + | sort); }
before=$(snapshot)
home=$work/home
mkdir "$home"
env -u XDG_DATA_HOME -u TOBBLE_PLAYER_DIR HOME="$home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$prefix/bin/tobble" &
game=$!
player=$home/.local/share/tobble
for _ in $(seq 600); do [ -p "$player/tobble.fifo" ] && break; sleep 0.05; done
[ -p "$player/tobble.fifo" ] || fail "the game did not start"
sleep 1
kill -TERM "$game"
status=0
wait "$game" || status=$?
game=""
[ "$status" = 0 ] || fail "exit status $status after SIGTERM"
[ "$(snapshot)" = "$before" ] || fail "the installed files changed"
[ -f "$player/profile/nplay.dat" ] || fail "no profile/nplay.dat written at exit"
outside=$(cd "$work" && find . -mindepth 1 -not -path './prefix*' -not -path './home' -not -path './home/.local' \
  -not -path './home/.local/share' -not -path './home/.local/share/tobble*')
[ -z "$outside" ] || fail "files written outside the player folder: $outside"
echo "installed game: validators pass, writes only into the player folder, ends with 0 on SIGTERM"
