# make run   set up, build and start the game
# make test  set up, build and run every test
# make fuzz  build the fuzz targets with clang and run each for 30 s
# make install [PREFIX=DIR]  install the game under DIR (default /usr/local)
# make package  build the Debian package build/velmidash_VERSION_ARCH.deb
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local

.PHONY: all setup configure build game run installable install package test test-asan fuzz bench clean

all: build

setup:
	@tools/setup

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: setup $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The game and its resources only: a first run does not wait for the tests and benchmarks.
game: configure
	cmake --build $(BUILD) --target velmidash -j $(JOBS)

run: game
	$(BUILD)/velmidash $(ARGS)

# What is installed: the game, its resources, the menu entry, the icons, the metadata and the manual.
installable: configure
	cmake --build $(BUILD) --target velmidash velmidash_packaging -j $(JOBS)

install: installable
	cmake --install $(BUILD) --prefix $(PREFIX)

package: installable
	cpack --config $(BUILD)/CPackConfig.cmake -B $(BUILD)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: setup
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELMIDASH_SANITIZE=ON -DVELMIDASH_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# Every fuzz target built with clang and run for 30 s (FUZZ_SECONDS) from its seed corpus.
fuzz: setup
	JOBS=$(JOBS) tools/fuzz

# The C++ sources formatted with the project's .clang-format, or only checked (CI).
format: setup
	tools/format

format-check: setup
	tools/format --check

bench: build
	$(BUILD)/velmidash-bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
