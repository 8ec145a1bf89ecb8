#!/bin/sh
# install.sh SOURCE BUILD PREFIX: what `cmake --install BUILD --prefix PREFIX`
# has put in PREFIX, as its install manifest lists it, is exactly what the
# README's table says it installs, and those are the program and the man
# page that the build made.
set -eu
source=$1 build=$2 prefix=$3

said=$(sh "$(dirname "$0")/readme-files.sh" "$source" installed)
line=$(echo "$said" | cut -f 1 | sed -n 1p)
named=$(echo "$said" | cut -f 2 | sort | paste -sd ' ')
installed=$(sed "s|^$prefix/||" "$build/install_manifest.txt" | sort | paste -sd ' ')
if [ "$named" != "$installed" ]; then
    echo "README.md:$line: names $named as installed, but cmake --install puts there $installed" >&2
    exit 1
fi
cmp "$build/login-match" "$prefix/bin/login-match"
cmp "$build/login-match.1" "$prefix/share/man/man1/login-match.1"
