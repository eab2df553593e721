# Sourced by ./run and ./test: installs the Debian packages the build needs (as root), or says which.
PACOTES="g++ cmake make pkg-config qt6-base-dev libgl-dev libsqlite3-dev sqlite3 libicu-dev libzip-dev \
libfreexl-dev fonts-liberation2 qt6-translations-l10n libgtest-dev libbenchmark-dev unrtf \
mdbtools-dev mdbtools clang-format"

faltando=""
for p in $PACOTES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltando="$faltando $p"
done
if [ -n "$faltando" ]; then
  if [ "$(id -u)" = 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q && apt-get install -y -q --no-install-recommends $faltando || exit 1
  else
    echo "Faltam pacotes; instale com:"
    echo "  sudo apt-get install$faltando"
    exit 1
  fi
fi

# Builds the targets named (every target when none is named).
construir() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null &&
    cmake --build build -j"$(nproc)" ${1:+--target "$@"}
}

# What the program needs to start: the program, its program folder (templates, help, icons) and the SQLite
# extension of its text rules.
PROGRAMA="quirelda program_data ptbr"
