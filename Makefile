# Quick start: `make run` starts the local console, `make test` builds and runs every test.
# Each target first checks the Debian packages it needs (.ci/prerequisites).
# CI (.ci/run) runs `make test`, `make asan`, a fuzz smoke run on the asan
# build, then `make tsan`.
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 30
FUZZ_PARALLEL ?= 1

.PHONY: all build run test asan tsan bench bench-run fuzz clean prerequisites-dev prerequisites-clang prerequisites-bench

all: build

# The Debian packages each kind of build needs: checked at every run, and
# installed when missing (as root; anyone else is told the apt-get line).
prerequisites-dev:
	@.ci/prerequisites build tests
prerequisites-clang:
	@.ci/prerequisites build tests clang
prerequisites-bench:
	@.ci/prerequisites build bench

build/dev/build.ninja: | prerequisites-dev
	cmake --preset dev

build: prerequisites-dev build/dev/build.ninja
	cmake --build --preset dev -j $(JOBS)

# Builds vyr_local alone (not the tests) and starts it in this folder.
run: prerequisites-dev build/dev/build.ninja
	cmake --build --preset dev -j $(JOBS) --target vyr_local
	exec build/dev/console/vyr_local

test: build
	ctest --preset dev -j $(JOBS)

# One clang build under ASan+UBSan holds every suite and every fuzz target;
# CI runs every suite here (the install test is left out of sanitizer
# builds), then a short run of each fuzz target on it:
#   tests/fuzz/run_fuzzers.sh build/asan <seconds> [parallel]
# CTEST_ARGS narrows the run, e.g. CTEST_ARGS="-L server".
asan: prerequisites-clang
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS) $(CTEST_ARGS)

# The gcc ThreadSanitizer build (-O1, line tables only) builds just the
# target concurrent_suites, the programs of the suites labelled "concurrent"
# and what they run, and runs those suites; CI runs this stage as it is.
# CTEST_ARGS narrows the run further, e.g. CTEST_ARGS="-L soak".
tsan: prerequisites-dev
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS) --target concurrent_suites
	ctest --preset tsan -j $(JOBS) -L concurrent $(CTEST_ARGS)

bench: prerequisites-bench
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)

# Runs every benchmark program of the bench build (not part of `make test`).
bench-run: bench
	@for b in $$(find build/bench/bench -type f -executable -name '*_bench' | sort); do echo "== $$b"; $$b || exit 1; done

# Builds the libFuzzer targets optimised, with clang under ASan+UBSan, and
# runs each one for FUZZ_SECONDS over its seed corpus, FUZZ_PARALLEL at a time.
fuzz: prerequisites-clang
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_all
	tests/fuzz/run_fuzzers.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_PARALLEL)

clean:
	rm -rf build
