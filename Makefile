# The README's commands live here: `make run` plays the game, `make test` runs every test suite.
JOBS ?= $(shell nproc)
PRESET ?= dev

.PHONY: deps run test test-asan test-arm64 bench assets check-assets contact-sheet tour format format-check clean
.PHONY: fuzz fuzz-replay fuzz-build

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

# The engine, the game and the C++ suites cross-built for aarch64 and run under qemu-user.
test-arm64:
	scripts/install-deps --arm64
	$(MAKE) test PRESET=arm64

bench: deps
	$(MAKE) configure PRESET=release
	cmake --build --preset release -j $(JOBS) --target opposites_bench
	build/release/bench/opposites_bench

# libFuzzer targets (clang, ASan + UBSan): each fuzzed for FUZZ_SECONDS, JOBS at once; new inputs
# and crashes land under build/fuzz/. `make fuzz-replay` runs every committed corpus once.
FUZZ_SECONDS ?= 60

fuzz: fuzz-build
	scripts/run-fuzzers build/fuzz/fuzz $(FUZZ_SECONDS) $(JOBS)

fuzz-replay: fuzz-build
	scripts/run-fuzzers --replay build/fuzz/fuzz

fuzz-build:
	scripts/install-deps --fuzz
	$(MAKE) configure PRESET=fuzz
	cmake --build --preset fuzz -j $(JOBS) --target opposites_fuzzers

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
