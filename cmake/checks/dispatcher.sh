#!/bin/sh
# dispatcher.sh SOURCE: tools/check itself. It lists its checks, refuses a
# name it does not know and a multi-config generator in one line, and fails
# when a check fails, whether it runs alone or beside another: newcomer,
# given a Debian that it has none of, fails before it does anything (as does
# anyone's but root's, for want of root). And a script that is ended leaves
# nothing in TMPDIR.
set -eu
cd "$1"
tools/check --help | grep -q '^  newcomer '

status=0
output=$(tools/check no-such-check 2>&1) || status=$?
lines=$(echo "$output" | wc -l)
if [ "$status" -ne 2 ] || [ "$lines" -ne 1 ]; then
    echo "tools/check no-such-check did not fail in one line with status 2 (status $status): $output" >&2
    exit 1
fi

status=0
output=$(tools/check newcomer 99 2>&1) || status=$?
if [ "$status" -eq 0 ]; then
    echo "tools/check passed a failing check: $output" >&2
    exit 1
fi

status=0
output=$(tools/check newcomer 99 newcomer 98 2>&1) || status=$?
failed=$(echo "$output" | grep -c '^== newcomer: failed') || true
if [ "$status" -eq 0 ] || [ "$failed" -ne 2 ]; then
    echo "tools/check passed two failing checks side by side, or did not report both: $output" >&2
    exit 1
fi

# A multi-config generator is refused before any check starts.
status=0
output=$(CMAKE_GENERATOR="Ninja Multi-Config" tools/check format 2>&1) || status=$?
case $status:$output in
"2:tools/check: CMAKE_GENERATOR is Ninja Multi-Config, "*) ;;
*)
    echo "tools/check did not refuse a multi-config generator in one line with status 2 (status $status): $output" >&2
    exit 1
    ;;
esac

# A script's directory in TMPDIR goes when it is ended, and the check ends
# there: timeout sends SIGTERM to the whole process group, as a CI job's
# timeout does, two seconds in, when libcxx has made its directory and is far
# from done.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
TMPDIR=$tmp timeout --preserve-status -s TERM 2 tools/check libcxx >"$tmp.log" 2>&1 || status=$?
# The script removes its directory once what it waits for has ended, which
# may be after tools/check, which SIGTERM ends at once. Only the directories
# are the checks': a compiler that SIGTERM ends may leave a temporary file of
# its own.
tries=0
while left=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d) && [ -n "$left" ] && [ "$tries" -lt 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
if [ "$status" -eq 0 ] || [ -n "$left" ]; then
    echo "tools/check libcxx, ended by SIGTERM, gave status $status and left in TMPDIR: $left" >&2
    cat "$tmp.log" >&2
    rm -f "$tmp.log"
    exit 1
fi
rm -f "$tmp.log"
