#!/usr/bin/env bash
# Runs a test program in a private D-Bus session with its own unlocked keyring, so that no test
# ever touches the keyring of the person running the tests. Without dbus-run-session or
# gnome-keyring-daemon the program runs with no session bus and skips what needs a keyring.
set -uo pipefail
if ! command -v dbus-run-session >/dev/null || ! command -v gnome-keyring-daemon >/dev/null; then
    DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/quarn-no-bus" QUARN_NO_KEYRING_REASON="gnome-keyring-daemon or dbus-run-session is not installed" exec "$@"
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home exec dbus-run-session -- bash -c '
    printf quarn-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 ||
        export QUARN_NO_KEYRING_REASON="gnome-keyring-daemon did not start"
    exec "$@"' keyring "$@"
