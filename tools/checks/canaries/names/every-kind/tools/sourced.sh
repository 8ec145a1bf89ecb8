# shellcheck shell=bash
# Reads a variable that nothing defines.
echo "$LOGIN_MATCH_IN_A_SOURCED_SCRIPT"
