#!/bin/sh
# Builds the Debian package in BUILDDIR with cpack and checks it as a user would get it:
# lintian (pedantic, with its informational tags) has nothing to say on it; the file
# name and the version carry the project version and the changelog's Debian revision;
# the control fields (section utils, library dependencies worked out from the
# program); and the package unpacked into a scratch root runs: the installed vexlor
# tells its version, and man formats the installed, compressed page.
#
#   scripts/check_package.sh BUILDDIR
set -eu
build=$1
fail() { echo "check_package: $*" >&2; exit 1; }
top=$(cd "$(dirname "$0")/.." && pwd)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
package_version=$(dpkg-parsechangelog -l "$top/packaging/changelog" -S Version)
case $package_version in
"$version"-*) ;;
*) fail "packaging/changelog's top entry is $package_version, not a packaging of $version" ;;
esac
deb="$build/vexlor_${package_version}_$(dpkg --print-architecture).deb"
rm -f "$deb"
(cd "$build" && cpack -G DEB >/dev/null)
[ -f "$deb" ] || fail "cpack made no $deb"

# Every tag fails, the informational ones too (hardening, unneeded sections), but for
# an override that this build happens not to need.
lint=$(lintian --pedantic --display-info --fail-on none "$deb" 2>/dev/null) || fail "lintian could not check $deb"
told=$(echo "$lint" | grep -v ': unused-override ' | grep . || true)
[ -z "$told" ] || fail "lintian on $deb:
$told"

[ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "section is not utils"
[ "$(dpkg-deb -f "$deb" Version)" = "$package_version" ] || fail "package version is not $package_version"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libncursesw6 libstdc++6; do
  echo "$depends" | grep -q "$lib (>=" || fail "Depends lacks $lib: $depends"
done

root=$(mktemp -d "${TMPDIR:-/tmp}/vexlor-deb.XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
got=$(cd / && "$root/usr/bin/vexlor" --version)
[ "$got" = "vexlor $version" ] || fail "installed vexlor --version says '$got'"
page=$(MANWIDTH=80 man -l "$root/usr/share/man/man1/vexlor.1.gz" 2>&1) || fail "man -l failed: $page"
echo "$page" | grep -q "^KEYS" || fail "the installed man page has no KEYS section"
echo "$page" | grep -q "vexlor $version" || fail "the installed man page does not carry version $version"
doc=$root/usr/share/doc/vexlor
[ "$(zcat "$doc/changelog.Debian.gz" | dpkg-parsechangelog -l - -S Version)" = "$package_version" ] ||
  fail "the installed changelog does not begin with $package_version"
grep -q "^License: Expat" "$doc/copyright" || fail "no licence in the package's copyright file"
[ -f "$doc/docs/demo-star-map.png" ] || fail "the README's picture is not where its link points"
[ -f "$root/usr/share/bash-completion/completions/vexlor" ] || fail "no bash completion in the package"
echo "package $deb built and checked (Depends: $depends)"
