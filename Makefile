# Every target does its own set-up: packages, configure, build.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run test bench format clean web serve-web bench-web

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

test: build web
	ctest --test-dir build --output-on-failure -j $(JOBS) --timeout 300

build-release/CMakeCache.txt: | deps
	cmake --preset release

bench: deps build-release/CMakeCache.txt
	cmake --build build-release -j $(JOBS)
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

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build build-release build-web
