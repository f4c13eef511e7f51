SHELL := /bin/bash
MAKEFLAGS += --no-print-directory
# A thin layer over CMake. `make` builds build/torvel and libtorvel, `make run`
# starts the program, `make install` / `make uninstall` put both in (or take
# them out of) PREFIX, `make package` builds the Debian packages (torvel and
# libtorvel-dev), and `make test` installs what the tests need, builds and
# runs every test: the plain build, the program and its tests cross-built for
# aarch64 and run under qemu-user, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, a bounded run of each fuzzer, and the web page
# (`make web`, build/web/torvel.html) in headless Chromium. `make bench`
# measures the program against bare C baselines; `make verify-formats` checks
# every float through every format against snprintf.
BUILD_DIR ?= build
ASAN_BUILD_DIR ?= $(BUILD_DIR)/asan
FUZZ_BUILD_DIR ?= $(BUILD_DIR)/fuzz
AARCH64_BUILD_DIR ?= $(BUILD_DIR)/aarch64
QEMU_AARCH64 ?= qemu-aarch64 -L /usr/aarch64-linux-gnu
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=
# Seconds of fuzzing per target, and the longest one input may take.
FUZZ_SECONDS ?= 60
FUZZ_INPUT_TIMEOUT ?= 25
FUZZERS = number_readers session value_readers
# The builds are the configuration presets of CMakePresets.json, each in its
# folder here; CI turns every compiler warning into an error.
WERROR := $(if $(filter true,$(CI)),ON,OFF)
CONFIGURE = -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR)
BUILD_PROGRAM = cmake --preset plain -B $(BUILD_DIR) $(CONFIGURE) -DBUILD_TESTING=OFF && \
  cmake --build $(BUILD_DIR) -j $(JOBS) --target torvel torvel_library torvel-calc torvel-calc-completion
BUILD_PLAIN = cmake --preset plain -B $(BUILD_DIR) $(CONFIGURE) -DBUILD_TESTING=ON && cmake --build $(BUILD_DIR) -j $(JOBS)
BUILD_SANITIZED = cmake --preset sanitizer -B $(ASAN_BUILD_DIR) $(CONFIGURE) && cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)
BUILD_AARCH64 = cmake --preset aarch64 -B $(AARCH64_BUILD_DIR) $(CONFIGURE) && cmake --build $(AARCH64_BUILD_DIR) -j $(JOBS)
# The web page: its own emscripten build folder, so that nothing else needs
# emscripten; its JS optimizer finds acorn among Debian's node modules.
WEB_BUILD_DIR ?= $(BUILD_DIR)/web-build
WEB_DIR ?= $(BUILD_DIR)/web
DEBIAN_NODE_MODULES ?= /usr/share/nodejs
BUILD_WEB = export NODE_PATH=$(DEBIAN_NODE_MODULES) && \
  emcmake cmake -S . -B $(WEB_BUILD_DIR) -DCMAKE_BUILD_TYPE=MinSizeRel -DTORVEL_WEB_OUTPUT=$(abspath $(WEB_DIR)) $(CONFIGURE) && \
  cmake --build $(WEB_BUILD_DIR) -j $(JOBS) --target torvel_page
BUILD_FUZZERS = cmake --preset fuzz -B $(FUZZ_BUILD_DIR) $(CONFIGURE) && cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS)

.PHONY: all build run test deps clean test-plain test-aarch64 test-sanitized fuzz test-web web install uninstall package bench bench-charts verify-formats

# Runs a command with its output kept in a log, which is shown in full when
# the command fails or the compiler warned. One shell line, so that a round
# can time it together with its tests.
define quietly
mkdir -p $(dir $(2)); \
if ! ( $(1) ) > $(2) 2>&1; then cat $(2); echo "Failed: the log is $(2)" >&2; exit 1; fi; \
if grep -q 'warning:' $(2); then cat $(2); fi
endef

# A round's time, its build included, from bash's SECONDS.
ELAPSED = $$((SECONDS / 60)) min $$((SECONDS % 60)) s
# ctest lines are 120 columns wide: a longer test name would push its result off them.
CHECK_TEST_NAMES = ctest --test-dir $(BUILD_DIR) -N | awk '/Test +\#/ && length($$3) > 75 { \
  print "Test name over 75 characters, too long for 120-column ctest lines: " $$3; bad = 1 } END { exit bad }'

all: build
	@echo "Built $(BUILD_DIR)/torvel, $(BUILD_DIR)/torvel-calc and $(BUILD_DIR)/lib/libtorvel.a"

# The program and the library need only the compiler and CMake: no test libraries.
build:
	@$(call quietly,$(BUILD_PROGRAM),$(BUILD_DIR)/build.log)

run: build
	@./$(BUILD_DIR)/torvel

# The web page: build/web/torvel.html (with its service worker, manifest and icon).
web:
	@$(call quietly,$(BUILD_WEB),$(WEB_BUILD_DIR)/build.log)
	@echo "Built $(WEB_DIR)/torvel.html ($$(stat -c %s $(WEB_DIR)/torvel.html) bytes)"

install: build web
	@DESTDIR="$(DESTDIR)" packaging/install-files $(BUILD_DIR) "$(PREFIX)"

uninstall:
	@DESTDIR="$(DESTDIR)" cmake -DMANIFEST=$(BUILD_DIR)/installed_files.txt -P packaging/uninstall.cmake

package: build
	@$(call quietly,packaging/build-package $(BUILD_DIR),$(BUILD_DIR)/package.log)
	@sed -n 's/^CPack: - package: \(.*\) generated\.$$/Built \1/p' $(BUILD_DIR)/package.log

deps:
	@bash tools/install-test-deps

# Each round prints what it runs, then one line: its results and its time,
# its build included. CTest's own lines are shown only for a test that fails
# (tools/ctest-quietly), with the whole log kept in the round's folder.
test: deps
	@SECONDS=0; $(MAKE) test-plain && $(MAKE) test-aarch64 && $(MAKE) test-sanitized && $(MAKE) fuzz && \
	  $(MAKE) test-web && echo "All five rounds passed in $(ELAPSED)"

test-plain:
	@echo "Round 1: the test suite"
	@SECONDS=0; $(call quietly,$(BUILD_PLAIN),$(BUILD_DIR)/build.log) && $(CHECK_TEST_NAMES) && \
	  passed=$$(tools/ctest-quietly $(BUILD_DIR)/tests.log --test-dir $(BUILD_DIR) -j $(JOBS)) && \
	  echo "Round 1: $$passed; built and run in $(ELAPSED)"

# The program and the unit tests cross-built for aarch64, where the extended
# type is the software one, and run under qemu-user; then the sessions, with
# and without a terminal, against the aarch64 program, byte for byte as the
# x86-64 one answers them. Needs the plain build first. The SIGRTMIN cases are
# left to the plain round: qemu-user renumbers the real-time signals between
# itself and the program (it keeps some for its own use), so a SIGRTMIN sent
# to it does not reach the program as SIGRTMIN.
test-aarch64:
	@echo "Round 2: the unit tests and the sessions on aarch64, under qemu-user"
	@SECONDS=0; $(call quietly,$(BUILD_AARCH64),$(AARCH64_BUILD_DIR)/build.log) && \
	  units=$$(tools/ctest-quietly $(AARCH64_BUILD_DIR)/tests.log --test-dir $(AARCH64_BUILD_DIR) -j $(JOBS)) && \
	  { same=$$(tests/cross/same_bytes.sh $(BUILD_DIR)/torvel $(AARCH64_BUILD_DIR)/torvel $(QEMU_AARCH64)) || \
	    { echo "$$same" >&2; false; }; } && \
	  sessions=$$(TORVEL_TEST_COMMAND="$(QEMU_AARCH64) $(abspath $(AARCH64_BUILD_DIR))/torvel" \
	    tools/ctest-quietly $(AARCH64_BUILD_DIR)/sessions.log --test-dir $(BUILD_DIR) -j $(JOBS) -L e2e -E /sigrtmin) && \
	  echo "Round 2: unit tests: $$units; $$same; sessions against the aarch64 program: $$sessions; built and run in $(ELAPSED)"

# The whole suite again, program and tests built with the sanitizers; any
# report ends the process that made it and so fails its test.
test-sanitized:
	@echo "Round 3: the test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
	@SECONDS=0; $(call quietly,$(BUILD_SANITIZED),$(ASAN_BUILD_DIR)/build.log) && \
	  passed=$$(ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    tools/ctest-quietly $(ASAN_BUILD_DIR)/tests.log --test-dir $(ASAN_BUILD_DIR) -j $(JOBS)) && \
	  echo "Round 3: $$passed; built and run in $(ELAPSED)"

# Each fuzzer starts from its committed seeds (fuzz/corpus/NAME) and keeps
# what it finds in the build directory; a crash, a sanitizer report, an input
# slower than the timeout or a session past its bound of steps fails the run.
fuzz:
	@echo "Round 4: the fuzzers, $(FUZZ_SECONDS) s each"
	@SECONDS=0; $(call quietly,$(BUILD_FUZZERS),$(FUZZ_BUILD_DIR)/build.log) && \
	ran=; for f in $(FUZZERS); do \
	  mkdir -p $(FUZZ_BUILD_DIR)/corpus/$$f $(FUZZ_BUILD_DIR)/artifacts; \
	  $(FUZZ_BUILD_DIR)/fuzz_$$f -max_total_time=$(FUZZ_SECONDS) -timeout=$(FUZZ_INPUT_TIMEOUT) \
	    -max_len=1024 -rss_limit_mb=2048 -close_fd_mask=3 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD_DIR)/artifacts/$$f- \
	    $(FUZZ_BUILD_DIR)/corpus/$$f fuzz/corpus/$$f > $(FUZZ_BUILD_DIR)/$$f.log 2>&1 \
	    || { cat $(FUZZ_BUILD_DIR)/$$f.log; echo "fuzzer $$f failed: its log is $(FUZZ_BUILD_DIR)/$$f.log"; exit 1; }; \
	  ran="$$ran$${ran:+, }$$f $$(sed -n 's/^stat::number_of_executed_units: *//p' $(FUZZ_BUILD_DIR)/$$f.log) inputs"; \
	done; echo "Round 4: $$ran, nothing found; built and run in $(ELAPSED)"

# The web page in headless Chromium (puppeteer-core, from npm at the versions
# of tests/web/package-lock.json, installed in the build folder): every
# calculation opened by link and typed into its form, against torvel-calc's
# own figures and refusals; screenshots, offline and over HTTP. Needs the
# plain build's torvel-calc first.
WEB_TEST_DIR ?= $(BUILD_DIR)/web-test
test-web:
	@echo "Round 5: the web page in headless Chromium, against torvel-calc"
	@SECONDS=0; $(call quietly,$(BUILD_WEB),$(WEB_BUILD_DIR)/build.log) && \
	$(call quietly,mkdir -p $(WEB_TEST_DIR) && cp tests/web/package.json tests/web/package-lock.json $(WEB_TEST_DIR)/ && \
	  npm ci --prefix $(WEB_TEST_DIR) --no-audit --no-fund --ignore-scripts,$(WEB_TEST_DIR)/npm.log) && \
	passed=$$(NODE_PATH=$(abspath $(WEB_TEST_DIR))/node_modules node tests/web/browser_test.js $(WEB_DIR) \
	  $(BUILD_DIR)/torvel-calc $(WEB_TEST_DIR) 2>$(WEB_TEST_DIR)/test.log) || \
	  { cat $(WEB_TEST_DIR)/test.log; echo "Failed: the log is $(WEB_TEST_DIR)/test.log" >&2; exit 1; }; \
	echo "Round 5: $$passed; built and run in $(ELAPSED)"

# Timing is measured here, never in a test: the program as `make` builds it,
# the bare C baselines, every figure side by side, then the micro-benchmarks.
BENCH_BUILD_DIR ?= $(BUILD_DIR)/bench
# The programs with the software extended type are built too, to time them
# against the native ones.
BENCH_SOFT_BUILD_DIR ?= $(BUILD_DIR)/bench-soft
bench: deps
	@$(call quietly,cmake --preset plain -B $(BENCH_BUILD_DIR) $(CONFIGURE) -DBUILD_TESTING=OFF -DTORVEL_BENCH=ON && \
	  cmake --build $(BENCH_BUILD_DIR) -j $(JOBS) --target torvel torvel-calc measure micro_benchmarks,$(BENCH_BUILD_DIR)/build.log)
	@$(call quietly,cmake --preset soft-extended -B $(BENCH_SOFT_BUILD_DIR) $(CONFIGURE) -DBUILD_TESTING=OFF \
	  -DTORVEL_CHARTS=OFF && cmake --build $(BENCH_SOFT_BUILD_DIR) -j $(JOBS) --target torvel torvel-calc,$(BENCH_SOFT_BUILD_DIR)/build.log)
	SOFT_TORVEL=$(BENCH_SOFT_BUILD_DIR)/torvel SOFT_TORVEL_CALC=$(BENCH_SOFT_BUILD_DIR)/torvel-calc \
	  bash bench/run $(BENCH_BUILD_DIR)/torvel $(BENCH_BUILD_DIR)/torvel-calc $(BENCH_BUILD_DIR)/bench/measure \
	  $(BENCH_BUILD_DIR)/bench/micro_benchmarks $(BENCH_BUILD_DIR)/work

# Only the charts against their tables as CSV (CHARTS_ONLY=1 to the measure),
# with the build `make bench` makes: for work on the charts.
bench-charts: deps
	@$(call quietly,cmake --preset plain -B $(BENCH_BUILD_DIR) $(CONFIGURE) -DBUILD_TESTING=OFF -DTORVEL_BENCH=ON && \
	  cmake --build $(BENCH_BUILD_DIR) -j $(JOBS) --target torvel torvel-calc measure micro_benchmarks,$(BENCH_BUILD_DIR)/build.log)
	CHARTS_ONLY=1 bash bench/run $(BENCH_BUILD_DIR)/torvel $(BENCH_BUILD_DIR)/torvel-calc $(BENCH_BUILD_DIR)/bench/measure \
	  $(BENCH_BUILD_DIR)/bench/micro_benchmarks $(BENCH_BUILD_DIR)/work

# Every finite float bit pattern through every conversion, against snprintf,
# on all cores: about 40 minutes on 15 cores, run by hand. VERIFY_THREADS sets the cores.
VERIFY_THREADS ?= $(shell nproc)
verify-formats:
	@$(call quietly,$(BUILD_PLAIN),$(BUILD_DIR)/build.log)
	./$(BUILD_DIR)/tests/verify_formats $(VERIFY_THREADS)

clean:
	rm -rf $(BUILD_DIR)
