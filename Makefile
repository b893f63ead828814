# The two commands that do all the set-up on a fresh Debian 12 machine:
#   make run    install what is missing, build, start the trainer
#   make test   install what is missing (test tools too), build, run every suite
#   make deb    the Debian source and binary packages (dpkg-buildpackage), into $(BUILD)/
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: run test build deps test-deps deb reproducible repo screenshots sanitize fuzz bench soak clean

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
	cmake -S . -B $(BUILD) -DKEPLER_PACKAGE_JOBS=$(JOBS) $(CMAKE_FLAGS)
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

# The source and binary packages, built by dpkg-buildpackage (debian/) from a copy of the
# tree in $(BUILD)-deb/, which also gets the .dsc, .changes and .buildinfo; the .deb files
# are copied to $(BUILD)/. DEB_BUILD_OPTIONS=nocheck leaves out the unit and behaviour
# suites that dh_auto_test runs. ARCH=arm64 cross-builds for that architecture (into
# $(BUILD)-deb-arm64/), with the cross compiler and the arm64 build dependencies that
# tools/install-deps.sh --cross arm64 installs through Debian's multiarch.
ARCH ?=
DEB_FOLDER = $(BUILD)-deb$(if $(ARCH),-$(ARCH))
deb: deps
	bash tools/install-deps.sh --packaging $(if $(ARCH),--cross $(ARCH))
	bash tools/build-deb.sh --jobs $(JOBS) $(if $(ARCH),--arch $(ARCH)) $(DEB_FOLDER)
	mkdir -p $(BUILD)
	cp $(DEB_FOLDER)/kepler_*.deb $(BUILD)/

# Two package builds of the tree in different folders, one after the other, under other
# time zones, locales and umasks; fails unless their .deb files are the same bytes. Not
# part of make test: two whole builds take about 10 minutes on 2 cores.
reproducible: deps
	bash tools/install-deps.sh --packaging
	bash tools/check-reproducible.sh --jobs $(JOBS) $(BUILD)-reproducible

# A signed flat apt repository of the packages make deb built, in $(BUILD)/repo/, for
# the school's machines (README: Installing it in a classroom). REPO_URI is where the
# machines find it.
REPO_URI ?= file:/srv/kepler
repo: deb
	bash tools/make-repo.sh --uri $(REPO_URI) $(BUILD)/repo $(BUILD)-deb/*.deb $$(ls $(BUILD)-deb-*/*.deb 2>/dev/null)

screenshots: test-deps build
	bash tools/screenshots.sh $(BUILD)/kepler out/screenshots

bench: test-deps build
	python3 bench/startup_bench.py --binary $(BUILD)/kepler --bench-dir $(BUILD)/bench

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz $(BUILD)-deb $(BUILD)-deb-* $(BUILD)-reproducible out
