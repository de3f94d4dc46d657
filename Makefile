# The README's commands live here: `make run` plays the game, `make test` runs every test suite.
JOBS ?= $(shell nproc)
PRESET ?= dev

.PHONY: deps run test test-asan test-tsan test-arm64 bench assets check-assets contact-sheet tour format format-check clean
.PHONY: fuzz fuzz-replay fuzz-build soak replay soak-ci soak-build web web-serve test-web bench-web

deps:
	@scripts/install-deps

build/$(PRESET)/CMakeCache.txt:
	cmake --preset $(PRESET)

configure: deps build/$(PRESET)/CMakeCache.txt

run: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target opposites_run_deps
	scripts/run-game $(ARGS)

test: configure
	cmake --build --preset $(PRESET) -j $(JOBS)
	ctest --preset $(PRESET) -j $(JOBS)

test-asan: deps
	$(MAKE) test PRESET=asan

# The C++ suites (the short soak among them) built with clang's ThreadSanitizer; a race fails the
# test it shows in. The JVM suites are reported as skipped there, as under ASan. Clang and its
# sanitizer runtimes come with the fuzzing tools.
test-tsan:
	scripts/install-deps --fuzz
	$(MAKE) test PRESET=tsan

# The engine, the game and the C++ suites cross-built for aarch64 and run under qemu-user, against
# a private arm64 root under build/arm64-sysroot: the machine's own packages stay as they were.
test-arm64:
	scripts/install-deps --arm64
	scripts/arm64-sysroot build/arm64-sysroot
	$(MAKE) test PRESET=arm64

bench: deps
	$(MAKE) configure PRESET=release
	cmake --build --preset release -j $(JOBS) --target opposites_bench
	build/release/bench/opposites_bench

# The monkey soak: EVENTS seeded random events over the whole game, split over JOBS runs (seeds
# SEED, SEED+1, ...), in an optimised build by default. A failing run is written to build/soak/;
# `make replay FILE=...` plays it again frame for frame and cuts it down to the shortest event
# list that still fails. `make soak-ci` is CI's run: CI_EVENTS (20,000) events under ASan + UBSan,
# about eight minutes on two cores (every screen decodes what it may show next on the decode
# workers, packs what waits and decodes idle pictures again, so an event costs about 50 ms of CPU
# under ASan); `make soak-ci CI_EVENTS=100000` for more.
EVENTS ?= 1000000
SEED ?= 1
SOAK_PRESET ?= release
SOAK_ENV = SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	TSAN_OPTIONS=suppressions=$(CURDIR)/tests/tsan.supp

soak: soak-build
	$(SOAK_ENV) build/$(SOAK_PRESET)/tests/opposites_soak run --seed $(SEED) --events $(EVENTS) --jobs $(JOBS) --out build/soak

# FILE may also be a recording (--record) or a crash file; WINDOW=1 shows a recording in a window.
replay: soak-build
	@test -n "$(FILE)" || { echo "usage: make replay FILE=build/soak/seed-N.run [WINDOW=1]"; exit 2; }
	$(if $(WINDOW),,$(SOAK_ENV)) build/$(SOAK_PRESET)/tests/opposites_soak replay $(FILE) --jobs $(JOBS) $(if $(WINDOW),--window)

CI_EVENTS ?= 20000
soak-ci:
	$(MAKE) soak SOAK_PRESET=asan EVENTS=$(CI_EVENTS)

soak-build: deps
	$(MAKE) configure PRESET=$(SOAK_PRESET)
	cmake --build --preset $(SOAK_PRESET) -j $(JOBS) --target opposites_soak

# libFuzzer targets (clang, ASan + UBSan): each fuzzed for FUZZ_SECONDS, JOBS at once (or only
# FUZZ_TARGETS, names of fuzz/corpus/ folders); new inputs and crashes land under build/fuzz/.
# `make fuzz-replay` runs every committed corpus once.
FUZZ_SECONDS ?= 60

fuzz: fuzz-build
	FUZZ_TARGETS="$(FUZZ_TARGETS)" scripts/run-fuzzers build/fuzz/fuzz $(FUZZ_SECONDS) $(JOBS)

fuzz-replay: fuzz-build
	scripts/run-fuzzers --replay build/fuzz/fuzz

fuzz-build:
	scripts/install-deps --fuzz
	$(MAKE) configure PRESET=fuzz
	cmake --build --preset fuzz -j $(JOBS) --target opposites_fuzzers

# The browser build (Emscripten, libraries from Debian's sources): the page in build/web/.
# `make web-serve` serves it on this machine, cross-origin isolated; `make test-web` plays it in
# headless Chromium. Debian's emcc runs its tools with Debian's node modules, and nothing in the
# build may download (the closed loopback proxy makes a stray port fetch fail at once).
WEB_ENV = NODE_PATH=/usr/share/nodejs http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 \
	HTTP_PROXY=http://127.0.0.1:9 HTTPS_PROXY=http://127.0.0.1:9 no_proxy=127.0.0.1,localhost
WEB_PORT ?= 8765

web:
	scripts/install-deps --web
	test -f build/web-build/CMakeCache.txt || $(WEB_ENV) cmake --preset web
	$(WEB_ENV) cmake --build --preset web -j $(JOBS)

web-serve: web
	python3 web/serve.py --port $(WEB_PORT)

test-web: web
	$(MAKE) configure PRESET=$(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS) --target standin_service opposites_tour
	SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen OPPOSITES_RESOURCES=$(CURDIR)/Resources \
		build/$(PRESET)/tests/opposites_tour --out build/tour > build/tour.log
	node web/tests/play.mjs --standin build/$(PRESET)/tools/standin/standin_service \
		--tour build/tour --out build/web-test

# The browser build's goals beside the native figures they are set against (the release
# benchmark's launch and menu frame), in one run; build/web-bench/measure.json keeps them.
bench-web: web
	$(MAKE) configure PRESET=release
	cmake --build --preset release -j $(JOBS) --target opposites_bench opposites
	node web/tests/measure.mjs --bench build/release/bench/opposites_bench --out build/web-bench

assets:
	scripts/install-deps --assets
	python3 assets/build.py

# The asset tools' own checks; `make test` checks Resources/ without them. Debian's python3 is
# the one that sees python3-pil (a pyenv or venv python3 earlier on PATH may not).
ASSETS_PYTHON ?= $(firstword $(wildcard /usr/bin/python3) python3)

check-assets:
	scripts/install-deps --assets
	$(ASSETS_PYTHON) assets/check_resources.py
	$(ASSETS_PYTHON) assets/art/check_layout.py
	$(ASSETS_PYTHON) -m unittest discover -s assets/tests
	$(ASSETS_PYTHON) -m unittest discover -s assets/sounds/tests

# Every screen at its key moments, drawn headlessly: one PNG each and contact_sheet.png in build/tour/.
tour: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target opposites_tour
	SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen OPPOSITES_RESOURCES=$(CURDIR)/Resources \
		build/$(PRESET)/tests/opposites_tour --out build/tour

contact-sheet:
	scripts/install-deps --assets
	python3 assets/contact_sheet.py

FORMATTED_SOURCES = $$(git ls-files '*.cpp' '*.h')

format:
	clang-format -i $(FORMATTED_SOURCES)

# What CI runs: fails, naming each place, where a file differs from its clang-format form.
format-check:
	clang-format --dry-run --Werror $(FORMATTED_SOURCES)

clean:
	rm -rf build
