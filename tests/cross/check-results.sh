#!/bin/sh
# Usage: check-results.sh OUTPUT CHECKSUM AMD64_OUTPUT -- COMMAND...
# Runs COMMAND (the results program, under qemu-user in a cross build) into
# OUTPUT and checks it against CHECKSUM, the sha256 of amd64's results. When
# they differ and AMD64_OUTPUT (amd64's own results file) is at hand, the first
# differing lines are shown. After a change meant on every machine, on amd64:
#   build/tests/calc_results | sha256sum > tests/cross/results.sha256
set -eu
output=$1 checksum=$2 reference=$3
shift 4
"$@" > "$output"
if sha256sum < "$output" | cmp -s - "$checksum"; then
    echo "$(wc -l < "$output") results, the same as recorded on amd64"
    exit 0
fi
if [ -f "$reference" ]; then
    diff "$reference" "$output" | head -n 20
    echo "(< amd64, > this build)"
fi
echo "$output: not the results recorded on amd64 in $checksum"
exit 1
