SHELL := /bin/bash
# A thin layer over CMake. `make` builds build/torvel, `make run` starts it,
# `make test` installs what the tests need, builds and runs every test: the
# plain build, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a bounded run of each fuzzer. `make bench`
# measures the program against bare C baselines; `make verify-formats` checks
# every float through every format against snprintf.
BUILD_DIR ?= build
ASAN_BUILD_DIR ?= $(BUILD_DIR)/asan
FUZZ_BUILD_DIR ?= $(BUILD_DIR)/fuzz
JOBS ?= $(shell nproc)
# Seconds of fuzzing per target, and the longest one input may take.
FUZZ_SECONDS ?= 60
FUZZ_INPUT_TIMEOUT ?= 25
FUZZERS = number_readers session

.PHONY: all build run test deps clean test-plain test-sanitized fuzz bench verify-formats

all: build

# The program alone needs only the compiler and CMake: no test libraries.
build:
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target torvel

run: build
	@./$(BUILD_DIR)/torvel

deps:
	@bash tools/install-test-deps

test: deps
	$(MAKE) test-plain
	$(MAKE) test-sanitized
	$(MAKE) fuzz

test-plain:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The whole suite again, program and tests built with the sanitizers; any
# report ends the process that made it and so fails its test.
test-sanitized:
	cmake -S . -B $(ASAN_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVEL_SANITIZE=ON -DBUILD_TESTING=ON
	cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)
	cd $(ASAN_BUILD_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# Each fuzzer starts from its committed seeds (fuzz/corpus/NAME) and keeps
# what it finds in the build directory; a crash, a sanitizer report, an input
# slower than the timeout or a session past its bound of steps fails the run.
fuzz:
	cmake -S fuzz -B $(FUZZ_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS)
	@for f in $(FUZZERS); do \
	  mkdir -p $(FUZZ_BUILD_DIR)/corpus/$$f $(FUZZ_BUILD_DIR)/artifacts; \
	  echo "fuzzing $$f for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_BUILD_DIR)/fuzz_$$f -max_total_time=$(FUZZ_SECONDS) -timeout=$(FUZZ_INPUT_TIMEOUT) \
	    -max_len=1024 -rss_limit_mb=2048 -close_fd_mask=3 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD_DIR)/artifacts/$$f- \
	    $(FUZZ_BUILD_DIR)/corpus/$$f fuzz/corpus/$$f > $(FUZZ_BUILD_DIR)/$$f.log 2>&1 \
	    || { cat $(FUZZ_BUILD_DIR)/$$f.log; echo "fuzzer $$f failed"; exit 1; }; \
	  grep -E '^(Done|stat::number_of_executed_units)' $(FUZZ_BUILD_DIR)/$$f.log; \
	done

# Timing is measured here, never in a test: the program as `make` builds it,
# the bare C baselines, every figure side by side, then the micro-benchmarks.
BENCH_BUILD_DIR ?= $(BUILD_DIR)/bench
bench: deps
	cmake -S . -B $(BENCH_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DTORVEL_BENCH=ON >/dev/null
	cmake --build $(BENCH_BUILD_DIR) -j $(JOBS) --target torvel measure micro_benchmarks
	bash bench/run $(BENCH_BUILD_DIR)/torvel $(BENCH_BUILD_DIR)/bench/measure \
	  $(BENCH_BUILD_DIR)/bench/micro_benchmarks $(BENCH_BUILD_DIR)/work

# Every finite float bit pattern through every conversion, against snprintf,
# on all cores: about 40 minutes on 15 cores, run by hand. VERIFY_THREADS sets the cores.
VERIFY_THREADS ?= $(shell nproc)
verify-formats:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS) --target verify_formats
	./$(BUILD_DIR)/tests/verify_formats $(VERIFY_THREADS)

clean:
	rm -rf $(BUILD_DIR)
