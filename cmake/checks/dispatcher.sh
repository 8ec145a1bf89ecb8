#!/bin/sh
# dispatcher.sh SOURCE: tools/check itself. It lists its checks, refuses a
# name it does not know in one line, and fails when a check fails, whether
# it runs alone or beside another: newcomer, given a Debian that it has none
# of, fails before it does anything (as does anyone's but root's, for want
# of root).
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
