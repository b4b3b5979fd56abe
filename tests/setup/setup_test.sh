#!/usr/bin/env bash
# scripts/setup as root, as a user with sudo, as a user whose sudo wants a password nobody can
# type, and as a user without sudo, on a machine where nothing is installed and on one where
# everything is. `id`, `sudo`, `dpkg-query` and `apt-get` are stand-ins that only note how they
# were called: nothing is installed for real.
# Usage: setup_test.sh PATH/TO/scripts/setup
set -euo pipefail
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The stand-ins, and the few real programs the script uses; nothing else is on the PATH.
mkdir -p "$work/bin"
for tool in grep env; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
cat >"$work/bin/id" <<'STUB'
#!/bin/bash
[ "$1" = -u ] && echo "$FAKE_UID"
STUB
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/bash
# dpkg-query -W -f='${Status}' PACKAGE: installed when named in FAKE_INSTALLED ("all": every one).
[ "$FAKE_INSTALLED" = all ] || [[ " $FAKE_INSTALLED " == *" ${!#} "* ]] && echo -n "install ok installed"
exit 0
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/bash
echo "apt-get $*" >>"$FAKE_LOG"
STUB
# sudo: "-n true" answers as FAKE_SUDO says (yes: no password needed); otherwise runs the command.
cat >"$work/sudo" <<'STUB'
#!/bin/bash
if [ "$1" = -n ]; then [ "$FAKE_SUDO" = yes ]; exit; fi
echo "sudo $*" >>"$FAKE_LOG"
"$@"
STUB
chmod +x "$work/bin/"* "$work/sudo"

run_packages=$(bash "$setup" --list run | tr '\n' ' ' | sed 's/ $//')
test_packages=$(bash "$setup" --list test | tr '\n' ' ' | sed 's/ $//')
[[ " $run_packages " == *" qt6-base-dev "* && " $run_packages " == *" libqscintilla2-qt6-dev "* ]] \
  || fail "the run packages lack Qt or QScintilla: $run_packages"
[[ " $run_packages " != *" libgtest-dev "* && " $test_packages " == *" libgtest-dev "* ]] \
  || fail "GoogleTest belongs to the tests only"

# case: uid, sudo (none | yes | password), installed, kind, expected exit code, then the expected
# log of the stand-ins ("|" between lines), then what the message must say ("" for no message).
check() {
  local name=$1 uid=$2 sudo=$3 installed=$4 kind=$5 code=$6 log=$7 message=$8
  local dir="$work/$name"
  mkdir -p "$dir/path"
  cp -P "$work/bin/"* "$dir/path/"
  [ "$sudo" = none ] || cp "$work/sudo" "$dir/path/sudo"
  local got=0
  FAKE_UID=$uid FAKE_SUDO=$sudo FAKE_INSTALLED=$installed FAKE_LOG="$dir/log" PATH="$dir/path" \
    "$BASH" "$setup" "$kind" </dev/null >"$dir/out" 2>"$dir/err" || got=$?
  [ "$got" = "$code" ] || fail "$name: exit code $got, expected $code ($(cat "$dir/err"))"
  local ran=""
  [ -f "$dir/log" ] && ran=$(paste -sd'|' "$dir/log")
  [ "$ran" = "$log" ] || fail "$name: ran \"$ran\", expected \"$log\""
  if [ -n "$message" ]; then
    grep -qF -- "$message" "$dir/err" || fail "$name: the message lacks \"$message\": $(cat "$dir/err")"
  else
    [ ! -s "$dir/err" ] || fail "$name: unexpected message: $(cat "$dir/err")"
  fi
}

install="env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends"
check root 0 none "" run 0 "apt-get update -qq|apt-get install -y -qq --no-install-recommends $run_packages" ""
check user-with-sudo 1000 yes "" run 0 \
  "sudo apt-get update -qq|apt-get update -qq|sudo $install $run_packages|apt-get install -y -qq --no-install-recommends $run_packages" ""
check user-without-sudo 1000 none "" test 1 "" "apt-get install $test_packages"
check user-without-sudo-says-why 1000 none "" run 1 "" "installing them needs root (no sudo here)"
check sudo-wants-a-password-no-terminal 1000 password "" run 1 "" "apt-get install $run_packages"
check sudo-wants-a-password-says-why 1000 password "" run 1 "" "(sudo wants a password and there is no terminal"
# Only what is missing is named; with nothing missing nobody is asked.
check user-one-missing 1000 none "$(echo "$run_packages" | sed 's/ fp-utils//')" run 1 "" "apt-get install fp-utils"
check all-installed 1000 none all test 0 "" ""

[ "$failures" = 0 ] || { echo "$failures failed" >&2; exit 1; }
echo "scripts/setup: every case as expected"
