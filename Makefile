# make run: install what building and running need, build, start the simulator.
# make test: install that and what the tests need, build, run every test.
# make deb: write the Debian package, navilo_<version>_<arch>.deb, here.
# make dist: write the release files into dist/navilo-<version>/.
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
# The core, its tests and the fuzz targets with ASan and UBSan, built by clang.
SANITIZED ?= $(BUILD)-asan
FUZZ_SECONDS ?= 60
export ASAN_OPTIONS ?= abort_on_error=0:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1

.PHONY: run test build setup setup-run configure screenshot bench format format-check clean \
  sanitized fuzz build-types deb dist setup-web setup-dist

# Only the two programs, without the tests (nor their packages) when this
# build folder has not been configured for them yet.
run: setup-run
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  cmake -S . -B $(BUILD) -G Ninja -DNAVILO_TESTS=OFF $(CMAKE_FLAGS) >/dev/null; fi
	@cmake --build $(BUILD) -j $(JOBS) --target navilo navilo-check -- --quiet \
	  | { grep -v '^ninja: no work to do' || true; }
	@cd $(BUILD) && ./bin/navilo

deb:
	@./scripts/setup.sh deb
	@paquet=$$(./scripts/paquet.sh $(BUILD)-deb $(JOBS)) && cp "$$paquet" .
	@ls navilo_*.deb

# The release files: the web edition as a zip, the Debian package, the source
# and their SHA256SUMS, byte for byte the same wherever they are built.
dist: setup-dist web
	@./scripts/publication.sh $(WEB)/navilo-web $(BUILD)-deb $(JOBS)

test: build format-check sanitized build-types web-test
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@./$(SANITIZED)/bin/core_tests --gtest_brief=1 | grep -v '^Running main'
	@./scripts/vues_asan.sh $(SANITIZED)/bin $(JOBS)
	@./scripts/fuzz.sh $(SANITIZED)/bin 3

fuzz: sanitized
	@./scripts/fuzz.sh $(SANITIZED)/bin $(FUZZ_SECONDS)

# Every target in each build type a user or a packager picks (RelWithDebInfo,
# the default; Release; Debug), warnings as errors; built, not run.
build-types: build
	@./scripts/types_de_build.sh $(BUILD) $(JOBS)

sanitized: setup
	@if [ ! -f $(SANITIZED)/build.ninja ]; then \
	  CC=clang CXX=clang++ cmake -S . -B $(SANITIZED) -G Ninja -DNAVILO_SANITIZE=ON >/dev/null; fi
	@cmake --build $(SANITIZED) --target navilo_sanitized -j $(JOBS) -- --quiet \
	  | { grep -v '^ninja: no work to do' || true; }

build: configure
	@cmake --build $(BUILD) -j $(JOBS) -- --quiet | { grep -v '^ninja: no work to do' || true; }

configure: setup
	@if [ ! -f $(BUILD)/build.ninja ] || grep -q '^NAVILO_TESTS:BOOL=OFF' $(BUILD)/CMakeCache.txt; then \
	  cmake -S . -B $(BUILD) -G Ninja -DNAVILO_TESTS=ON $(CMAKE_FLAGS) >/dev/null; fi

setup:
	@./scripts/setup.sh test

setup-run:
	@./scripts/setup.sh run

setup-web:
	@./scripts/setup.sh web

setup-dist:
	@./scripts/setup.sh dist

screenshot: configure
	cmake --build $(BUILD) --target navilo_capture -- --quiet
	XDG_RUNTIME_DIR=$(CURDIR)/$(BUILD)/runtime ./$(BUILD)/bin/navilo_capture docs/screenshot.png

bench: setup
	@if [ ! -f $(BUILD)-bench/build.ninja ]; then \
	  cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DNAVILO_TESTS=OFF \
	    -DNAVILO_BENCH=ON >/dev/null; fi
	cmake --build $(BUILD)-bench -j $(JOBS) -- --quiet
	./$(BUILD)-bench/bin/bench_mesures $(BENCH_RUNS)
	./$(BUILD)-bench/bin/bench_pilotage
	./$(BUILD)-bench/bin/bench_fichier_prg
	./$(BUILD)-bench/bin/bench_fermeture
	./$(BUILD)-bench/bin/bench_check
	@# A missed aim is printed as such; the benchmarks after it still run.
	-./$(BUILD)-bench/bin/bench_bilan
	-./$(BUILD)-bench/bin/bench_modbus
	@$(MAKE) --no-print-directory web
	NAVILO_WEB=$(CURDIR)/$(WEB)/navilo-web NODE_PATH=$(CURDIR)/web/node_modules \
	  ./scripts/avec_node20.sh node web/bench/mesures.js
	@# The teacher's page against navilo-check -j 1 on the same generated classes.
	-NAVILO_WEB=$(CURDIR)/$(WEB)/navilo-web NAVILO_NATIF=$(CURDIR)/$(BUILD)-bench/bin \
	  NODE_PATH=$(CURDIR)/web/node_modules ./scripts/avec_node20.sh node web/bench/enseignant.js

SOURCES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null || find . -path ./$(BUILD) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)

format:
	clang-format -i $(SOURCES)

# Fails, naming the lines, when clang-format would change a file.
format-check: setup
	@clang-format --dry-run --Werror $(SOURCES)

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-debug $(BUILD)-relwithdebinfo $(BUILD)-deb $(SANITIZED) $(WEB) dist

# The web edition: the core built by Emscripten and the page, written to
# $(WEB)/navilo-web/ (index.html, navilo.css, navilo.js).
WEB ?= $(BUILD)-web
.PHONY: web web-test
web: setup-web web/node_modules/.package-lock.json
	@if [ ! -f $(WEB)/build.ninja ]; then \
	  emcmake cmake -S . -B $(WEB) -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null; fi
	@cmake --build $(WEB) -j $(JOBS) -- --quiet | { grep -v '^ninja: no work to do' || true; }
	@echo "Édition web : $(WEB)/navilo-web/index.html"

# The page's Node packages, installed again when their lock file changes:
# jsdom, in which the build draws the page's first frame, and Playwright for
# the tests and the benchmark.
web/node_modules/.package-lock.json: web/package-lock.json | setup-web
	@cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent

# The page in headless Chromium and the differential test of the two builds;
# the page also from its zip, as `make dist` writes it.
web-test: web build
	@./web/tests/differentiel.sh $(BUILD) $(WEB) tests/check/fixtures
	@node $(WEB)/bin/seams_web_test.js
	@./scripts/zip_web.sh $(WEB)/navilo-web $(WEB)/zip/navilo-web.zip \
	  $$(sed -n 's/^project(navilo VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
	@# Playwright's runner needs Node 20, newer than Debian 12's own.
	@cd web && NAVILO_WEB=$(CURDIR)/$(WEB)/navilo-web NAVILO_NATIF=$(CURDIR)/$(BUILD)/bin \
	  NAVILO_ZIP=$(CURDIR)/$(WEB)/zip/navilo-web.zip \
	  ../scripts/avec_node20.sh node node_modules/@playwright/test/cli.js test
