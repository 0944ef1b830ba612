# Debian packages that building, testing and running Vexlor need; sourced by the
# other scripts.
VEXLOR_PACKAGES="cmake g++ make pkg-config libncurses-dev libgtest-dev libbenchmark-dev libvterm-dev clang libclang-rt-dev librsvg2-bin libxml2-utils libxml2-dev libpng-dev mandoc groff-base man-db dpkg-dev file"

install_packages() {
  missing=""
  for p in $VEXLOR_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  echo "installing:$missing"
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update && apt-get install -y $missing
  else
    sudo apt-get update && sudo apt-get install -y $missing
  fi
}
