#!/bin/sh
# package.sh MODE ...: the .deb that cpack makes from a build tree, in a
# directory of its own, DIR.
#   setup SOURCE BUILD DIR    makes it, as DIR/login-match.deb, unpacks its
#                             files in DIR/root, and makes the canaries of
#                             lintian's levels from it (below)
#   contents SOURCE DIR       it holds what the README's table says
#   fields SOURCE DIR         it declares its dependencies, and the
#                             changelog's version
set -eu
mode=$1
shift

case $mode in
setup)
    source=$1 build=$2 dir=$3
    # The programs are stripped and the man page and the changelog
    # compressed by cpack, in its own staging tree, never by the build. What
    # the checks make, in check/, is not the build's.
    compressed=$(find "$build" -path "$build/check" -prune -o -name '*.gz' -print)
    if [ -n "$compressed" ]; then
        echo "package: the build, not cpack, made $compressed" >&2
        exit 1
    fi
    rm -rf "$dir"
    (cd "$build" && cpack -G DEB -B "$dir" >/dev/null)
    set -- "$dir"/login-match_*.deb
    if [ $# -ne 1 ] || [ ! -f "$1" ]; then
        echo "package: cpack made no one .deb in $dir" >&2
        exit 1
    fi
    cp "$1" "$dir/login-match.deb"
    dpkg-deb -x "$dir/login-match.deb" "$dir/root"

    # The package made again with one tag of each level that the lintian
    # check must fail: a warning (a program without its man page), an info
    # tag (a section that only names the compiler, which debhelper strips)
    # and a pedantic one (a comma with no space after it in the synopsis).
    for canary in warning info pedantic; do
        tree=$dir/canary-$canary
        dpkg-deb -R "$dir/login-match.deb" "$tree"
        case $canary in
        warning) rm "$tree/usr/share/man/man1/login-match.1.gz" ;;
        info)
            echo "GCC: a compiler" >"$dir/comment"
            objcopy --add-section .comment="$dir/comment" "$tree/usr/bin/login-match"
            ;;
        pedantic) sed -i 's/^\(Description: [^ ]*\) /\1,/' "$tree/DEBIAN/control" ;;
        *) ;;
        esac
        (cd "$tree" && find usr -type f -exec md5sum {} + >DEBIAN/md5sums)
        dpkg-deb --root-owner-group -b "$tree" "$dir/canary-$canary.deb" >/dev/null
    done
    ;;
contents)
    source=$1 dir=$2
    packaged=$(dpkg-deb --fsys-tarfile "$dir/login-match.deb" | tar -t | sed -n 's|^\./\(.*[^/]\)$|/\1|p')
    # The paths are words of their own: none holds a space.
    # shellcheck disable=SC2086
    exec sh "$(dirname "$0")/files-table.sh" "$source" packaged $packaged
    ;;
fields)
    source=$1 dir=$2
    package=$dir/login-match.deb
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
    echo "usage: package.sh setup|contents|fields ..." >&2
    exit 2
    ;;
esac
