#!/bin/sh
# readme-files.sh SOURCE COLUMN: the files that the README's table of what
# an install and the package put in place gives in COLUMN, "installed" or
# "packaged": one line each, the table's first line, a tab, and the path.
set -eu
case $2 in
installed) column=3 ;;
packaged) column=4 ;;
*)
    echo "readme-files.sh: no column $2" >&2
    exit 2
    ;;
esac
awk -F '|' -v column="$column" '
    $0 == "| File | Installed, under the prefix | Packaged |" { table = NR; next }
    table && !/^\|/ { exit }
    table && NR > table + 1 {
        cell = $column
        gsub(/[ `]/, "", cell)
        if (cell != "") { print table "\t" cell }
    }
    END { if (!table) { print "README.md has no table \"| File | Installed, under the prefix | Packaged |\"" > "/dev/stderr"; exit 1 } }
' "$1/README.md"
