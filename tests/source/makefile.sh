#!/bin/sh
# Usage: makefile.sh SOURCE_DIR
# What the Makefile's targets run, read from `make -n` (which shows every
# command without running it): plain `make` only configures and builds, and
# `make clean` removes every build directory some target configures, and
# `make test` installs only this machine's packages and builds everything in
# build/; `make check` installs nothing, builds in build/ only what its suites
# need and runs its tests but the slow suites; every target that configures
# build/ gives it the same flags; every package name is written once.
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
targets="all run check test bench package install screenshot fuzz soak check-cross"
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

# make check: no package step, build/ configured with the tests, built, and
# ctest run there leaving out the soak, the desktop checks (the package) and
# the window tests' repeated runs; no sanitizer, Memcheck or fuzz run.
check_commands=$(dry check)
printf '%s\n' "$check_commands" | grep 'need-packages' && fail "make check installs packages (above)"
printf '%s\n' "$check_commands" | grep -Eq '^cmake -S \. -B build .*-DCORVANTILE_TESTS=ON' ||
    fail "make check does not configure build/ with the tests: $check_commands"
printf '%s\n' "$check_commands" | grep -q '^cmake --build build .*--target check_build$' ||
    fail "make check builds more or other than what its suites need (check_build): $check_commands"
# make test builds everything there, the benchmarks and the soak's program too.
printf '%s\n' "$test_commands" | grep -Eq '^cmake --build build -j [0-9]+$' ||
    fail "make test does not build everything in build/: $test_commands"
run=$(printf '%s\n' "$check_commands" | grep '^cd build && ctest ')
[ -n "$run" ] || fail "make check runs no ctest in build/: $check_commands"
leaves_out=$(printf '%s\n' "$run" | sed -n "s/.*-LE '\([^']*\)'.*/\1/p" | tr '|' '\n' | sort | tr '\n' ' ')
[ "$leaves_out" = "desktop locale oneprocess soak " ] ||
    fail "make check should leave out exactly desktop, locale, oneprocess and soak, leaves out: $leaves_out"
printf '%s\n' "$check_commands" | grep -Ei 'asan|valgrind|fuzz|SANITIZE' && fail "make check runs a slow stage (above)"

# Every package name is written once, in one list of packages, libraries or
# compilers; layers name the lists they build on. A name written into two
# lists is one to change in one of them only.
names=$(awk '/^[A-Z_]*(PACKAGES|LIBRARIES|COMPILERS) *:?=/ { sub(/^[^=]*=/, ""); on = 1 }
             on { line = $0; on = sub(/\\$/, "", line); print line }' "$src/Makefile" |
        tr ' ' '\n' | grep -v '\$' | tr -d '()' | grep . | sort)
printf '%s\n' "$names" | grep -qx xdotool || fail "no package names read from the Makefile's lists"
twice=$(printf '%s\n' "$names" | uniq -d | tr '\n' ' ')
[ -z "$twice" ] || fail "package names written more than once in the Makefile: $twice"

# One set of flags for build/: a target configuring it otherwise would rebuild
# everything another built. The tests and benchmarks options aside, which stay on once set.
flags_of() { dry "$@" | grep -E '^cmake -S \. -B build( |$)' | sed 's/ -DCORVANTILE_\(TESTS\|BENCH\)=ON//g; s/ ||.*//' | sort -u; }
reference=$(flags_of all)
[ -n "$reference" ] || fail "plain make does not configure build/"
for target in run check test soak check-valgrind; do
    got=$(flags_of $target)
    [ "$got" = "$reference" ] || fail "make $target configures build/ as '$got', plain make as '$reference'"
done

[ "$failures" -eq 0 ] || exit 1
echo "make only builds; make clean removes" $dirs "; make test installs this machine's packages only;" \
     "make check runs the quick suites; build/ has one set of flags; each package name is written once"
