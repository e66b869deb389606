# Front door of the build: every target installs what is missing first.
# PRESET=ci is the release build with warnings as errors (what .ci/run builds).
PRESET ?= release
JOBS ?= $(shell nproc)

.PHONY: deps configure build play test bench balance debug fuzz fuzz-ci clean format format-check web web-serve web-test

deps:
	@bash scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

play: build
	./build/morphrally $(ARGS)

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

bench: build
	@for b in build/bench/*; do if [ -f "$$b" ] && [ -x "$$b" ]; then echo "== $$b" && "$$b" || exit 1; fi; done

# Every level for seeds 1-50 with both autopilot policies (about 25 minutes on four cores of a busy machine).
balance: build
	@python3 scripts/balance-sweep build/morphrally --seeds $(or $(SEEDS),1-50) -j 4

debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)
	@ctest --preset debug -j $(JOBS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Fails, naming each file and line, when a tracked source is not in the committed .clang-format.
format-check: deps
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# libFuzzer targets (clang): each parser of outside input for 1,000,000 executions; fuzz-ci for a
# few seconds each.
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@bash scripts/run-fuzz runs 1000000

fuzz-ci: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@bash scripts/run-fuzz seconds 10

# The browser build (Emscripten, WebGL2) in build-web/: index.html, morphrally.js/.wasm/.data.
# Its libraries are built once into a cache outside the clone (scripts/install-web-deps).
WEB_JOBS ?= 4
WEB_PORT ?= 8080
web:
	@prefix="$$(bash scripts/install-web-deps --print-prefix)" && \
	  MR_WEB_DEPS="$$prefix" NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(WEB_JOBS)

# Serves the page to this machine only, for a person to play.
web-serve: web
	@echo "Morph Rally in the browser: http://127.0.0.1:$(WEB_PORT)/"
	@/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory build-web $(WEB_PORT)

# The page in headless Chromium, driven like a player: consent, menu, race, results, reload.
web-test: web
	@/usr/bin/python3 tests/web/web_test.py build-web

clean:
	rm -rf build build-debug build-fuzz build-web
