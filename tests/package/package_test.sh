#!/usr/bin/env bash
# The library as another project takes it:
#   package_test.sh install       SOURCE BUILD WORK   installs BUILD into WORK/prefix
#   package_test.sh find-package  SOURCE BUILD WORK   a consumer of that prefix, by find_package
#   package_test.sh subdirectory  SOURCE BUILD WORK   a consumer that adds SOURCE to its tree
#   package_test.sh deb           SOURCE BUILD WORK   the Debian package of BUILD
# Each consumer is a C++17 project; it reads a component description and opens a SQLite dataset.
set -euo pipefail

step=$1 source=$2 build=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
prefix=$work/prefix
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

fail() {
    echo "package test: $*" >&2
    exit 1
}

# Builds the consumer project in FOLDER with the extra configure arguments, runs it, and checks
# what it read back from its database.
consumer() {
    local folder=$1 out=$work/$1
    shift
    rm -rf "$out"
    cmake -S "$here/$folder" -B "$out" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release "$@" >"$out.log" ||
        { cat "$out.log"; fail "$folder: configure failed"; }
    cmake --build "$out" -j 2 --target consumer >>"$out.log" 2>&1 || { cat "$out.log"; fail "$folder: build failed"; }
    rm -f "$out/items.db"
    local printed
    printed=$("$out/consumer" "$out/items.db")
    [ "$printed" = "zel $(version): un deux trois" ] || fail "$folder: the consumer printed '$printed'"
    echo "$folder: $printed"
}

version() {
    sed -n 's/^#define ZEL_VERSION_STRING "\(.*\)"$/\1/p' "$build/src/include/zel/version.h"
}

case $step in
install)
    rm -rf "$prefix"
    cmake --install "$build" --prefix "$prefix" >/dev/null
    for file in bin/dfmconv lib/cmake/zel/zelConfig.cmake lib/cmake/zel/zelConfigVersion.cmake \
        lib/libzel_core.a lib/libzel_db.a include/zel/version.h include/zel/platform/db/TIBQuery.h; do
        [ -e "$prefix/$file" ] || fail "$file is not installed"
    done
    private=$(find "$prefix/include" -path '*/private/*' | head -n 1)
    [ -z "$private" ] || fail "a private header is installed: $private"
    "$prefix/bin/dfmconv" classes | grep -qx KQTextFile || fail "the installed converter fails"
    echo "installed into $prefix: $(du -sh "$prefix" | cut -f1)"
    ;;
find-package)
    [ -d "$prefix" ] || fail "nothing installed in $prefix"
    consumer find-package -DCMAKE_PREFIX_PATH="$prefix"
    ;;
subdirectory)
    consumer subdirectory -DZEL_SOURCE_DIR="$source"
    # A project that adds the library gets neither its tests, nor its programs, nor its benchmarks.
    for target in core_tests zel-testapp zel-search LogBench; do
        if cmake --build "$work/subdirectory" --target help | grep -q "^$target:"; then
            fail "add_subdirectory brought in $target"
        fi
    done
    ;;
deb)
    rm -rf "$work/deb"
    mkdir -p "$work/deb"
    (cd "$work/deb" && cpack -G DEB --config "$build/CPackConfig.cmake" >cpack.log) ||
        { cat "$work/deb/cpack.log"; fail "cpack failed"; }
    package=$(ls "$work"/deb/*.deb)
    listing=$(dpkg -c "$package")
    for file in ./usr/bin/dfmconv ./usr/lib/cmake/zel/zelConfig.cmake ./usr/lib/libzel_core.a \
        ./usr/include/zel/version.h; do
        grep -q " $file\$" <<<"$listing" || fail "$package lacks $file"
    done
    echo "$(basename "$package"): $(grep -c ' ./usr/include/' <<<"$listing") header entries"
    ;;
*)
    fail "unknown step $step"
    ;;
esac
