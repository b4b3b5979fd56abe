#!/usr/bin/env bash
# cmake --install into a temporary DESTDIR, then the installed program as a new user meets it:
# --version and --help, a build of an installed sample copied to a folder of the user's, the
# user's own program folder made under XDG_DATA_HOME (its control file reaching the installed
# tools), and the installed tree left byte for byte as it was installed.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$work/root cmake --install "$build" --prefix /usr >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
prefix=$work/root/usr
quarn=$prefix/bin/quarn
for f in bin/quarn share/quarn/Pelmor.Ctrl share/quarn/PASCAL.PAS.lng share/quarn/PelmorUnit.tmpl \
         share/quarn/Samples.ini share/quarn/Samples/Pelmor/Blinky/Blinky.ppro \
         share/applications/quarn.desktop share/icons/hicolor/scalable/apps/quarn.svg share/mime/packages/quarn.xml; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
tools=$(find "$prefix/lib/quarn" -name pcompile -type f -perm -u+x | head -1)
[ -n "$tools" ] || fail "no executable pcompile under lib/quarn"
grep -q "^Make={\$i}../../lib/quarn/" "$prefix/share/quarn/Pelmor.Ctrl" || fail "the installed control file does not name the installed tools"
[ -z "$(find "$prefix/share" -type f -perm -u+x)" ] || fail "programs under share/"
grep -q '^MimeType=application/x-quarn-project;' "$prefix/share/applications/quarn.desktop" || fail "desktop entry without the project type"
grep -q 'glob pattern="\*.ppro"' "$prefix/share/mime/packages/quarn.xml" || fail "no *.ppro in the MIME type"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$prefix/share/applications/quarn.desktop"; fi

snapshot() { (cd "$prefix" && find . -type f -exec sha1sum {} + | sort); }
before=$(snapshot)
chmod -R a-w "$prefix"

"$quarn" --version >"$work/version" || fail "quarn --version exit $?"
grep -Eq '^QUARN [0-9]+\.[0-9]+ \(commit ([0-9a-f]{7,}\+?|unknown)\)$' "$work/version" || fail "quarn --version said: $(cat "$work/version")"
"$quarn" --help >"$work/help" || fail "quarn --help exit $?"
for option in --make --compile --syntax --project --version --help; do
  grep -q -- "$option" "$work/help" || fail "quarn --help does not list $option"
done
if "$quarn" --no-such-option >/dev/null 2>&1; then fail "an unknown option was accepted"; fi

# A new user: empty home, no display needed for a build.
export HOME=$work/home XDG_DATA_HOME=$work/home/data
mkdir -p "$HOME"
cp -r "$prefix/share/quarn/Samples/Pelmor/Blinky" "$work/Blinky"
chmod -R u+w "$work/Blinky"
"$quarn" --make "$work/Blinky/Blinky.ppro" >"$work/make.out" 2>&1 || { cat "$work/make.out"; fail "quarn --make on the sample"; }
[ -f "$work/Blinky/Blinky.err" ] || fail "no error file beside the project"
user=$XDG_DATA_HOME/quarn
[ -f "$user/Pelmor.Ctrl" ] && [ -f "$user/Samples.ini" ] && [ -f "$user/PASCAL.PAS.lng" ] || fail "no per-user program folder in $user"
grep -q "^Make=$prefix/lib/quarn/" "$user/Pelmor.Ctrl" || fail "the user's control file does not name the installed tools: $(grep ^Make= "$user/Pelmor.Ctrl")"

# The tools read the user's control file too: with another error file name there, the compiler
# writes that file and the IDE finds its errors (a broken source: exit 1, the error listed).
sed -i 's|^ErrorFile=.*|ErrorFile=%Mp/%Mb.errors|' "$user/Pelmor.Ctrl"
main=$(ls "$work/Blinky"/Blinky.pas)
printf 'program Broken;\r\nbegin\r\n  NoSuchProcedure;\r\nend.\r\n' >"$main"
rc=0
"$quarn" --make "$work/Blinky/Blinky.ppro" >"$work/make2.out" 2>&1 || rc=$?
[ $rc -eq 1 ] || { cat "$work/make2.out"; fail "a broken source gave exit $rc, not 1"; }
[ -f "$work/Blinky/Blinky.errors" ] || fail "the compiler did not follow the user's control file"
grep -q "NoSuchProcedure\|Blinky.pas:3" "$work/make2.out" || { cat "$work/make2.out"; fail "the error is not listed"; }

chmod -R u+w "$prefix"
[ "$before" = "$(snapshot)" ] || fail "the installed tree changed"
echo "installed, built a sample, per-user folder at $user, installed tree unchanged"
