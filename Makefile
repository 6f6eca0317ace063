# Every target does its own set-up: packages, configure, build.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build release run server test bench package check fuzz soak format clean web serve-web bench-web

all: build

deps:
	@scripts/install-deps

# The development build: debug with AddressSanitizer and UBSan, tests included (build/).
build/CMakeCache.txt: | deps
	cmake --preset dev

configure: deps build/CMakeCache.txt

build: configure
	cmake --build build -j $(JOBS)

# The game-data server on the game's default serverUrl, with an SQLite store in SERVER_DATA.
# The admin routes need LUMENROAD_ADMIN_TOKEN in the environment or ADMIN_TOKEN_FILE=...
SERVER_DATA ?= build/server-data
server: configure
	cmake --build build -j $(JOBS) --target lumenroad-server
	./build/lumenroad-server --host 127.0.0.1 --port 8080 --data-dir $(SERVER_DATA) \
	  $(if $(ADMIN_TOKEN_FILE),--admin-token-file $(ADMIN_TOKEN_FILE)) $(ARGS)

test: build web
	ctest --test-dir build --output-on-failure -j $(JOBS) --timeout 300

# The kill tests in their long form: a kill at every write of the store, a hundred random
# kills of the bot's play, twenty with the offline offer open (about 15 minutes).
soak: build
	LUMEN_SOAK=1 LUMEN_BINARY=$(CURDIR)/build/lumenroad build/tests/test_reliability \
	  --gtest_filter='KillGame.*:KillDuringSaves.*'

# The optimised build of the game alone (build-release/): quick to build, quick to play, and
# with its icons ready for `cmake --install build-release`.
build-release/CMakeCache.txt: | deps
	cmake --preset release

release: deps build-release/CMakeCache.txt
	cmake --build build-release -j $(JOBS) --target lumenroad lumen_icons

run: release
	./build-release/lumenroad $(ARGS)

# Builds only the benchmark programs, then runs each.
bench: deps build-release/CMakeCache.txt
	cmake --build build-release -j $(JOBS) --target benchmarks
	@for b in build-release/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

# The browser build: build-web/site holds the page, the .wasm and everything it loads.
build-web/CMakeCache.txt: | deps
	scripts/web-libs build-web/deps
	cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake -DCMAKE_BUILD_TYPE=Release

web: build-web/CMakeCache.txt
	scripts/web-libs build-web/deps
	cmake --build build-web -j $(JOBS)

bench-web: web
	node bench/web_bench.js build-web/site

serve-web: web
	python3 tools/web/serve.py build-web/site $(ARGS)
# A Debian package of the release build: build-release/package/lumenroad_VERSION_ARCH.deb.
package: deps build-release/CMakeCache.txt
	cmake --build build-release -j $(JOBS) --target package

# What CI checks besides the tests (.ci/run): see scripts/check.
check: deps
	@JOBS=$(JOBS) scripts/check

# The libFuzzer targets, built with clang (build-clang/fuzz/fuzz_<name>).
FUZZ_TARGETS := table record input_script settings encoders upload
build-clang/CMakeCache.txt: | deps
	cmake --preset clang

fuzz: deps build-clang/CMakeCache.txt
	cmake --build build-clang -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))

format:
	find src tests bench fuzz dist -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build build-release build-clang build-web
