#!/bin/sh
# install.sh SOURCE BUILD PREFIX: what `cmake --install BUILD --prefix PREFIX`
# has put in PREFIX, as its install manifest lists it, is exactly what the
# README's table says it installs, and those are the program and the man
# page that the build made.
set -eu
source=$1 build=$2 prefix=$3

installed=$(sed "s|^$prefix/||" "$build/install_manifest.txt")
# The paths are words of their own: none holds a space.
# shellcheck disable=SC2086
sh "$(dirname "$0")/files-table.sh" "$source" installed $installed
cmp "$build/login-match" "$prefix/bin/login-match"
cmp "$build/login-match.1" "$prefix/share/man/man1/login-match.1"
