#!/bin/sh
# lint.sh LINTER SOURCE BUILD [FILE...]: runs LINTER, with the project's
# settings, over FILEs, or else over every file of the checkout SOURCE that
# it is for, as git knows them, but for the canaries that the checks feed it.
#   - format: clang-format, with .clang-format, over C++ sources and headers
#   - shellcheck: with .shellcheckrc, over every shell script
#   - tidy: clang-tidy, with .clang-tidy and BUILD's compile database, over src/
#   - cppcheck: with BUILD's compile database, over the files of src/ in it
# Each finding fails, and so does a run that has no file to look at.
set -eu
linter=$1 source=$2 build=$3
shift 3
cd "$source"

# Tracked files, a line each, that match the patterns given.
tracked() {
    git ls-files -- "$@" | sed '/^cmake\/checks\/canaries\//d'
}
# The tracked files that are scripts: every file with a #! line, whatever it
# names (shellcheck refuses one that is not for a shell, so none is left out
# by mistake), every *.sh, and every file that only sourced scripts read,
# which names its shell in a directive for shellcheck.
scripts() {
    tracked | while IFS= read -r file; do
        case $file in
        *.sh) echo "$file" ;;
        *) if head -n 1 "$file" | grep -qE '^#!|^# shellcheck shell='; then echo "$file"; fi ;;
        esac
    done
}

if [ $# -eq 0 ] && [ "$linter" = cppcheck ]; then
    set -- --project="$build/compile_commands.json" --file-filter="$source/src/*"
elif [ $# -eq 0 ]; then
    case $linter in
    format) files=$(tracked '*.cpp' '*.h') ;;
    shellcheck) files=$(scripts) ;;
    tidy) files=$(tracked 'src/*.cpp') ;;
    *) files= ;;
    esac
    if [ -z "$files" ]; then
        echo "lint.sh: no files for $linter in $source" >&2
        exit 1
    fi
    # The file names are words of their own: none holds a space.
    # shellcheck disable=SC2086
    set -- $files
fi

case $linter in
format) exec clang-format --dry-run --Werror "$@" ;;
shellcheck) exec shellcheck -x "$@" ;;
tidy) exec clang-tidy -p "$build" --quiet "$@" ;;
cppcheck)
    exec cppcheck --enable=warning,performance,portability --error-exitcode=1 --inline-suppr \
        --quiet "$@"
    ;;
*)
    echo "lint.sh: no linter $linter" >&2
    exit 2
    ;;
esac
