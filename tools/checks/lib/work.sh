# shellcheck shell=bash
# Sourced by the check scripts that need a temporary work directory; they run
# from the top of the checkout.

# copyTree DIR: copies the files of the work tree as git sees them, not the
# build trees in it, into DIR.
copyTree() {
    mkdir -p "$1"
    # shellcheck disable=SC2312
    git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$1"
}

# The check's name, which lib/hide puts before its messages.
export LOGIN_MATCH_CHECK=${0##*/}

# The check's work directory, removed however the check ends. Its name is
# chosen, and the trap set, before it is made, so that a signal at any moment
# leaves nothing behind; mkdir fails rather than take a directory that is
# already there.
work=${TMPDIR:-/tmp}/login-match-$LOGIN_MATCH_CHECK.$$.$SRANDOM
trap 'rm -rf --one-file-system "$work"' EXIT
mkdir -m 700 "$work"
