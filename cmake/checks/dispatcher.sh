#!/bin/sh
# dispatcher.sh SOURCE TREE: tools/check itself. Its names are the labels of
# TREE's tests, which --help lists; it refuses a name that is none of them
# and a multi-config generator, each in one line with status 2; named
# checks, however many, make one configure and one ctest run of their
# labels, and no name makes the werror workflow; and a failure of either
# fails it. cmake's and ctest's runs are stood in for by scripts that log
# them, first in PATH, so that nothing is built here. And a script of
# tools/checks that is ended leaves nothing in TMPDIR.
set -eu
source=$1 tree=$2
cd "$source"

labels=$(ctest --test-dir "$tree" --print-labels | sed -n 's/^  //p' | sort | paste -sd ' ')
listed=$(tools/check --help | sed -n 's/^names: //p' | tr ' ' '\n' | sort | paste -sd ' ')
if [ -z "$labels" ] || [ "$labels" != "$listed" ]; then
    echo "tools/check --help names '$listed', but the tree's tests have the labels '$labels'" >&2
    exit 1
fi
# Each check's line gives its description before its labels, that of a
# check that needs no package of its own too.
bare=$(tools/check --help | grep -E '^  [^ ]+ +\[[^]]*\]$' || true)
if [ -n "$bare" ]; then
    echo "tools/check --help gives no description for:" >&2
    echo "$bare" >&2
    exit 1
fi

fails() {
    status=0
    output=$("$@" 2>&1) || status=$?
    lines=$(echo "$output" | wc -l)
    if [ "$status" -ne 2 ] || [ "$lines" -ne 1 ]; then
        echo "$* did not fail in one line with status 2 (status $status): $output" >&2
        exit 1
    fi
}
fails tools/check no-such-check
fails env CMAKE_GENERATOR="Ninja Multi-Config" tools/check format

stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
cmake=$(command -v cmake)
# The stand-ins log what they were asked, and end with the status that
# STATUS_OF_CMAKE or STATUS_OF_CTEST gives; cmake still lists the checks
# (cmake -P) for real.
cat >"$stubs/cmake" <<STUB
#!/bin/sh
case " \$* " in *" -P "*) exec "$cmake" "\$@" ;; esac
echo "cmake \$*" >>"$stubs/log"
exit \${STATUS_OF_CMAKE:-0}
STUB
cat >"$stubs/ctest" <<STUB
#!/bin/sh
echo "ctest \$*" >>"$stubs/log"
exit \${STATUS_OF_CTEST:-0}
STUB
chmod +x "$stubs/cmake" "$stubs/ctest"
# Runs tools/check with the stand-ins, and expects status $1 and the log $2.
runs() {
    expected=$1 log=$2
    shift 2
    rm -f "$stubs/log"
    status=0
    PATH=$stubs:$PATH tools/check "$@" >/dev/null 2>&1 || status=$?
    got=$(cat "$stubs/log" 2>/dev/null || true)
    if [ "$status" -ne "$expected" ] || [ "$got" != "$log" ]; then
        echo "tools/check $*: status $status (not $expected), and ran:" >&2
        echo "$got" >&2
        echo "where it should run:" >&2
        echo "$log" >&2
        exit 1
    fi
}
runs 0 "cmake --workflow --preset werror"
runs 0 "cmake --workflow --preset werror" all
runs 0 "cmake --preset werror
ctest --preset werror -L ^(werror|format|shellcheck|tidy|cppcheck|man)\$" werror format shellcheck tidy cppcheck man
export STATUS_OF_CTEST=8
runs 8 "cmake --preset werror
ctest --preset werror -L ^(format)\$" format
unset STATUS_OF_CTEST
export STATUS_OF_CMAKE=3
runs 3 "cmake --preset werror" format
runs 3 "cmake --workflow --preset werror"

# A script's directory in TMPDIR goes when it is ended: timeout sends SIGTERM
# to the whole process group, as a CI job's timeout does, two seconds in,
# when libcxx has made its directory and is far from done.
tmp=$(mktemp -d)
trap 'rm -rf "$stubs" "$tmp" "$tmp.log"' EXIT
status=0
TMPDIR=$tmp timeout --preserve-status -s TERM 2 tools/checks/libcxx >"$tmp.log" 2>&1 || status=$?
# The script removes its directory once what it waits for has ended. Only
# the directories are the script's: a compiler that SIGTERM ends may leave a
# temporary file of its own.
tries=0
while left=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d) && [ -n "$left" ] && [ "$tries" -lt 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
if [ "$status" -eq 0 ] || [ -n "$left" ]; then
    echo "tools/checks/libcxx, ended by SIGTERM, gave status $status and left in TMPDIR: $left" >&2
    cat "$tmp.log" >&2
    exit 1
fi
