#!/bin/sh
# options.sh SOURCE DIR: the tables of CMake options in BUILDING.md and
# HACKING.md, "| CMake option | Default | Meaning |", are what CMake makes of
# them: each default is the value that a configure with no options caches,
# and every option of the project's own has its row, in one of them. And
# BUILD_TESTING=OFF does what BUILDING.md's row says: GoogleTest is not looked
# for, and the build makes the program alone. Both configures look for
# GoogleTest with CMake's debug output on, so the default one shows that the
# output would show it. DIR is made anew.
set -eu
source=$1 dir=$2
rm -rf "$dir"
mkdir -p "$dir"
failed=0

# What CMake's debug output says of GoogleTest, but for the line that says
# that it is on.
lookedFor() {
    grep GTest "$1" | grep -v "^Running with debug output on" || true
}
cmake -S "$source" -B "$dir/default" --debug-find-pkg=GTest >"$dir/default.log" 2>&1
cmake -S "$source" -B "$dir/off" -DBUILD_TESTING=OFF --debug-find-pkg=GTest >"$dir/off.log" 2>&1
searched=$(lookedFor "$dir/default.log")
if [ -z "$searched" ]; then
    echo "options: CMake's debug output does not show GoogleTest looked for even by default" >&2
    failed=1
fi
searched=$(lookedFor "$dir/off.log")
if [ -n "$searched" ]; then
    echo "BUILDING.md: with BUILD_TESTING=OFF, GoogleTest is looked for all the same:" >&2
    echo "$searched" | head -n 5 >&2
    failed=1
fi
cmake --build "$dir/off" >"$dir/off-build.log" 2>&1
beyond=$(find "$dir/off" -name '*_test' -o -name 'gtest*.o' -o -name 'libgtest*')
if [ ! -x "$dir/off/login-match" ] || [ -n "$beyond" ]; then
    echo "BUILDING.md: with BUILD_TESTING=OFF, the build makes more or less than the program: ${beyond:-no login-match}" >&2
    failed=1
fi

# Each row: its file and line, the option and its default, tab apart.
rows=$(for document in BUILDING.md HACKING.md; do
    awk -F '|' -v document="$document" '
        $0 == "| CMake option | Default | Meaning |" { table = NR; next }
        table && !/^\|/ { table = 0 }
        table && NR > table + 1 {
            option = $2; value = $3
            gsub(/[ `]/, "", option); gsub(/^ *`?|`? *$/, "", value)
            print document ":" NR "\t" option "\t" value
        }' "$source/$document"
done)
if [ -z "$rows" ]; then
    echo "options: neither BUILDING.md nor HACKING.md has a table \"| CMake option | Default | Meaning |\"" >&2
    exit 1
fi
cache=$dir/default/CMakeCache.txt
tab=$(printf '\t')
while IFS=$tab read -r place option value; do
    cached=$(sed -n "s/^$option:[A-Z]*=//p" "$cache")
    if ! grep -q "^$option:" "$cache"; then
        echo "$place: $option is no option of the build" >&2
        failed=1
    elif [ "$cached" != "$value" ]; then
        echo "$place: gives $option the default $value, but a configure caches $cached" >&2
        failed=1
    fi
done <<ROWS
$rows
ROWS
# The project's own options, but for what the build keeps for itself.
options=$(sed -n '/^LOGIN_MATCH_[A-Z0-9_]*:INTERNAL=/d; s/^\(LOGIN_MATCH_[A-Z0-9_]*\):[A-Z]*=.*/\1/p' "$cache")
for option in $options; do
    count=$(echo "$rows" | cut -f 2 | grep -cx "$option" || true)
    if [ "$count" -ne 1 ]; then
        echo "options: $option has $count rows in the tables of BUILDING.md and HACKING.md, where it needs one" >&2
        failed=1
    fi
done
exit "$failed"
