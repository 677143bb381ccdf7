#!/usr/bin/env bash
# Builds the C libraries the game links (zlib, libpng, libjpeg-turbo, libtiff, libogg,
# libvorbis, zstd's decoder, tinyxml2) with emcc from Debian's source packages.
# Usage: web/build-deps.sh DEPS_DIR. Sources land in DEPS_DIR/src, the libraries and
# headers in DEPS_DIR/prefix; a library already built is skipped, so a rebuild fetches nothing.
set -euo pipefail
deps=$(realpath -m "${1:?usage: build-deps.sh DEPS_DIR}")
src=$deps/src
prefix=$deps/prefix
jobs=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$src" "$prefix/include" "$prefix/lib"

# apt-get source into the source folder; as root apt warns that it downloads unsandboxed,
# nothing to act on.
fetch_source() {
  (cd "$src" && apt-get source -qq "$1" 2>&1 >/dev/null |
    { grep -v '^W: Download is performed unsandboxed' >&2 || true; })
}

# The unpacked, patched source of a Debian source package (fetched once).
source_dir() {
  local package=$1 dir
  dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -n1)
  if [ -z "$dir" ]; then
    echo "build-deps: fetching the $package source package" >&2
    # The newest version first; when its mirror cannot be reached (a security update), the
    # release's own versions, which build the same library.
    local version fetched=0
    for version in "" $(apt-cache showsrc "$package" 2>/dev/null | sed -n 's/^Version: //p' | sort -ru); do
      if fetch_source "$package${version:+=$version}"; then
        fetched=1
        break
      fi
      echo "build-deps: could not fetch $package${version:+ $version}; trying an older version" >&2
    done
    [ $fetched -eq 1 ] || {
      echo "build-deps: 'apt-get source $package' failed; scripts/install-deps.sh sets up the deb-src entry" >&2
      exit 1
    }
    dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -n1)
  fi
  echo "$dir"
}

done_stamp() { [ -f "$prefix/.built-$1" ]; }
mark_done() { touch "$prefix/.built-$1"; }

# Compiles a list of C or C++ sources into one static library (for libraries whose own
# build systems need more than their sources: autotools checks emcc cannot answer quickly).
compile_archive() {
  local name=$1 dir=$2
  shift 2
  local objdir=$deps/obj/$name
  rm -rf "$objdir" && mkdir -p "$objdir"
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c \
    'f={}; o='"$objdir"'/$(echo "$f" | tr / _).o; case "$f" in *.cpp) c=em++;; *) c=emcc;; esac; $c -O2 $CFLAGS_EXTRA -c '"$dir"'/$f -o $o'
  emar rcs "$prefix/lib/lib$name.a" "$objdir"/*.o
}

# CMake's type-size check misreads emcc's output, so wasm32's sizes are given.
emcmake_build() {
  local name=$1 dir=$2
  shift 2
  local bdir=$deps/obj/$name
  rm -rf "$bdir"
  emcmake cmake -S "$dir" -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 \
    -DHAVE_SIZEOF_SIZE_T=TRUE -DSIZEOF_SIZE_T=4 "$@" >"$deps/$name-configure.log"
  cmake --build "$bdir" -j "$jobs" >"$deps/$name-build.log"
  cmake --install "$bdir" >"$deps/$name-install.log"
}

if ! done_stamp zlib; then
  d=$(source_dir zlib zlib-)
  CFLAGS_EXTRA="-DHAVE_UNISTD_H -DHAVE_STDARG_H" compile_archive z "$d" adler32.c crc32.c deflate.c infback.c inffast.c inflate.c inftrees.c \
    trees.c uncompr.c compress.c zutil.c gzclose.c gzlib.c gzread.c gzwrite.c
  cp "$d/zlib.h" "$d/zconf.h" "$prefix/include/"
  mark_done zlib
fi

if ! done_stamp png; then
  d=$(source_dir libpng1.6 libpng1.6-)
  cp "$d/scripts/pnglibconf.h.prebuilt" "$d/pnglibconf.h"
  CFLAGS_EXTRA="-I$prefix/include" compile_archive png "$d" png.c pngerror.c pngget.c pngmem.c pngpread.c \
    pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c
  cp "$d/png.h" "$d/pngconf.h" "$d/pnglibconf.h" "$prefix/include/"
  mark_done png
fi

if ! done_stamp zstd; then
  # Only the decoder: the game reads zstd map layers and writes none.
  d=$(source_dir libzstd libzstd-)
  files=$(cd "$d" && ls lib/common/*.c lib/decompress/*.c)
  # shellcheck disable=SC2086
  CFLAGS_EXTRA="-DZSTD_DISABLE_ASM -I$d/lib -I$d/lib/common" compile_archive zstd "$d" $files
  cp "$d/lib/zstd.h" "$d/lib/zstd_errors.h" "$prefix/include/"
  mark_done zstd
fi

if ! done_stamp tinyxml2; then
  d=$(source_dir tinyxml2 tinyxml2-)
  CFLAGS_EXTRA="" compile_archive tinyxml2 "$d" tinyxml2.cpp
  cp "$d/tinyxml2.h" "$prefix/include/"
  mark_done tinyxml2
fi

if ! done_stamp jpeg; then
  d=$(source_dir libjpeg-turbo libjpeg-turbo-)
  emcmake_build jpeg "$d" -DWITH_SIMD=0 -DENABLE_SHARED=0 -DWITH_TURBOJPEG=0 -DWITH_JAVA=0
  mark_done jpeg
fi

if ! done_stamp tiff; then
  d=$(source_dir tiff tiff-)
  emcmake_build tiff "$d" -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF -Dcxx=OFF \
    -Dzlib=ON -Djpeg=OFF -Dold-jpeg=OFF -Djbig=OFF -Dlerc=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF \
    -Dlibdeflate=OFF -Dpixarlog=OFF -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
  mark_done tiff
fi

if ! done_stamp ogg; then
  # Two sources; its CMake build stops on the type-size checks, so the exact-width types are written in.
  d=$(source_dir libogg libogg-)
  sed -e 's/@INCLUDE_INTTYPES_H@/0/; s/@INCLUDE_STDINT_H@/1/; s/@INCLUDE_SYS_TYPES_H@/0/' \
    -e 's/@SIZE\([0-9]*\)@/int\1_t/; s/@USIZE\([0-9]*\)@/uint\1_t/' \
    "$d/include/ogg/config_types.h.in" >"$d/include/ogg/config_types.h"
  CFLAGS_EXTRA="-I$d/include" compile_archive ogg "$d" src/bitwise.c src/framing.c
  mkdir -p "$prefix/include/ogg"
  cp "$d"/include/ogg/*.h "$prefix/include/ogg/"
  mark_done ogg
fi

if ! done_stamp vorbis; then
  # The decoder and the file reader only; its CMake build wants an installed Ogg package.
  d=$(source_dir libvorbis libvorbis-)
  CFLAGS_EXTRA="-I$d/include -I$d/lib -I$prefix/include" compile_archive vorbis "$d" lib/mdct.c lib/smallft.c \
    lib/block.c lib/envelope.c lib/window.c lib/lsp.c lib/lpc.c lib/analysis.c lib/synthesis.c lib/psy.c \
    lib/info.c lib/floor1.c lib/floor0.c lib/res0.c lib/mapping0.c lib/registry.c lib/codebook.c lib/sharedbook.c \
    lib/lookup.c lib/bitrate.c
  CFLAGS_EXTRA="-I$d/include -I$prefix/include" compile_archive vorbisfile "$d" lib/vorbisfile.c
  mkdir -p "$prefix/include/vorbis"
  cp "$d"/include/vorbis/*.h "$prefix/include/vorbis/"
  mark_done vorbis
fi

echo "build-deps: libraries ready in $prefix"
