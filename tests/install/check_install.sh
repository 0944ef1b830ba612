#!/bin/sh
# Installs the build in BUILDDIR into a scratch prefix and checks what lands there: the
# files a user needs, nothing outside the program's own places, an installed program
# that runs from any directory and tells the project version, and a man page that man
# formats.
#
#   check_install.sh BUILDDIR VERSION
set -eu
build=$1
version=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/vexlor-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "check_install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/vexlor share/man/man1/vexlor.1 share/doc/vexlor/README.md share/doc/vexlor/LICENSE \
            share/doc/vexlor/docs/demo-star-map.png share/doc/vexlor/docs/demo-html-map.png \
            share/doc/vexlor/csv-format.md share/doc/vexlor/history-format.md \
            share/doc/vexlor/relations-format.md share/bash-completion/completions/vexlor; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
# Every picture the installed README links to is installed where the link points.
links=$(sed -n 's/.*](\(docs\/[^)]*\)).*/\1/p' "$prefix/share/doc/vexlor/README.md")
[ -n "$links" ] || fail "the installed README links to no picture"
for link in $links; do
  [ -f "$prefix/share/doc/vexlor/$link" ] || fail "the installed README links to $link, which is not installed there"
done
[ -x "$prefix/bin/vexlor" ] || fail "bin/vexlor is not executable"
stray=$(cd "$prefix" && find . -type f | sed 's|^\./||' |
        grep -v -e '^bin/vexlor$' -e '^share/man/man1/vexlor\.1$' -e '^share/doc/vexlor/' \
                -e '^share/bash-completion/completions/vexlor$' || true)
[ -z "$stray" ] || fail "installed outside the program's places: $stray"

got=$(cd / && "$prefix/bin/vexlor" --version)
[ "$got" = "vexlor $version" ] || fail "installed vexlor --version says '$got', not 'vexlor $version'"

page=$(MANWIDTH=80 man -l "$prefix/share/man/man1/vexlor.1" 2>&1) || fail "man -l failed: $page"
echo "$page" | grep -q "vexlor $version" || fail "the installed man page does not carry version $version"
echo "installed and checked in $prefix"
