#!/bin/sh
# refused.sh [--stamp STAMP] refused|accepted COMPILER SOURCE FLAGS...
# SOURCE compiles with FLAGS, not a word from the compiler. Then each line that
# follows a line "#if REFUSED == __LINE__" is compiled in (-DREFUSED=<the #if's
# line>): "refused" expects an error on that very line, "accepted" a clean
# compile. Type-checking only (-fsyntax-only): nothing is built or run.
# With --stamp, the build's step: STAMP is written once all passed, and
# STAMP.d, beside it, names the files SOURCE reads (make's dependency form).
set -u
stamp=
if [ "$1" = --stamp ]; then
    stamp=$2
    shift 2
    rm -f "$stamp"
fi
expect=$1 compiler=$2 source=$3
shift 3
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# The source as it is, writing STAMP.d too with --stamp.
compiles_cleanly() {
    [ -z "$stamp" ] || set -- "$@" -MD -MF "$stamp.d" -MT "$stamp"
    "$compiler" -fsyntax-only "$@" "$source" > "$out" 2>&1 && [ ! -s "$out" ]
}
if ! compiles_cleanly "$@"; then
    cat "$out"
    echo "$source: does not compile cleanly as it is"
    exit 1
fi

status=0 count=0
for marker in $(grep -n '^#if REFUSED == __LINE__$' "$source" | cut -d: -f1); do
    line=$((marker + 1)) count=$((count + 1))
    code=$(sed -n "${line}p" "$source" | sed 's/^ *//')
    if "$compiler" -fsyntax-only "$@" -DREFUSED="$marker" "$source" > "$out" 2>&1; then compiled=1; else compiled=0; fi
    case $expect in
    refused)
        if [ $compiled = 1 ] || ! grep -q "$(basename "$source"):$line:[0-9]*: error" "$out"; then
            cat "$out"
            echo "$source:$line: not refused there: $code"
            status=1
        fi ;;
    accepted)
        if [ $compiled = 0 ] || [ -s "$out" ]; then
            cat "$out"
            echo "$source:$line: does not compile cleanly: $code"
            status=1
        fi ;;
    esac
done
[ $count -gt 0 ] || { echo "$source: no line marked \"#if REFUSED == __LINE__\""; exit 1; }
[ $status = 0 ] || exit 1
echo "$count lines $expect, the rest compiles"
[ -z "$stamp" ] || : > "$stamp"
