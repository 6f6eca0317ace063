# Every target does its own set-up: packages, configure, build.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run test soak fuzz-smoke bench format clean

all: build

deps:
	@scripts/install-deps

build/CMakeCache.txt: | deps
	cmake --preset dev

configure: deps build/CMakeCache.txt

build: configure
	cmake --build build -j $(JOBS)

run: build
	./build/lumenroad $(ARGS)

test: build
	ctest --test-dir build --output-on-failure -j $(JOBS) --timeout 300

# The kill tests in their long form: a kill at every write of the store, a hundred random
# kills of the bot's play, twenty with the offline offer open (about 15 minutes).
soak: build
	LUMEN_SOAK=1 LUMEN_BINARY=$(CURDIR)/build/lumenroad build/tests/test_reliability \
	  --gtest_filter='KillGame.*:KillDuringSaves.*'

# Each libFuzzer target for FUZZ_SECONDS (30) on its corpus, all at once; clang only.
FUZZ_SECONDS ?= 30
FUZZ_TARGETS := table record input_script settings encoders
build-fuzz/CMakeCache.txt: | deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DLUMEN_FUZZ=ON -DLUMEN_TESTS=OFF \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMEN_WERROR=OFF

fuzz-smoke: build-fuzz/CMakeCache.txt
	cmake --build build-fuzz -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))
	@pids=""; for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t; \
	  cp -n fuzz/corpus/$$t/* build-fuzz/corpus/$$t/ 2>/dev/null; \
	  build-fuzz/fuzz/fuzz_$$t build-fuzz/corpus/$$t -max_total_time=$(FUZZ_SECONDS) \
	    > build-fuzz/fuzz_$$t.log 2>&1 & pids="$$pids $$!"; \
	done; failed=0; for p in $$pids; do wait $$p || failed=1; done; \
	for t in $(FUZZ_TARGETS); do tail -n 1 build-fuzz/fuzz_$$t.log | sed "s/^/$$t: /"; done; \
	if [ $$failed -ne 0 ]; then grep -l -E "ERROR|deadly signal" build-fuzz/fuzz_*.log; exit 1; fi

build-release/CMakeCache.txt: | deps
	cmake --preset release

bench: deps build-release/CMakeCache.txt
	cmake --build build-release -j $(JOBS)
	@for b in build-release/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build build-release build-fuzz
