#!/bin/sh
# Builds the Debian package in BUILDDIR with cpack and checks it as a user would get it:
# the file name carries the project version and the architecture, the control fields
# (section games, library dependencies worked out from the program), and the package
# unpacked into a scratch root runs: the installed vexlor tells its version, and man
# formats the installed page.
#
#   scripts/check_package.sh BUILDDIR
set -eu
build=$1
fail() { echo "check_package: $*" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
deb="$build/vexlor_${version}_$(dpkg --print-architecture).deb"
rm -f "$deb"
(cd "$build" && cpack -G DEB >/dev/null)
[ -f "$deb" ] || fail "cpack made no $deb"

[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libncursesw6 libstdc++6; do
  echo "$depends" | grep -q "$lib (>=" || fail "Depends lacks $lib: $depends"
done

root=$(mktemp -d "${TMPDIR:-/tmp}/vexlor-deb.XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
got=$(cd / && "$root/usr/bin/vexlor" --version)
[ "$got" = "vexlor $version" ] || fail "installed vexlor --version says '$got'"
page=$(MANWIDTH=80 man -l "$root/usr/share/man/man1/vexlor.1" 2>&1) || fail "man -l failed: $page"
echo "$page" | grep -q "^KEYS" || fail "the installed man page has no KEYS section"
echo "$page" | grep -q "vexlor $version" || fail "the installed man page does not carry version $version"
[ -f "$root/usr/share/doc/vexlor/LICENSE" ] || fail "no licence in the package"
[ -f "$root/usr/share/bash-completion/completions/vexlor" ] || fail "no bash completion in the package"
echo "package $deb built and checked (Depends: $depends)"
