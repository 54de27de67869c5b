#!/bin/sh
# Usage: makefile.sh SOURCE_DIR
# What the Makefile's targets run, read from `make -n` (which shows every
# command without running it): plain `make` only configures and builds, and
# `make clean` removes every build directory some target configures, and
# `make test` installs only this machine's packages.
set -eu
src=$(cd "$1" && pwd)
# Not the jobserver or flags of a make this test may run under.
dry() { env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -n --no-print-directory -C "$src" "$@"; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Plain `make`: CMake commands only (no apt-get, no program started), and a build among them.
commands=$(dry)
printf '%s\n' "$commands" | grep -v '^cmake ' && fail "plain make runs more than cmake (above)"
printf '%s\n' "$commands" | grep -q '^cmake --build ' || fail "plain make builds nothing: $commands"

# Each directory a target hands to `cmake -B` is one `make clean` removes.
targets="all run test bench package install screenshot fuzz soak check-cross"
dirs=$( (dry $targets; dry package ARCH=arm64) | grep -o -- '-B [^ ]*' | cut -c4- | sort -u)
[ -n "$dirs" ] || fail "make -n $targets configures no build directory"
clean=$(dry clean)
for dir in $dirs; do
    printf '%s\n' "$clean" | grep -Eq "^rm -rf( .*)? $dir( |$)" || fail "make clean leaves $dir: $clean"
done

# make test asks for no package of another architecture (name:arch), adds no
# architecture to dpkg and installs no cross tool-chain: those are make
# check-cross's. Every package step is a tools/need-packages line.
test_commands=$(dry test)
installs=$(printf '%s\n' "$test_commands" | grep 'need-packages')
[ -n "$installs" ] || fail "make test installs nothing: its package step is not found"
printf '%s\n' "$installs" | tr ' ' '\n' | grep ':' && fail "make test asks for packages of another architecture (above)"
printf '%s\n' "$installs" | tr ' ' '\n' | grep -E -- '-linux-gnu|^qemu' && fail "make test installs a cross tool-chain (above)"
printf '%s\n' "$test_commands" | grep -E 'add-architecture|toolchain' && fail "make test reconfigures dpkg or cross-builds (above)"
# The check itself: check-cross's package step is caught by it.
dry check-cross | grep 'need-packages' | tr ' ' '\n' | grep -q ':arm64$' ||
    fail "the architecture check finds nothing in make check-cross's packages"

[ "$failures" -eq 0 ] || exit 1
echo "make only builds; make clean removes" $dirs "; make test installs this machine's packages only"
