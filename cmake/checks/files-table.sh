#!/bin/sh
# files-table.sh SOURCE COLUMN FILE...: the README's table of what an install
# and the package put in place gives exactly FILEs in COLUMN, "installed" or
# "packaged"; if not, it fails, naming the table's line.
set -eu
source=$1 column=$2
shift 2
case $column in
installed) cell=3 ;;
packaged) cell=4 ;;
*)
    echo "files-table.sh: no column $column" >&2
    exit 2
    ;;
esac
header="| File | Installed, under the prefix | Packaged |"
# The table's line, then the files in the column, a line each.
said=$(awk -F '|' -v cell="$cell" -v header="$header" '
    $0 == header { table = NR; print table; next }
    table && !/^\|/ { exit }
    table && NR > table + 1 {
        name = $cell
        gsub(/[ `]/, "", name)
        if (name != "") { print name }
    }' "$source/README.md")
line=$(echo "$said" | sed -n 1p)
if [ -z "$line" ]; then
    echo "README.md has no table \"$header\"" >&2
    exit 1
fi
named=$(echo "$said" | sed 1d | sort | paste -sd ' ')
given=$(printf '%s\n' "$@" | sort | paste -sd ' ')
if [ "$named" != "$given" ]; then
    echo "README.md:$line: names $named as $column, where there are $given" >&2
    exit 1
fi
