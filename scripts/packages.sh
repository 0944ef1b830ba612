# Debian packages Vexlor needs, in two lists, and the one function that installs them;
# sourced by the other scripts. One package a line: add a package to the list of the
# part that needs it.

# Building and running the program (scripts/demo.sh installs only these). pkg-config
# gives CMake's curses search the flags of ncursesw.
VEXLOR_PROGRAM_PACKAGES="
  cmake
  g++
  make
  pkg-config
  libncurses-dev
"

# The test suite, the man page lint, the Debian package check (lintian), the fuzz
# targets, the browser map's test (chromium) and the benchmarks, on top of the
# program's (scripts/test.sh and .ci/run install both lists).
VEXLOR_TEST_PACKAGES="
  libgtest-dev
  libbenchmark-dev
  libvterm-dev
  clang
  libclang-rt-dev
  librsvg2-bin
  fonts-dejavu-core
  libxml2-utils
  libxml2-dev
  libpng-dev
  mandoc
  groff-base
  man-db
  dpkg-dev
  lintian
  file
  python3
  bash-completion
  cups
  cups-filters
  poppler-utils
  locales
  strace
  chromium
"

# install_packages PACKAGE...: installs those of the packages that are not installed
# yet (as root, or through sudo).
install_packages() {
  missing=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  echo "installing:$missing"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  $sudo apt-get -o DPkg::Lock::Timeout=600 install -y $missing
}
