# The two commands a player and a developer need: `make run` and `make test`.
PRESET ?= default
BUILD_DIR_default = build
BUILD_DIR_asan = build-asan
BUILD_DIR_clang = build-clang
DEPS_EXTRA_clang = clang
JOBS ?= $(shell nproc)

.PHONY: run test build deps format clean bench

deps:
	@sh tools/deps.sh $(DEPS_EXTRA_$(PRESET))

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run:
	@$(MAKE) --no-print-directory build PRESET=default
	@./build/terminus $(ARGS)

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

bench:
	@$(MAKE) --no-print-directory build PRESET=default
	@./build/terminus_bench

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.hpp' '*.def')

clean:
	rm -rf build build-asan build-clang
