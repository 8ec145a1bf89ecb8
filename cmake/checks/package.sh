#!/bin/sh
# package.sh MODE ...: the .deb that cpack makes from a build tree, in a
# directory of its own, DIR.
#   setup SOURCE BUILD DIR       makes it, and unpacks its files in DIR/root
#   run DIR COMMAND...           runs COMMAND on it
#   fails-without-man-page DIR COMMAND...
#                                COMMAND fails it, made again without its man page
#   contents DIR PREFIX          it holds every file that cmake --install put in PREFIX
#   fields SOURCE BUILD DIR      it declares its dependencies, and the changelog's version
set -eu
mode=$1
shift

deb() {
    set -- "$1"/login-match_*.deb
    if [ $# -ne 1 ] || [ ! -f "$1" ]; then
        echo "package: no one .deb in $1" >&2
        exit 1
    fi
    echo "$1"
}

case $mode in
setup)
    source=$1 build=$2 dir=$3
    # The man page and the changelog are compressed by cpack, in its own
    # staging tree, and never by the build.
    # What the checks make, in check/, is not the build's.
    compressed=$(find "$build" -path "$build/check" -prune -o -name '*.gz' -print)
    if [ -n "$compressed" ]; then
        echo "package: the build, not cpack, made $compressed" >&2
        exit 1
    fi
    rm -rf "$dir"
    (cd "$build" && cpack -G DEB -B "$dir" >/dev/null)
    package=$(deb "$dir")
    dpkg-deb -x "$package" "$dir/root"
    ;;
run)
    dir=$1
    shift
    package=$(deb "$dir")
    exec "$@" "$package"
    ;;
fails-without-man-page)
    dir=$1
    shift
    rm -rf "$dir/without-man-page"
    mkdir -p "$dir/without-man-page"
    package=$(deb "$dir")
    dpkg-deb -R "$package" "$dir/without-man-page/root"
    rm "$dir/without-man-page/root/usr/share/man/man1/login-match.1.gz"
    sed -i '/ usr\/share\/man\//d' "$dir/without-man-page/root/DEBIAN/md5sums"
    dpkg-deb --root-owner-group -b "$dir/without-man-page/root" "$dir/without-man-page/login-match_0_all.deb" >/dev/null
    package=$(deb "$dir/without-man-page")
    if "$@" "$package"; then
        echo "package: $* passes a package without its man page, which has a warning" >&2
        exit 1
    fi
    ;;
contents)
    dir=$1 prefix=$2
    package=$(deb "$dir")
    packaged=$(dpkg-deb --fsys-tarfile "$package" | tar -t | sed 's|^\./|/|')
    # The package's prefix is /usr.
    installed=$(find "$prefix" ! -type d -printf '/usr/%P\n')
    missing=0
    for file in $installed; do
        if ! echo "$packaged" | grep -qxF -e "$file" -e "$file.gz"; then
            echo "package: $file is installed, but not in the package" >&2
            missing=1
        fi
    done
    exit "$missing"
    ;;
fields)
    source=$1 build=$2 dir=$3
    package=$(deb "$dir")
    dpkg-deb -f "$package" Package Version Depends
    depends=$(dpkg-deb -f "$package" Depends)
    if [ -z "$depends" ]; then
        echo "package: $package declares no Depends" >&2
        exit 1
    fi
    version=$(dpkg-deb -f "$package" Version)
    logged=$(dpkg-parsechangelog -l "$source/doc/changelog" -S Version)
    if [ "$logged" != "$version" ]; then
        echo "doc/changelog:1: its newest entry is $logged, but the package is $version (project() in CMakeLists.txt)" >&2
        exit 1
    fi
    ;;
*)
    echo "usage: package.sh setup|run|fails-without-man-page|contents|fields ..." >&2
    exit 2
    ;;
esac
