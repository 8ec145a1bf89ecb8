#!/bin/sh
# names.sh SOURCE BUILD: every LOGIN_MATCH_ name in a file of the checkout
# SOURCE, as git knows them, is one that something defines, so that a name
# changed where it is defined but not where it is used fails at the use. A
# name is defined by:
#   the program, which reads the environment variable settingName
#   (src/messages.h);
#   the build: an entry of BUILD's CMake cache, or a macro that its compile
#   commands define;
#   a source file's #define;
#   a script that reads it from the environment with a default,
#   ${NAME:-...}.
# The changelog is history, where a name of the past belongs. A name that
# ends in _ or is followed by $, { or @ is the start of one that is made.
set -eu
source=$1 build=$2
cd "$source"
files=$(git ls-files | sed '/^doc\/changelog$/d')
if [ -z "$files" ]; then
    echo "names: git knows no files in $source" >&2
    exit 1
fi

setting=$(sed -n 's/^constexpr char settingName\[\] = "\(.*\)";$/\1/p' src/messages.h)
if [ -z "$setting" ]; then
    echo "src/messages.h: no settingName" >&2
    exit 1
fi
# Each name that matches, a line each; grep finding none is no failure.
matches() {
    grep -ho "$@" || test $? -eq 1
}
# The file names are words of their own: none holds a space.
# shellcheck disable=SC2086
defined=$({
    echo "$setting"
    sed -n 's/^\(LOGIN_MATCH_[A-Z0-9_]*\)[:-].*/\1/p' "$build/CMakeCache.txt"
    matches -- '-DLOGIN_MATCH_[A-Z0-9_]*' "$build/compile_commands.json" | cut -c 3-
    matches '#define LOGIN_MATCH_[A-Z0-9_]*' $files | cut -d ' ' -f 2
    # The dollar signs are the scripts', not this one's.
    # shellcheck disable=SC2016
    matches '\${LOGIN_MATCH_[A-Z0-9_]*:\?[-+]' $files | sed 's/^\${\([A-Z0-9_]*\).*/\1/'
} | sort -u)
export defined

# shellcheck disable=SC2086
awk '
    BEGIN { split(ENVIRON["defined"], names, "\n"); for (i in names) known[names[i]] = 1 }
    {
        line = $0
        while (match(line, /[A-Za-z0-9_]*LOGIN_MATCH_[A-Za-z0-9_]*[${@]?/)) {
            name = substr(line, RSTART, RLENGTH)
            line = substr(line, RSTART + RLENGTH)
            if (name !~ /^LOGIN_MATCH_/ || name ~ /[_${@]$/ || name in known) { continue }
            printf "%s:%d: %s is no name that login-match or its build defines; the program reads %s (settingName in src/messages.h)\n", FILENAME, FNR, name, setting > "/dev/stderr"
            failed = 1
        }
    }
    END { exit failed }
' setting="$setting" $files
