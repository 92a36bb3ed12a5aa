# Shared by scripts/run and scripts/test: the project root, and installing missing Debian packages.
set -euo pipefail
QUELVAR_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$QUELVAR_ROOT"

# The packages the build needs on a fresh Debian 12.
QUELVAR_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libmpfr-dev libgmp-dev qt6-base-dev qt6-svg-dev libgl-dev
  fonts-wqy-microhei qt6-translations-l10n libgdal-dev libproj-dev libsqlite3-dev)
# What the tests, the sanitizer and fuzz builds and the benchmarks add (gdal-bin: the DEM benchmark's
# gdallocationinfo; poppler-utils: reading the report's PDFs back; unzip: its OpenDocument texts).
QUELVAR_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev clang gdal-bin poppler-utils unzip)
# The Windows build and its tests: the MinGW-w64 cross compiler (POSIX threads), GoogleTest's source
# (built with it), Wine 8 to run the programs, groff for the manual's text in the .zip, unzip to check it.
QUELVAR_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix googletest wine wine64 groff-base unzip)
# What building the Debian package (cpack: dpkg-shlibdeps, file) and checking it (the staged report's
# PDF: poppler-utils) add.
QUELVAR_PACKAGE_PACKAGES=(dpkg-dev file desktop-file-utils man-db poppler-utils)

# Installs what is missing: with apt-get as root, otherwise prints the one line to run and stops.
ensure_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  ((${#missing[@]} == 0)) && return 0
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
  else
    echo "These Debian packages are missing. Install them, then run this again:" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
}

# The sanitizer and fuzzer runtimes of the installed clang: Debian names them after its major version.
ensure_clang_runtime() {
  local major
  major=$(clang -dumpversion | cut -d. -f1)
  ensure_packages "libclang-rt-${major}-dev"
}

# Configures (once) and builds a preset.
build_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
}
