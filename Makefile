# The README's commands live here: `make run` plays the game, `make test` runs every test suite.
JOBS ?= $(shell nproc)
PRESET ?= dev

.PHONY: deps run test test-asan bench assets contact-sheet format clean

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

bench: deps
	$(MAKE) configure PRESET=release
	cmake --build --preset release -j $(JOBS) --target engine_bench
	build/release/bench/engine_bench

assets:
	scripts/install-deps --assets
	python3 assets/build.py

contact-sheet:
	scripts/install-deps --assets
	python3 assets/contact_sheet.py

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
