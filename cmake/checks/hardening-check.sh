#!/bin/sh
# hardening-check.sh PROGRAM...: judges each program by what its file shows:
# Debian's hardening-check (PIE, stack protector, fortified functions, RELRO,
# immediate binding), and a stack that is not executable, which it does not
# look at. It leaves out the tests that no program built here can pass.
# Debian's start files for x86-64 carry no control-flow protection marking,
# so neither does a program linked with them; and branch protection is
# arm64's, which newer releases of hardening-check ask of every program.
set -eu
skips=--nocfprotection
if hardening-check --help | grep -q -- --nobranchprotection; then
    skips="$skips --nobranchprotection"
fi
# The options are words of their own.
# shellcheck disable=SC2086
hardening-check $skips "$@"
for program in "$@"; do
    # The GNU_STACK header's flags: RW, where an executable stack is RWE.
    stack=$(readelf -lW "$program" | awk '$1 == "GNU_STACK" { print $(NF - 1) }')
    if [ "$stack" != RW ]; then
        echo "$program: its stack is not just readable and writable: GNU_STACK ${stack:-missing}" >&2
        exit 1
    fi
done
