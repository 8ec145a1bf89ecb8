#!/bin/sh
# Quotes nothing, which shellcheck finds.
echo $1
