#!/bin/sh
# install.sh SOURCE BUILD PREFIX: what `cmake --install BUILD --prefix PREFIX`
# has put in PREFIX is exactly what the README says it installs: the program
# that the build made, and its man page.
set -eu
source=$1 build=$2 prefix=$3

# The paragraph that starts "This installs" names each file in backquotes,
# which are Markdown's.
said=$(awk '/^This installs / { found = 1; line = NR } found && /^$/ { exit }
    found { text = text " " $0 } END { print line; print text }' "$source/README.md")
line=$(echo "$said" | sed -n 1p)
# shellcheck disable=SC2016
named=$(echo "$said" | sed -n 2p | grep -o '`[^`]*`' | tr -d '`' | sort | paste -sd ' ')
installed=$(find "$prefix" -type f -printf '%P\n' | sort | paste -sd ' ')
if [ -z "$line" ]; then
    echo "README.md: no paragraph \"This installs ...\" names the installed files" >&2
    exit 1
fi
if [ "$named" != "$installed" ]; then
    echo "README.md:$line: names $named as installed, but cmake --install puts there $installed" >&2
    exit 1
fi
cmp "$build/login-match" "$prefix/bin/login-match"
cmp "$build/login-match.1" "$prefix/share/man/man1/login-match.1"
