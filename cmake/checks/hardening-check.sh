#!/bin/sh
# hardening-check.sh PROGRAM...: Debian's hardening-check on each program,
# leaving out the tests that no program built here can pass. Debian's start
# files for x86-64 carry no control-flow protection marking, so neither does
# a program linked with them; and branch protection is arm64's, which newer
# releases of hardening-check ask of every program.
set -eu
skips=--nocfprotection
if hardening-check --help | grep -q -- --nobranchprotection; then
    skips="$skips --nobranchprotection"
fi
# The options are words of their own.
# shellcheck disable=SC2086
exec hardening-check $skips "$@"
