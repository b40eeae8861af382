#!/bin/sh
# Checks that the shared library exports each name of the list exactly as
# "nm -DC" prints it: C functions and data under their bare names, C++
# functions with their parameter types.
# Usage: check_exports.sh <nm> <library> <list of names> [<pattern>]
# On a miss it prints the library's names that match the (extended regular
# expression) pattern, by default those of the directory library.
nm_tool=$1
library=$2
names=$3
pattern=${4:-'^(Directory_|TaskAction_|NS_DIRECTORY::On)'}
[ -r "$names" ] || { echo "cannot read the list $names"; exit 2; }
symbols=$("$nm_tool" -DC --defined-only "$library" | sed -n 's/^[0-9a-fA-F]* [TWBDRGSV] //p') || exit 2
[ -n "$symbols" ] || { echo "no symbols read from $library"; exit 2; }
missing=0
while IFS= read -r name; do
    [ -n "$name" ] || continue
    if ! printf '%s\n' "$symbols" | grep -Fxq -- "$name"; then
        echo "not exported: $name"
        missing=$((missing + 1))
    fi
done < "$names"
if [ "$missing" -ne 0 ]; then
    echo "$missing name(s) missing; the library exports:"
    printf '%s\n' "$symbols" | grep -E -- "$pattern" | sort
    exit 1
fi
echo "all $(grep -c . "$names") names exported"
