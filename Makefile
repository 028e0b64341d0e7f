# Quick start: `make run` starts the local console, `make test` builds and runs every test.
JOBS ?= $(shell nproc)

.PHONY: all build run test asan tsan bench clean

all: build

build/dev/build.ninja:
	cmake --preset dev

build: build/dev/build.ninja
	cmake --build --preset dev -j $(JOBS)

run: build
	@if [ -x build/dev/console/vyr_local ]; then exec build/dev/console/vyr_local; \
	else echo "vyr_local is not built yet"; exit 1; fi

test: build
	ctest --preset dev -j $(JOBS)

asan:
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS) $(CTEST_ARGS)

tsan:
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS) $(CTEST_ARGS)

bench:
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)

clean:
	rm -rf build
