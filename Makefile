# make run: install what is missing, build, start the simulator.
# make test: install what is missing, build, run every test.
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: run test build setup configure screenshot bench format format-check clean

run: build
	@cd $(BUILD) && ./bin/navilo

test: build format-check
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

build: configure
	@cmake --build $(BUILD) -j $(JOBS) -- --quiet | { grep -v '^ninja: no work to do' || true; }

configure: setup
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null; fi

setup:
	@./scripts/setup.sh

screenshot: configure
	cmake --build $(BUILD) --target navilo_capture -- --quiet
	XDG_RUNTIME_DIR=$(CURDIR)/$(BUILD)/runtime ./$(BUILD)/bin/navilo_capture docs/screenshot.png

bench: setup
	@if [ ! -f $(BUILD)-bench/build.ninja ]; then \
	  cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DNAVILO_TESTS=OFF \
	    -DNAVILO_BENCH=ON >/dev/null; fi
	cmake --build $(BUILD)-bench -j $(JOBS) -- --quiet
	./$(BUILD)-bench/bin/bench_passage
	./$(BUILD)-bench/bin/bench_pilotage
	./$(BUILD)-bench/bin/bench_fichier_prg
	./$(BUILD)-bench/bin/bench_fermeture
	./$(BUILD)-bench/bin/bench_check

SOURCES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null || find . -path ./$(BUILD) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)

format:
	clang-format -i $(SOURCES)

# Fails, naming the lines, when clang-format would change a file.
format-check: setup
	@clang-format --dry-run --Werror $(SOURCES)

clean:
	rm -rf $(BUILD) $(BUILD)-bench
