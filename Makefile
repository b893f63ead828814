# The two commands that do all the set-up on a fresh Debian 12 machine:
#   make run    install what is missing, build, start the trainer
#   make test   install what is missing (test tools too), build, run every suite
#   make deb    the Debian package, built as Release, into $(BUILD)/
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: run test build deps test-deps deb screenshots sanitize fuzz bench soak clean

deps:
	bash tools/install-deps.sh

test-deps:
	bash tools/install-deps.sh --with-tests

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/kepler

test: test-deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# Address, undefined-behaviour and leak sanitizers over every suite, the end-to-end tests
# on the sanitized program included; any sanitizer report fails the run.
sanitize: test-deps
	cmake -S . -B $(BUILD)-asan -DKEPLER_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD)-asan -j$(JOBS)
	bash tests/sanitizers/run-suites.sh $(BUILD)-asan $(JOBS)

# libFuzzer over the conversion, the key filter and the picture readers: each target
# replays its corpora, then mutates for FUZZ_SECONDS.
FUZZ_SECONDS ?= 10
fuzz: test-deps
	CXX=clang++ CC=clang cmake -S . -B $(BUILD)-fuzz -DKEPLER_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD)-fuzz -j$(JOBS)
	bash tests/fuzz/run.sh $(BUILD)-fuzz $(FUZZ_SECONDS)

# A random pupil on the real window, SOAK_EVENTS events (a short walk is part of `make test`).
# KEPLER_SOAK_SEED=<seed> replays a walk; the resident memory may not grow by more than 8 MiB
# after the first 10,000 events.
SOAK_EVENTS ?= 200000
soak: test-deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS) --target soak
	./$(BUILD)/tests/soak/soak --events $(SOAK_EVENTS) --max-rss-growth-kb 8192

# A Release tree of its own (no tests), packed by CPack; the .deb is copied to $(BUILD)/.
# dpkg-shlibdeps (from dpkg-dev) computes its Depends line.
deb: deps
	bash tools/install-deps.sh --packaging
	cmake -S . -B $(BUILD)-deb -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD)-deb -j$(JOBS)
	cd $(BUILD)-deb && cpack -G DEB
	mkdir -p $(BUILD)
	cp $(BUILD)-deb/kepler_*.deb $(BUILD)/
	@ls -l $(BUILD)/kepler_*.deb

screenshots: test-deps build
	bash tools/screenshots.sh $(BUILD)/kepler out/screenshots

bench: test-deps build
	python3 bench/startup_bench.py --binary $(BUILD)/kepler --bench-dir $(BUILD)/bench

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz $(BUILD)-deb out
