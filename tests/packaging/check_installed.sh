#!/usr/bin/env bash
# Installs the build into a temporary root and checks what the desktop and the software centres read from it:
# the launcher, the AppStream description, the icons and the manual page.
# usage: check_installed.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
share=$root/usr/share
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

[ -x "$root/usr/bin/zentrova" ] || fail "no program at bin/zentrova"
desktop=$share/applications/$id.desktop
if [ -f "$desktop" ]; then
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
    grep -qx "Icon=$id" "$desktop" || fail "the launcher does not name the icon $id"
else
    fail "no launcher at $desktop"
fi
metainfo=$share/metainfo/$id.metainfo.xml
if [ -f "$metainfo" ]; then
    out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
        || fail "the metainfo does not launch $id.desktop"
else
    fail "no metainfo at $metainfo"
fi
for size in 16 22 24 32 48 64 128 256; do
    [ -s "$share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size}x${size} icon"
done
svg=$share/icons/hicolor/scalable/apps/$id.svg
if [ -s "$svg" ]; then
    xmllint --noout "$svg" || fail "the scalable icon is not well-formed XML"
else
    fail "no scalable icon"
fi
man=$share/man/man1/zentrova.1
if [ -f "$man" ]; then
    warnings=$(LANG=C.UTF-8 MANWIDTH=80 man --warnings -l "$man" 2>&1 >/dev/null) || fail "man cannot format zentrova.1"
    [ -z "$warnings" ] || fail "zentrova.1: $warnings"
else
    fail "no manual page at $man"
fi
exit $failed
