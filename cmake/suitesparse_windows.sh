#!/usr/bin/env bash
# Cross-builds SuiteSparse's QR for the Windows build, from Debian's own
# source packages, and proves it under Wine by factoring a 3x3 sparse
# matrix (cmake/suitesparse/spqr_3x3.cpp):
#   1. the reference BLAS and LAPACK of Debian's lapack sources, with
#      x86_64-w64-mingw32-gfortran-posix (package gfortran-mingw-w64-x86-64-posix);
#   2. SuiteSparse_config, AMD, CAMD, COLAMD, CCOLAMD, CHOLMOD and SPQR of
#      Debian's suitesparse sources (cmake/suitesparse/CMakeLists.txt);
# static libraries and headers installed in <work>/prefix.
# apt-get source needs a deb-src entry for bookworm (as in
# /etc/apt/sources.list.d/debsrc.sources) and dpkg-dev.
#
# usage: cmake/suitesparse_windows.sh [<work folder>]   (default build-windows/suitesparse)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(realpath -m "${1:-$here/build-windows/suitesparse}")
jobs=${KORVAT_JOBS:-2}
mkdir -p "$work/src"
prefix=$work/prefix

if ! ls -d "$work"/src/suitesparse-*/ >/dev/null 2>&1 || ! ls -d "$work"/src/lapack-*/ >/dev/null 2>&1; then
  (cd "$work/src" && apt-get source -qq suitesparse lapack)
fi
suitesparse=$(ls -d "$work"/src/suitesparse-*/ | head -1)
lapack=$(ls -d "$work"/src/lapack-*/ | head -1)

cat >"$work/toolchain-fortran.cmake" <<TOOLCHAIN
include($here/cmake/mingw-w64-x86_64.cmake)
set(CMAKE_Fortran_COMPILER x86_64-w64-mingw32-gfortran-posix)
TOOLCHAIN

start=$(date +%s)
cmake -S "$lapack" -B "$work/lapack-build" -DCMAKE_TOOLCHAIN_FILE="$work/toolchain-fortran.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCBLAS=OFF -DLAPACKE=OFF -DBUILD_TESTING=OFF \
  -DBUILD_DEPRECATED=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$work/lapack-build" -j"$jobs" >/dev/null
cmake --install "$work/lapack-build" >/dev/null
lapack_done=$(date +%s)

cmake -S "$here/cmake/suitesparse" -B "$work/suitesparse-build" \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DSUITESPARSE_SOURCE="$suitesparse" -DLAPACK_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$work/suitesparse-build" -j"$jobs" >/dev/null
cmake --install "$work/suitesparse-build" >/dev/null
done=$(date +%s)
echo "BLAS and LAPACK: $((lapack_done - start)) s, SuiteSparse: $((done - lapack_done)) s (-j$jobs)"

export WINEPREFIX=${WINEPREFIX:-$here/build-windows/wineprefix} WINEDEBUG=-all
wine "$work/suitesparse-build/spqr_3x3.exe"
