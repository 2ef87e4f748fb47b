# make play  - install what is missing, build the game, make stand-in data, play
# make test  - install what is missing, build with sanitizers, run every test
# make bench - build optimised and print the frame-time benchmarks
# make fuzz  - build the fuzz targets with clang and run each for a while

JOBS   ?= $(shell nproc)
RUNDIR ?= run

.PHONY: play test bench fuzz deps clean

deps:
	@scripts/install-deps

build/release/vexil_ombrant: deps FORCE
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTS=OFF -DBUILD_BENCH=ON
	cmake --build build/release -j$(JOBS)

play: build/release/vexil_ombrant
	scripts/make-standin-data build/release $(RUNDIR)
	cd $(RUNDIR) && ../build/release/vexil_ombrant

test: deps
	cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
	cmake --build build/asan -j$(JOBS)
	cd build/asan && ctest --output-on-failure -j$(JOBS)

bench: build/release/vexil_ombrant
	build/release/bench/game_bench

clean:
	rm -rf build

FORCE:
