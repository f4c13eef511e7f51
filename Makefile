SHELL := /bin/bash
# A thin layer over CMake. `make` builds build/torvel, `make run` starts it,
# `make test` installs what the tests need, builds and runs every test: the
# plain build, the program and its tests cross-built for aarch64 and run under
# qemu-user, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a bounded run of each fuzzer.
BUILD_DIR ?= build
ASAN_BUILD_DIR ?= $(BUILD_DIR)/asan
FUZZ_BUILD_DIR ?= $(BUILD_DIR)/fuzz
AARCH64_BUILD_DIR ?= $(BUILD_DIR)/aarch64
QEMU_AARCH64 ?= qemu-aarch64 -L /usr/aarch64-linux-gnu
JOBS ?= $(shell nproc)
# Seconds of fuzzing per target, and the longest one input may take.
FUZZ_SECONDS ?= 60
FUZZ_INPUT_TIMEOUT ?= 25
FUZZERS = number_readers session

.PHONY: all build run test deps clean test-plain test-aarch64 test-sanitized fuzz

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
	$(MAKE) test-aarch64
	$(MAKE) test-sanitized
	$(MAKE) fuzz

test-plain:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The program and the unit tests cross-built for aarch64, where the extended
# type is the software one, and run under qemu-user; then the sessions, with
# and without a terminal, against the aarch64 program, byte for byte as the
# x86-64 one answers them. Needs the plain build first. Under qemu a missing
# lp cannot be told from one that failed (posix_spawn's exec error does not
# come back through the emulator), so that one case is left to the plain round.
test-aarch64:
	cmake -S . -B $(AARCH64_BUILD_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
	cmake --build $(AARCH64_BUILD_DIR) -j $(JOBS)
	cd $(AARCH64_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	tests/cross/same_bytes.sh $(BUILD_DIR)/torvel $(AARCH64_BUILD_DIR)/torvel $(QEMU_AARCH64)
	cd $(BUILD_DIR) && TORVEL_TEST_COMMAND="$(QEMU_AARCH64) $(abspath $(AARCH64_BUILD_DIR))/torvel" \
	  ctest --output-on-failure -j $(JOBS) -L e2e -E no_lp_on_path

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

clean:
	rm -rf $(BUILD_DIR)
