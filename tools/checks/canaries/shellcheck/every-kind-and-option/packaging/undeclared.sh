# Sourced, and names no shell, so only its extension says that it is a script.
echo "$1"
