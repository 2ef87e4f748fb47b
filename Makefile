# make play  - install what is missing, build the game, make stand-in data, play
# make test  - install what is missing, build with sanitizers, run every test
# make bench - build optimised and print the frame-time benchmarks
# make fuzz  - build the fuzz targets with clang and run each for a while

JOBS   ?= $(shell nproc)
RUNDIR ?= run

.PHONY: play test bench fuzz deps clean

deps:
	@scripts/install-deps

# One optimised build for the game and the benchmarks; each command builds the
# targets it needs and no more: the game and the stand-in data generator for
# `make play`, the benchmark program for `make bench`.
RELEASE_CONFIG = cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTS=OFF \
                 -DBUILD_BENCH=ON

build/release/vexil_ombrant: deps FORCE
	$(RELEASE_CONFIG)
	cmake --build build/release -j$(JOBS) --target vexil_ombrant make_standin_data

play: build/release/vexil_ombrant
	scripts/make-standin-data build/release $(RUNDIR)
	cd $(RUNDIR) && $(CURDIR)/build/release/vexil_ombrant

test: deps
	cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
	  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	cmake --build build/asan -j$(JOBS)
	cd build/asan && ctest --output-on-failure -j$(JOBS)

bench: deps
	$(RELEASE_CONFIG)
	cmake --build build/release -j$(JOBS) --target game_bench
	build/release/bench/game_bench

# Each fuzz target runs FUZZ_SECONDS from its generated seeds and the corpus
# kept from earlier runs; the first fault stops the run, naming the target,
# with the input in build/fuzz/crashes/<target>/ and the log beside it.
FUZZ_SECONDS ?= 30
FUZZ_DIR     ?= build/fuzz
FUZZ_ENV      = UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
                LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp
FUZZ_FLAGS    = -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DBUILD_FUZZ=ON -DBUILD_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j$(JOBS) --target fuzz_all
	rm -rf $(FUZZ_DIR)/seeds
	$(FUZZ_DIR)/fuzz/make_fuzz_seeds $(FUZZ_DIR)/seeds
	@d=$$(cd $(FUZZ_DIR) && pwd); for t in $$(cat $$d/fuzz/targets.txt); do \
	  mkdir -p $$d/corpus/$$t $$d/crashes/$$t; \
	  dict=; [ -f fuzz/$$t.dict ] && dict=-dict=$(CURDIR)/fuzz/$$t.dict; \
	  printf '%-16s %3s s: ' $$t $(FUZZ_SECONDS); \
	  if $(FUZZ_ENV) $$d/fuzz/$$t $(FUZZ_FLAGS) $$dict -artifact_prefix=$$d/crashes/$$t/ \
	       $$d/corpus/$$t $$d/seeds/$$t > $$d/crashes/$$t/log.txt 2>&1; then \
	    grep -E '^#[0-9]+[[:space:]]+DONE' $$d/crashes/$$t/log.txt | tail -1; \
	  else \
	    echo; tail -40 $$d/crashes/$$t/log.txt; \
	    echo "fuzz: $$t found a fault; its input is in $(FUZZ_DIR)/crashes/$$t/"; exit 1; \
	  fi; \
	done

clean:
	rm -rf build

FORCE:
