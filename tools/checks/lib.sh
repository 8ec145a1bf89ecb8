# shellcheck shell=bash
# Sourced by the checks in this directory, which run from the top of the
# checkout, with pipefail.

# copyTree DIR: copies the files of the work tree as git sees them, not the
# build trees in it, into DIR.
copyTree() {
    mkdir -p "$1"
    # shellcheck disable=SC2312
    git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$1"
}

# The check's name, which tools/checks/hide puts before its messages.
export LOGIN_MATCH_CHECK=${0##*/}

# A directory for the check's own files, removed however the check ends.
work=$(mktemp -d)
trap 'rm -rf --one-file-system "$work"' EXIT
