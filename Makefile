# Thin driver over CMake: `make run` and `make test` install what is missing, build into build/ and go.
BUILD   := build
JOBS    := $(shell nproc 2>/dev/null || echo 2)

RUN_PACKAGES  := g++ make cmake pkg-config libgtk2.0-dev fonts-dejavu-core
TEST_PACKAGES := $(RUN_PACKAGES) googletest libgtest-dev libgmock-dev libmpfr-dev \
                 xvfb xauth xdotool xclip libxtst-dev libx11-dev locales

.PHONY: run test build setup-run setup-test clean

run: setup-run build
	$(BUILD)/corvantile

test: setup-test
	cmake -S . -B $(BUILD) -DCORVANTILE_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

build:
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS) --target corvantile

setup-run:
	@tools/need-packages $(RUN_PACKAGES)

setup-test:
	@tools/need-packages $(TEST_PACKAGES)

clean:
	rm -rf $(BUILD)

# Fuzzing: clang + libFuzzer with address and undefined sanitizers, in its own
# build dir. Each target runs FUZZ_SECONDS split evenly; new inputs go to
# build-fuzz/corpus/<name>, the seeds in tests/fuzz/corpus/<name> stay untouched.
# Adding a target: add_fuzz_target() in tests/fuzz/CMakeLists.txt and its name here.
FUZZ_PACKAGES := clang libclang-rt-14-dev
FUZZ_BUILD    := build-fuzz
FUZZ_SECONDS  ?= 60
FUZZ_TARGETS  := numentry

.PHONY: fuzz
fuzz:
	@tools/need-packages $(FUZZ_PACKAGES)
	cmake -S tests/fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@per=$$(( $(FUZZ_SECONDS) / $(words $(FUZZ_TARGETS)) )); [ $$per -gt 0 ] || per=1; \
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/artifacts/$$t && \
	  echo "fuzz_$$t: $$per s" && \
	  $(FUZZ_BUILD)/fuzz_$$t -max_total_time=$$per -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$t/ \
	    $(FUZZ_BUILD)/corpus/$$t tests/fuzz/corpus/$$t || exit 1; \
	done
