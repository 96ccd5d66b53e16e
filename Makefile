# The two commands a player and a developer need: `make run` and `make test`.
PRESET ?= default
BUILD_DIR_default = build
BUILD_DIR_asan = build-asan
BUILD_DIR_clang = build-clang
DEPS_EXTRA_clang = clang
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
FUZZ_BUILD_DIR ?= build-fuzz

.PHONY: run run-demo test build deps format clean bench web serve fuzz package

deps:
	@sh tools/deps.sh $(DEPS_EXTRA_$(PRESET))

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

# The game in a window; where no display is available it says so and plays the headless demo instead.
run:
	@$(MAKE) --no-print-directory build PRESET=default
	@./build/terminus $(ARGS)

run-demo:
	@$(MAKE) --no-print-directory build PRESET=default
	@./build/terminus demo $(ARGS)

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

# A Debian package of the game into build/package/ (packaging/CMakeLists.txt).
package: build
	@cpack --config build/CPackConfig.cmake -G DEB -B build/package >/dev/null
	@ls build/package/*.deb

bench:
	@$(MAKE) --no-print-directory build PRESET=default
	@./build/bench/terminus_bench

# The readers under libFuzzer, with AddressSanitizer and UndefinedBehaviorSanitizer: built with clang in
# build-fuzz/, all run at once for FUZZ_SECONDS each (docs/testing.md).
fuzz:
	@sh tools/deps.sh clang libclang-rt-14-dev
	@cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DTERMINUS_FUZZ=ON -DTERMINUS_TESTS=OFF -DTERMINUS_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target terminus_fuzz
	@sh fuzz/run.sh $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.hpp' '*.def')

clean:
	rm -rf build build-asan build-clang build-tls

# The browser build into build-web/ (Debian's emscripten; its optimiser finds acorn through NODE_PATH).
WEB_PORT ?= 8080
web:
	@sh tools/web-deps.sh
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S web -B build-web/cmake -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build build-web/cmake -j $(JOBS)

# WEB_HOST=0.0.0.0 serves the local network (a phone on the same Wi-Fi) and prints the address to open;
# WEB_TLS=1 serves https with a self-signed certificate kept in build-tls/ (docs/web.md).
WEB_HOST ?= 127.0.0.1
WEB_TLS ?=
serve: web
	@python3 tools/serve.py build-web --host $(WEB_HOST) --port $(WEB_PORT) $(if $(filter 1,$(WEB_TLS)),--tls build-tls)
