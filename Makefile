BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
SANITIZER_ENVIRONMENT = \
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

WEB_PORT ?= 8080

.PHONY: all deps configure build test test-main test-sanitize test-fuzz lint run web run-web fuzz bench package clean

all: build

deps:
	scripts/packages.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Every test: the suite, the suite once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short run of each fuzzer, and the style and
# bug-finding checks of the sources.
test: test-main test-sanitize test-fuzz lint

test-main: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DORBIVANE_SANITIZE=address,undefined \
	  -DORBIVANE_WEB=OFF
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	$(SANITIZER_ENVIRONMENT) ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

test-fuzz: deps
	scripts/fuzz.sh --brief

# The style (clang-format) and bug-finding (clang-tidy) checks of the
# sources.
lint: build
	scripts/lint.sh $(BUILD_DIR)

run: build
	$(BUILD_DIR)/orbivane

# The web page, in $(BUILD_DIR)/web: the page's files and its WebAssembly
# module, built with emscripten.
web: configure
	cmake --build $(BUILD_DIR) --target orbivane_web -j $(JOBS)

# The web page served on this machine only, until interrupted.
run-web: web
	@test -f $(BUILD_DIR)/web/orbivane-core.js || { echo "run-web: no web page built (is emscripten installed?)" >&2; exit 1; }
	@echo "The page: http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(BUILD_DIR)/web

fuzz: deps
	scripts/fuzz.sh

bench: deps
	scripts/bench.sh

package: build
	cmake --build $(BUILD_DIR) --target package

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) build-*
