# Thin driver over CMake. `make` builds the program into build/ and nothing
# more; `make run` and `make test` first install the Debian packages that are
# missing (apt-get, as root or through sudo), then start the program or run
# every test.
JOBS := $(shell nproc 2>/dev/null || echo 2)

# Every build directory, each made by the targets below; `make clean` removes them all.
BUILD       := build
DIST_BUILD  := build-dist
BENCH_BUILD := build-bench
ASAN_BUILD  := build-asan
FUZZ_BUILD  := build-fuzz

# The Debian packages each target needs, as layers over RUN_PACKAGES; every
# name is written once. Each name is one that Debian 12 and Debian 13 both carry
# (unversioned where Debian keeps such a name, as libclang-rt-dev for clang's
# sanitizer and fuzzer runtime).
# The program's own: where long double is not the x87's (arm64, armhf), calc
# computes with MPFR.
RUN_PACKAGES        := g++ make cmake pkg-config dpkg-dev libgtk2.0-dev libx11-dev libmpfr-dev fonts-dejavu-core
XSERVER_PACKAGES    := xvfb
FUZZ_PACKAGES       := $(RUN_PACKAGES) clang libclang-rt-dev libgdk-pixbuf-2.0-dev
BENCH_PACKAGES      := $(RUN_PACKAGES) $(XSERVER_PACKAGES) libbenchmark-dev
PACKAGE_PACKAGES    := $(RUN_PACKAGES) file git
# calc's tests alone (make check-cross): GoogleTest, and the sources of a
# decimal-comma locale for the number-entry tests.
CALC_TEST_PACKAGES  := $(RUN_PACKAGES) libgtest-dev locales
SCREENSHOT_PACKAGES := $(RUN_PACKAGES) $(XSERVER_PACKAGES) xdotool imagemagick
# make test runs all of the above but the screenshot, and its own suites:
# GoogleTest, XTest and xdotool for the window, an XSETTINGS daemon, a German
# locale, the desktop checks, the accessibility stack and Memcheck.
TEST_PACKAGES := $(sort $(FUZZ_PACKAGES) $(BENCH_PACKAGES) $(PACKAGE_PACKAGES) $(CALC_TEST_PACKAGES) \
                   googletest libgmock-dev libxtst-dev xdotool x11-utils xclip xsettingsd gnome-themes-extra \
                   desktop-file-utils appstream man-db lintian \
                   python3-pyatspi at-spi2-core dbus-daemon libatk-adaptor libgail-common valgrind)

.PHONY: all build run test setup-run setup-test clean

all: build

build:
	cmake -S . -B $(BUILD) || { echo "(make run or make test installs the Debian packages it needs)"; exit 1; }
	cmake --build $(BUILD) -j $(JOBS) --target corvantile

run: setup-run
	@$(MAKE) --no-print-directory build
	$(BUILD)/corvantile

# After the tests themselves: the benchmarks built (not run), the tests again
# under the sanitizers, the program under Memcheck beside every fuzz target for
# FUZZ_CHECK_SECONDS (each of those keeps one core busy, so they share the two),
# and the results on arm64 and armhf.
test: setup-test
	cmake -S . -B $(BUILD) -DCORVANTILE_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory bench-build check-asan
	@$(MAKE) --no-print-directory -j 2 --output-sync=target check-valgrind check-fuzz
	@$(MAKE) --no-print-directory -j 2 --output-sync=target check-cross

setup-run:
	@tools/need-packages $(RUN_PACKAGES)

setup-test:
	@tools/need-packages $(TEST_PACKAGES)

clean:
	rm -rf $(BUILD) $(DIST_BUILD) $(BENCH_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(CROSS_BUILDS)

# Fuzzing: clang + libFuzzer with address and undefined sanitizers, in its own
# build dir. Every target tests/fuzz/CMakeLists.txt adds (build-fuzz/fuzz_<name>)
# runs, JOBS at a time, for a share of FUZZ_SECONDS (all are done within it), or
# FUZZ_EACH seconds when that is given; new inputs go to build-fuzz/corpus/<name>,
# the seeds in tests/fuzz/corpus/<name> stay untouched (tests/fuzz/run-all).
FUZZ_SECONDS  ?= 60
FUZZ_CHECK_SECONDS ?= 15

.PHONY: fuzz
fuzz:
	@tools/need-packages $(FUZZ_PACKAGES)
	cmake -S tests/fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@set -- $(FUZZ_BUILD)/fuzz_*; \
	per=$${FUZZ_EACH:-$$(( $(FUZZ_SECONDS) * $(JOBS) / $$# ))}; [ $$per -gt 0 ] || per=1; \
	tests/fuzz/run-all $(FUZZ_BUILD) $$per $(JOBS)

# The tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer
# in their own dir; any report fails them. Every test runs but those labelled
# desktop or soak, and the window tests' second, German run (labelled locale:
# the same code on other texts): a new test program is built and run here
# without being named. Leak checking leaves out only what
# tests/valgrind/lsan.supp lists.
SANITIZER_ENV := LSAN_OPTIONS=suppressions=$(CURDIR)/tests/valgrind/lsan.supp \
                 ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
SOAK_ACTIONS  ?= 10000

.PHONY: check-asan check-valgrind check-fuzz soak bench bench-build
check-asan: setup-test
	cmake -S . -B $(ASAN_BUILD) -DCORVANTILE_TESTS=ON -DCORVANTILE_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -LE 'desktop|soak|locale'

# The real program under Valgrind's Memcheck: edits, an error box, Calculate, Close.
check-valgrind: setup-test
	cmake -S . -B $(BUILD) -DCORVANTILE_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS) --target corvantile layout_centres with_xvfb
	$(BUILD)/xvfb/with_xvfb 1600x1200x24 tests/valgrind/memcheck.sh $(BUILD)/corvantile $(BUILD)/tests/layout_centres

# Every fuzz target for FUZZ_CHECK_SECONDS, from the seeds: part of make test.
check-fuzz:
	@$(MAKE) --no-print-directory fuzz FUZZ_EACH=$(FUZZ_CHECK_SECONDS)

# The soak test alone, with SOAK_ACTIONS random actions (make test runs 10 000).
soak: setup-test
	cmake -S . -B $(BUILD) -DCORVANTILE_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS) --target corvantile_soak_tests
	CORVANTILE_SOAK_ACTIONS=$(SOAK_ACTIONS) $(BUILD)/tests/corvantile_soak_tests

# Benchmarks, in an optimized build of their own: fixed notation and number
# entry against glibc, then the program's start-up against a minimal GTK program
# and against its own window's content made with plain GTK calls. make test
# builds them (bench-build) without running them, so a broken one fails there.
bench:
	@tools/need-packages $(BENCH_PACKAGES)
	@$(MAKE) --no-print-directory bench-build
	$(BENCH_BUILD)/bench/bench_fixednotation
	$(BENCH_BUILD)/bench/bench_numentry
	$(BENCH_BUILD)/bench/bench_startup

bench-build:
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DCORVANTILE_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)

# The calculation's results (tests/cross/results.cpp: number entry, fixed
# notation, the state's texts, overflows, the arithmetic) must be the same on
# every architecture, to the byte. This machine's are checked against the
# checksum of amd64's in tests/cross/results.sha256. On amd64, where the x87
# computes them natively, arm64's and armhf's are checked too, and calc's own
# tests (calc_tests) run there: built with Debian's cross compilers and run
# under qemu-user, the package Debian 12 and 13 both have. On any other
# machine calc_tests run natively here (make test runs them with the rest).
CROSS_BUILD    := build-cross
CROSS_ARCHS    := arm64 armhf
CROSS_BUILDS   := $(CROSS_BUILD)-native $(CROSS_ARCHS:%=$(CROSS_BUILD)-%)
CROSS_SUM      := tests/cross/results.sha256
CROSS_PACKAGES := g++-aarch64-linux-gnu g++-arm-linux-gnueabihf qemu-user \
                  libmpfr-dev:arm64 libmpfr-dev:armhf libgtest-dev:arm64 libgtest-dev:armhf
# Per architecture: the GNU triplet of its compiler and libraries, and qemu-user's program.
CROSS_TRIPLET_arm64 := aarch64-linux-gnu
CROSS_TRIPLET_armhf := arm-linux-gnueabihf
CROSS_QEMU_arm64    := qemu-aarch64
CROSS_QEMU_armhf    := qemu-arm

.PHONY: check-cross check-results setup-cross $(CROSS_ARCHS:%=check-cross-%)
ifeq ($(shell uname -m),x86_64)
check-cross: $(CROSS_ARCHS:%=check-cross-%)
else
check-cross: check-results
	cmake --build $(CROSS_BUILD)-native -j $(JOBS) --target calc_tests
	$(CROSS_BUILD)-native/calc_tests --gtest_brief=1
endif

# After a change to the results meant on every machine, on amd64:
# sha256sum < build-cross-native/results.txt > tests/cross/results.sha256
check-results:
	@tools/need-packages $(CALC_TEST_PACKAGES)
	cmake -S tests/cross -B $(CROSS_BUILD)-native
	cmake --build $(CROSS_BUILD)-native -j $(JOBS) --target calc_results
	$(CROSS_BUILD)-native/calc_results > $(CROSS_BUILD)-native/results.txt
	@sha256sum < $(CROSS_BUILD)-native/results.txt | cmp -s - $(CROSS_SUM) || \
	  { echo "$(CROSS_BUILD)-native/results.txt: not the results recorded in $(CROSS_SUM)"; exit 1; }
	@echo "$$(wc -l < $(CROSS_BUILD)-native/results.txt) results, the same as recorded on amd64"

# Once for both architectures, which may build at the same time (make -j), and
# after check-results, so that two package installs never run at once.
setup-cross: | check-results
	@tools/need-packages $(CROSS_PACKAGES)

$(CROSS_ARCHS:%=check-cross-%): check-cross-%: check-results setup-cross
	PKG_CONFIG_LIBDIR=/usr/lib/$(CROSS_TRIPLET_$*)/pkgconfig:/usr/share/pkgconfig \
	  cmake -S tests/cross -B $(CROSS_BUILD)-$* -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_CXX_COMPILER=$(CROSS_TRIPLET_$*)-g++
	cmake --build $(CROSS_BUILD)-$* -j $(JOBS)
	$(CROSS_QEMU_$*) $(CROSS_BUILD)-$*/calc_results > $(CROSS_BUILD)-$*/results.txt
	@diff $(CROSS_BUILD)-native/results.txt $(CROSS_BUILD)-$*/results.txt > $(CROSS_BUILD)-$*/differences.txt || \
	  { head -n 20 $(CROSS_BUILD)-$*/differences.txt; echo "$*: results differ from amd64 (< amd64, > $*)"; exit 1; }
	@echo "$*: $$(wc -l < $(CROSS_BUILD)-$*/results.txt) results, the same as on amd64"
	$(CROSS_QEMU_$*) $(CROSS_BUILD)-$*/calc_tests --gtest_brief=1

# Desktop installation, the Debian package and the README's screenshot, all
# from an optimized build without the tests in its own dir, so the tests'
# packages are not needed and build/ is left as it is.
# `make install` installs under PREFIX (DESTDIR=/some/dir stages it there);
# `make uninstall` with the same PREFIX and DESTDIR removes what that install
# wrote and the directories it created, once empty (tools/install-tree keeps a
# list per install target in $(DIST_BUILD)/installs). The package's time
# stamps are SOURCE_DATE_EPOCH, by default the last commit's time.
PREFIX              ?= /usr/local

.PHONY: dist-build install uninstall package screenshot

dist-build:
	@tools/need-packages $(RUN_PACKAGES)
	cmake -S . -B $(DIST_BUILD) -DCORVANTILE_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
	cmake --build $(DIST_BUILD) -j $(JOBS)

install: dist-build
	DESTDIR="$(DESTDIR)" tools/install-tree install $(DIST_BUILD) "$(PREFIX)"

uninstall:
	@DESTDIR="$(DESTDIR)" tools/install-tree uninstall $(DIST_BUILD) "$(PREFIX)"

package: dist-build
	@tools/need-packages $(PACKAGE_PACKAGES)
	cd $(DIST_BUILD) && cpack -G DEB
	@ls $(DIST_BUILD)/*.deb

# The real window on a private Xvfb (no window manager, so no frame), once it is
# mapped and has drawn itself; the screen is large enough for the place the
# window asks for.
screenshot: dist-build
	@tools/need-packages $(SCREENSHOT_PACKAGES)
	cmake --build $(DIST_BUILD) --target with_xvfb
	mkdir -p docs
	$(DIST_BUILD)/xvfb/with_xvfb 1600x1200x24 sh -c ' \
	  $(DIST_BUILD)/corvantile & pid=$$!; \
	  id=$$(timeout 120 xdotool search --sync --onlyvisible --name "^Corvantile$$" | head -n 1); \
	  [ -n "$$id" ] && sleep 1 && import -window "$$id" docs/screenshot.png; status=$$?; \
	  kill $$pid; exit $$status'
	@echo "wrote docs/screenshot.png"
