# Every target does its own set-up: packages, configure, build.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run server test bench format clean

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

# The game-data server on the game's default serverUrl, with an SQLite store in SERVER_DATA.
# The admin routes need LUMENROAD_ADMIN_TOKEN in the environment or ADMIN_TOKEN_FILE=...
SERVER_DATA ?= build/server-data
server: configure
	cmake --build build -j $(JOBS) --target lumenroad-server
	./build/lumenroad-server --host 127.0.0.1 --port 8080 --data-dir $(SERVER_DATA) \
	  $(if $(ADMIN_TOKEN_FILE),--admin-token-file $(ADMIN_TOKEN_FILE)) $(ARGS)

test: build
	ctest --test-dir build --output-on-failure -j $(JOBS) --timeout 300

build-release/CMakeCache.txt: | deps
	cmake --preset release

bench: deps build-release/CMakeCache.txt
	cmake --build build-release -j $(JOBS)
	@for b in build-release/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build build-release
