# Thin driver over CMake. `make` builds the program into build/ and nothing
# more; `make run` and `make test` first install the Debian packages that are
# missing (apt-get, as root or through sudo), then start the program or run
# every test.
JOBS := $(shell nproc 2>/dev/null || echo 2)

# The build directories of this machine's builds, each made by the targets
# below (the other architectures' are with check-cross); `make clean` removes
# them all.
BUILD       := build
DIST_BUILD  := build-dist
BENCH_BUILD := build-bench
ASAN_BUILD  := build-asan
FUZZ_BUILD  := build-fuzz
# build/ is shared by make, make run, make check, make test, make soak and the
# Memcheck run, all configured with the same flags, so that none rebuilds what
# another built: optimized as the program's build is (-O2), with line tables
# only (full debug information took a quarter of the build time, and GCC makes
# the same code at every -g level). The tests and benchmarks are turned on by
# the targets that build them, and stay on.
BUILD_FLAGS     := -DCMAKE_C_FLAGS_RELWITHDEBINFO='-O2 -g1 -DNDEBUG' -DCMAKE_CXX_FLAGS_RELWITHDEBINFO='-O2 -g1 -DNDEBUG'
CONFIGURE       := cmake -S . -B $(BUILD) $(BUILD_FLAGS)
CONFIGURE_TESTS := $(CONFIGURE) -DCORVANTILE_TESTS=ON -DCORVANTILE_BENCH=ON

# The Debian packages each target needs, as layers over RUN_PACKAGES; every
# name is written once (tests/source/makefile.sh checks it). Each name is one
# that Debian 12 and Debian 13 both carry (unversioned where Debian keeps such a
# name, as libclang-rt-dev for clang's sanitizer and fuzzer runtime).
# The program's own libraries: where long double is not the x87's (arm64,
# armhf), calc computes with MPFR.
RUN_LIBRARIES       := libgtk2.0-dev libx11-dev libmpfr-dev
RUN_PACKAGES        := g++ make cmake pkg-config dpkg-dev $(RUN_LIBRARIES) fonts-dejavu-core
XSERVER_PACKAGES    := xvfb
# What drives and reads another program's window: xdotool, the X utilities
# (xprop, xwininfo) and the clipboard's tool.
X_TOOL_PACKAGES     := xdotool x11-utils xclip
# A settings daemon that announces a text DPI (XSETTINGS): the tests' scaled
# desktops, and the desktops' high-DPI starts and changes.
XSETTINGS_PACKAGES  := xsettingsd
# A session bus: the accessibility check's, and the desktops' sessions'.
BUS_PACKAGES        := dbus-daemon
# GTK's accessibility modules, which a program loads for a screen reader, and
# the accessibility bus with its Python client: the accessibility check's, and
# the screen reader's among the desktops.
ACCESSIBILITY_MODULES := libatk-adaptor libgail-common
AT_SPI_PACKAGES     := at-spi2-core python3-pyatspi
FUZZ_PACKAGES       := $(RUN_PACKAGES) clang libclang-rt-dev libgdk-pixbuf-2.0-dev
BENCH_LIBRARIES     := libbenchmark-dev
# Valgrind: the benchmark's start-up in instructions (callgrind), and make
# test's Memcheck run.
BENCH_PACKAGES      := $(RUN_PACKAGES) $(XSERVER_PACKAGES) $(BENCH_LIBRARIES) valgrind
PACKAGE_PACKAGES    := $(RUN_PACKAGES) file git
# The package and its check (tests/desktop/package.sh), make test's and make check-cross's.
PACKAGE_CHECK_PACKAGES := $(PACKAGE_PACKAGES) lintian
SCREENSHOT_PACKAGES := $(RUN_PACKAGES) $(XSERVER_PACKAGES)
# What the test programs run beside them, whatever architecture they are built
# for: the X server, the X tools, an XSETTINGS daemon, the sources of a German
# locale (decimal comma).
TEST_TOOL_PACKAGES  := $(XSERVER_PACKAGES) $(X_TOOL_PACKAGES) $(XSETTINGS_PACKAGES) locales
# The libraries the test programs and benchmarks build with, and the modules
# they load, for this machine or, named with an architecture, for another (make
# check-cross): the program's own, Google Benchmark, GoogleTest, XTest, the
# accessibility modules and a dark theme with its engine (Adwaita-dark).
TEST_LIBRARIES      := $(RUN_LIBRARIES) $(BENCH_LIBRARIES) libgtest-dev libgmock-dev libxtst-dev \
                       $(ACCESSIBILITY_MODULES) gnome-themes-extra
# make test runs all of the above but the screenshot, and its own checks: the
# desktop files, the accessibility stack and Memcheck. Every name is this
# machine's: make test adds no architecture and no cross tool-chain.
TEST_PACKAGES := $(sort $(FUZZ_PACKAGES) $(BENCH_PACKAGES) $(PACKAGE_CHECK_PACKAGES) $(TEST_TOOL_PACKAGES) \
                   $(TEST_LIBRARIES) $(BUS_PACKAGES) $(AT_SPI_PACKAGES) googletest desktop-file-utils appstream man-db)

.PHONY: all build run check test setup-run setup-test clean

all: build

build:
	$(CONFIGURE) || { echo "(make run or make test installs the Debian packages it needs)"; exit 1; }
	cmake --build $(BUILD) -j $(JOBS) --target corvantile

run: setup-run
	@$(MAKE) --no-print-directory build
	$(BUILD)/corvantile

# The everyday loop: runs every suite that needs no sanitizer, Memcheck,
# fuzzing or package, leaving out the soak and the window tests' second and
# third runs (German, all in one process), and brings up to date in build/ only
# what those need (check_build, tests/CMakeLists.txt): not the benchmarks nor
# the soak's program. The compiler checks (tests/compile/) are steps of that
# build, redone only when what they read changed. It installs nothing: make
# test does, once.
CHECK_LEAVES_OUT := soak|desktop|locale|oneprocess
check:
	$(CONFIGURE_TESTS) || { echo "(make test installs the Debian packages the tests need)"; exit 1; }
	cmake --build $(BUILD) -j $(JOBS) --target check_build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE '$(CHECK_LEAVES_OUT)'

# The tests, with the benchmarks built (not run) in the same build, so a broken
# one fails there; then the tests again under the sanitizers, and the program
# under Memcheck beside the fuzz targets (JOBS at a time, FUZZ_SECONDS in
# all). The other architectures are make check-cross's.
test: setup-test
	$(CONFIGURE_TESTS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory check-asan
	@$(MAKE) --no-print-directory -j 2 --output-sync=target check-valgrind check-fuzz

setup-run:
	@tools/need-packages $(RUN_PACKAGES)

setup-test:
	@tools/need-packages $(TEST_PACKAGES)

clean:
	rm -rf $(BUILD) $(DIST_BUILD) $(BENCH_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(CROSS_BUILDS) $(CROSS_DIST_BUILDS)

# Fuzzing: clang + libFuzzer with address and undefined sanitizers, in its own
# build dir. Every target tests/fuzz/CMakeLists.txt adds (build-fuzz/fuzz_<name>)
# runs, JOBS at a time, for a share of FUZZ_SECONDS, the run's whole time (all
# are done within it): the default below, make check-fuzz's within make test,
# or as given. New inputs go to build-fuzz/corpus/<name>, the seeds in
# tests/fuzz/corpus/<name> stay untouched (tests/fuzz/run-all).

.PHONY: fuzz
fuzz: FUZZ_SECONDS ?= 60
fuzz:
	@tools/need-packages $(FUZZ_PACKAGES)
	cmake -S tests/fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@set -- $(FUZZ_BUILD)/fuzz_*; \
	per=$$(( $(FUZZ_SECONDS) * $(JOBS) / $$# )); [ $$per -gt 0 ] || per=1; \
	tests/fuzz/run-all $(FUZZ_BUILD) $$per $(JOBS)

# The tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer
# in their own dir; any report fails them. Every test runs but those labelled
# desktop or soak and the window tests' second, German run (labelled locale:
# the same code on other texts): a new test program is built and run here
# without being named. The compiler checks are not made there (none of their
# code runs). Leak checking leaves out only what tests/sanitizers/lsan.supp
# lists. GLib's lists and other small blocks come from malloc, not from GLib's
# own slices (which GLib before 2.76 reuses unseen), so that a read of a freed
# list is seen too.
# The run's reports give modules and offsets, not names (symbolize=0): to
# check its suppressions, which name modules only, LeakSanitizer would
# otherwise read the runtime's own compressed debug information in every test
# process, half of each one's time. A failed test runs once more with names and
# lines for its report; the run has failed all the same.
ASAN_FLAGS    := halt_on_error=1:detect_leaks=1
SANITIZER_ENV := G_SLICE=always-malloc LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp \
                 ASAN_OPTIONS=$(ASAN_FLAGS):symbolize=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: check-asan check-valgrind check-fuzz soak bench bench-build
check-asan: setup-test
	cmake -S . -B $(ASAN_BUILD) -DCORVANTILE_TESTS=ON -DCORVANTILE_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && { $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -LE 'desktop|soak|locale' || \
	  { echo "The failed tests once more, their reports with names and lines:"; \
	    $(SANITIZER_ENV) ASAN_OPTIONS=$(ASAN_FLAGS) ctest --rerun-failed --output-on-failure; exit 1; }; }

# The real program under Valgrind's Memcheck: edits, an error box, Calculate, Close.
check-valgrind: setup-test
	$(CONFIGURE_TESTS)
	cmake --build $(BUILD) -j $(JOBS) --target corvantile layout_centres with_xvfb
	$(BUILD)/xvfb/with_xvfb tests/valgrind/memcheck.sh $(BUILD)/corvantile $(BUILD)/tests/layout_centres

# Every fuzz target from the seeds, FUZZ_SECONDS in all, a shorter run than
# make fuzz's unless given: part of make test.
check-fuzz: FUZZ_SECONDS ?= 45
check-fuzz:
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_SECONDS)

# The soak test alone, with the random actions make test runs, or SOAK_ACTIONS
# of them (make soak, make test and make check-cross take it, and the soak
# test reads it from the environment).
soak: setup-test
	$(CONFIGURE_TESTS)
	cmake --build $(BUILD) -j $(JOBS) --target corvantile_soak_tests
	$(if $(SOAK_ACTIONS),SOAK_ACTIONS=$(SOAK_ACTIONS)) $(BUILD)/tests/corvantile_soak_tests

# Benchmarks, in an optimized build of their own: fixed notation and number
# entry against glibc, then the program's start-up against a minimal GTK program
# and against its own window's content made with plain GTK calls, timed, then
# counted in instructions. make test builds them in its own build, without
# running them.
bench:
	@tools/need-packages $(BENCH_PACKAGES)
	@$(MAKE) --no-print-directory bench-build
	$(BENCH_BUILD)/bench/bench_fixednotation
	$(BENCH_BUILD)/bench/bench_numentry
	$(BENCH_BUILD)/bench/bench_startup
	$(BENCH_BUILD)/bench/bench_startup --instructions

bench-build:
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DCORVANTILE_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)

# Every suite for arm64 and armhf (Raspberry Pi OS 64-bit and 32-bit), built
# with Debian's cross compilers (cmake/toolchain-<arch>.cmake) and run under
# qemu-user on the private X servers the tests start: the calculation's tests
# and its results, which must match amd64's byte for byte, the window tests
# (their German run too), the process, small-screen and soak tests, the
# component and icon tests, and the package, lintian-clean and reproducible.
# Not the checks that read the sources or the host's install, nor the window
# tests' third run, all in one process (the same code, for test independence),
# nor the sanitizers, Memcheck and fuzzing, whose tools are this machine's.
# The two architectures build and test side by side (make -j 2).
# It changes the machine: dpkg gets the foreign architectures arm64 and armhf
# (apt-get update then fetches their package lists too), and the cross
# compilers, qemu-user and each architecture's libraries are installed.
# On an arm64 or armhf machine make test already runs every suite natively.
CROSS_ARCHS       := arm64 armhf
CROSS_BUILDS      := $(CROSS_ARCHS:%=build-cross-%)
CROSS_COMPILERS   := g++-aarch64-linux-gnu g++-arm-linux-gnueabihf
CROSS_PACKAGES    := $(RUN_PACKAGES) $(TEST_TOOL_PACKAGES) $(PACKAGE_CHECK_PACKAGES) $(CROSS_COMPILERS) qemu-user \
                     $(foreach arch,$(CROSS_ARCHS),$(TEST_LIBRARIES:%=%:$(arch)) libstdc++6:$(arch))

.PHONY: check-cross setup-cross $(CROSS_ARCHS:%=check-cross-%)
ifeq ($(shell uname -m),x86_64)
check-cross: setup-cross
	@$(MAKE) --no-print-directory -j 2 --output-sync=target $(CROSS_ARCHS:%=check-cross-%)
else
check-cross: test
endif

# Once for both architectures, before they build at the same time.
setup-cross:
	@tools/need-packages $(CROSS_PACKAGES)

# A failure names its architecture. amd64's results file, where make test left
# one, shows how this architecture's differ. Built at -O1 without debug
# information, for time: the results are the same at every level.
CROSS_FLAGS := -DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1
$(CROSS_ARCHS:%=check-cross-%): check-cross-%: setup-cross
	cmake -S . -B build-cross-$* --toolchain cmake/toolchain-$*.cmake $(CROSS_FLAGS) -DCORVANTILE_TESTS=ON -DCORVANTILE_BENCH=ON \
	  -DCORVANTILE_AMD64_RESULTS=$(CURDIR)/$(BUILD)/tests/results.txt
	cmake --build build-cross-$* -j $(JOBS) || { echo "$*: the build failed"; exit 1; }
	cd build-cross-$* && ctest --output-on-failure -j $(JOBS) -LE 'source|desktop|oneprocess' || { echo "$*: tests failed"; exit 1; }
	cd build-cross-$* && ctest --output-on-failure -R '^desktop\.package$$' || { echo "$*: the package check failed"; exit 1; }
	@echo "$*: every suite passed"

# The program as an application's main window under the window managers and
# compositors its users run, each started headless by tests/desktops/ and the
# window driven there with real keys and clicks: openbox, xfwm4 and mutter on a
# private Xvfb, sway and weston with XWayland nested in one (labwc too where the
# Debian release carries it: 13 does, 12 does not), and mutter's headless
# Wayland mode with its XWayland, given its input through its remote desktop
# interface on the session bus (python3-gi). Last the screen reader: Orca on
# openbox, with speech dispatcher speaking through its dummy module and the
# program loading GTK's accessibility modules. The program is built in
# DESKTOPS_BUILD, build/ unless given.
DESKTOPS_PACKAGES := $(RUN_PACKAGES) $(XSERVER_PACKAGES) $(X_TOOL_PACKAGES) x11-xserver-utils $(XSETTINGS_PACKAGES) python3-xlib \
                     $(BUS_PACKAGES) python3-gi openbox xfwm4 mutter sway weston xwayland \
                     $(ACCESSIBILITY_MODULES) $(AT_SPI_PACKAGES) orca speech-dispatcher
DESKTOPS_BUILD    ?= $(BUILD)

.PHONY: check-desktops
check-desktops:
	@tools/need-packages $(DESKTOPS_PACKAGES)
	@! apt-cache show labwc >/dev/null 2>&1 || tools/need-packages labwc
	cmake -S . -B $(DESKTOPS_BUILD) $(BUILD_FLAGS)
	cmake --build $(DESKTOPS_BUILD) -j $(JOBS) --target corvantile
	/usr/bin/python3 tests/desktops/check_desktops.py $(DESKTOPS_BUILD)/corvantile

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

# On amd64, make package ARCH=arm64 (or armhf) cross-builds the package for
# that architecture, in build-dist-<arch>, with the tool-chain and libraries
# make check-cross installs; the .deb is copied into build-dist/ beside this
# machine's.
NATIVE_ARCH       := $(shell dpkg --print-architecture 2>/dev/null)
ARCH              ?= $(NATIVE_ARCH)
CROSS_DIST_BUILDS := $(CROSS_ARCHS:%=$(DIST_BUILD)-%)
ifeq ($(ARCH),$(NATIVE_ARCH))
ARCH_DIST_BUILD   := $(DIST_BUILD)
ARCH_PACKAGES     := $(RUN_PACKAGES)
ARCH_TOOLCHAIN    :=
else
ARCH_DIST_BUILD   := $(DIST_BUILD)-$(ARCH)
ARCH_PACKAGES     := $(CROSS_PACKAGES)
ARCH_TOOLCHAIN    := --toolchain cmake/toolchain-$(ARCH).cmake
endif

dist-build:
	@tools/need-packages $(ARCH_PACKAGES)
	cmake -S . -B $(ARCH_DIST_BUILD) $(ARCH_TOOLCHAIN) -DCORVANTILE_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
	cmake --build $(ARCH_DIST_BUILD) -j $(JOBS)

install: dist-build
	DESTDIR="$(DESTDIR)" tools/install-tree install $(DIST_BUILD) "$(PREFIX)"

uninstall:
	@DESTDIR="$(DESTDIR)" tools/install-tree uninstall $(DIST_BUILD) "$(PREFIX)"

# dpkg-shlibdeps reads the libraries of the package's architecture.
package: dist-build
	@tools/need-packages $(PACKAGE_PACKAGES)
	cd $(ARCH_DIST_BUILD) && DEB_HOST_ARCH=$(ARCH) cpack -G DEB
	@mkdir -p $(DIST_BUILD) && [ $(ARCH_DIST_BUILD) = $(DIST_BUILD) ] || cp $(ARCH_DIST_BUILD)/*_$(ARCH).deb $(DIST_BUILD)/
	@ls $(DIST_BUILD)/*.deb

# The window on a private Xvfb (no window manager, so no frame), built and
# started as the program does it, photographed from inside once it has drawn
# itself (tools/screenshot.cpp).
screenshot: dist-build
	@tools/need-packages $(SCREENSHOT_PACKAGES)
	cmake --build $(DIST_BUILD) --target with_xvfb screenshot
	mkdir -p docs
	$(DIST_BUILD)/xvfb/with_xvfb $(DIST_BUILD)/screenshot docs/screenshot.png
	@echo "wrote docs/screenshot.png"
