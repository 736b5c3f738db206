# make       build the program and its tests
# make run   install what is missing, build, start the desktop program with its default drives
# make test  install what is missing, build, run every test
# make test-sanitize   the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer
# make fuzz  every fuzz target for FUZZ_SECONDS each (libFuzzer, clang), then a summary
# make install [PREFIX=/usr/local] [DESTDIR=]   install the programs, manual pages, desktop entry ...
# make package  a .deb in build/ (duvodisk_VERSION_ARCH.deb), for apt-get install ./duvodisk_*.deb

BUILD_DIR ?= build
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
# ccache, where installed, lets work trees share their object files.
CCACHE := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: all deps build run test test-sanitize fuzz install package clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CCACHE) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/duvodisk

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDUVO_SANITIZE=ON $(CCACHE) >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS)

# The seeds are made with the ordinary build's program, so that its own writes are among them.
fuzz: build
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DDUVO_FUZZ=ON $(CCACHE) >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target duvo_fuzzers
	@scripts/run-fuzzers $(FUZZ_DIR) $(BUILD_DIR)/duvo $(FUZZ_SECONDS)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

package: build
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
