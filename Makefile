# Thin driver over CMake: `make run` and `make test` install what is missing, build into build/ and go.
BUILD   := build
JOBS    := $(shell nproc 2>/dev/null || echo 2)

RUN_PACKAGES  := g++ make cmake pkg-config libgtk2.0-dev fonts-dejavu-core
TEST_PACKAGES := $(RUN_PACKAGES) googletest libgtest-dev libgmock-dev libmpfr-dev \
                 xvfb xauth xdotool libxtst-dev libx11-dev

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
