# Two commands do everything on a fresh Debian machine: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
PLAY_DIR   ?= play
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR  := -G Ninja

export ASAN_OPTIONS := detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS := suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS := print_stacktrace=1:halt_on_error=1

.PHONY: all deps build lint test test-normal test-asan run bench fuzz deb clean

all: build

deps:
	@sh tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

test: lint test-normal test-asan

# clang-format's check over the tree and clang-tidy's over every unit the build compiles
# (.clang-format, .clang-tidy); units unchanged since they last passed are skipped.
lint: build
	sh tools/lint.sh $(BUILD) $(JOBS)

test-normal: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DSHARORYAD_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE no-sanitize

run: build
	@sh tools/run-game.sh $(BUILD) $(PLAY_DIR)

# BENCH_BEFORE=OLD/sharoryad times an earlier build of the game in the same runs, side by side.
STARTUP_BENCH = $(BUILD)/bench/startup/startup_bench --game $(BUILD)/sharoryad \
	--floor $(BUILD)/bench/startup/startup_floor --media media --runs 9 \
	$(if $(BENCH_BEFORE),--before $(BENCH_BEFORE))

BENCHMARKS = engine_bench repaint_bench settings_save_bench

# The whole tree is configured; only the benchmarks are built, and each is run by name.
bench: build
	cmake -S . -B $(BENCH_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DSHARORYAD_BENCH=ON
	cmake --build $(BENCH_BUILD) --target $(BENCHMARKS) -j $(JOBS)
	@for b in $(BENCHMARKS); do echo "== $$b"; $(BENCH_BUILD)/bench/$$b || exit 1; done
	@echo "== start-up against an empty window"
	$(STARTUP_BENCH) --music on
	$(STARTUP_BENCH) --music off

# Each fuzz target runs for FUZZ_SECONDS from the committed seeds; what it finds new stays in the
# build folder, a failing input is written there as crash-* and fails the run. FUZZ_TARGETS picks
# some of them.
FUZZ_TARGETS ?= records settings mp3_kind effect_limits music wave

fuzz:
	@sh tools/install-deps.sh tools/packages.txt tools/packages-fuzz.txt
	cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DSHARORYAD_FUZZ=ON
	cmake --build $(FUZZ_BUILD) --target $(addsuffix _fuzz,$(FUZZ_TARGETS)) -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/found/$$t && \
	  echo "== $$t for $(FUZZ_SECONDS) s" && \
	  $(FUZZ_BUILD)/tests/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=$(FUZZ_BUILD)/ \
	    $(FUZZ_BUILD)/found/$$t tests/fuzz/corpus/$$t || exit 1; \
	done

# The Debian package of the installed game, in $(BUILD)/ (sharoryad_<version>_<arch>.deb).
deb: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
