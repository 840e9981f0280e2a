# make run      installs what is missing, builds and starts the game
# make test     the same, then runs the whole suite headless (WHOLE=1 also runs the
#               end-to-end and crash programs whole, the two longest entries)
#               SAN=1 under sanitizers (build-san/), TSAN=1 under ThreadSanitizer
#               (build-tsan/), RELEASE=1 as a Release build
#               (build-release/), CLANG=1 with clang (build-clang/, build-release-clang/)
#               Each mix has its own folder (RELEASE=1 SAN=1: build-release-san/,
#               TSAN=1 CLANG=1: build-tsan-clang/), so no build's cache is changed by another.
# make install  PREFIX=/usr/local (DESTDIR for staging), the binary stripped
# make deb      a Debian package from the Release build, build-release/glamstudio_*.deb
# make web      the browser build: build-web/site/ (toolchain from scripts/bootstrap-web)
# make serve-web  serves it on http://127.0.0.1:$(WEB_PORT)/
# make test-web   drives it in headless Chromium (tests/web/test_web.py)
PREFIX ?= /usr/local
# Warnings are errors in our own builds; a plain cmake build leaves them warnings.
GS_FLAGS := -DGS_WERROR=ON
ifeq ($(SAN)$(TSAN),11)
$(error SAN=1 and TSAN=1 cannot be mixed: the two sanitizers exclude each other)
endif
BUILD_NAME := build
ifeq ($(RELEASE),1)
BUILD_NAME := $(BUILD_NAME)-release
GS_FLAGS += -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr
endif
ifeq ($(SAN),1)
BUILD_NAME := $(BUILD_NAME)-san
GS_FLAGS += -DGS_SANITIZE=ON
ifneq ($(RELEASE),1)
GS_FLAGS += -DCMAKE_BUILD_TYPE=Debug
endif
endif
ifeq ($(TSAN),1)
BUILD_NAME := $(BUILD_NAME)-tsan
GS_FLAGS += -DGS_TSAN=ON
ifneq ($(RELEASE),1)
GS_FLAGS += -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif
endif
ifeq ($(CLANG),1)
BUILD_NAME := $(BUILD_NAME)-clang
GS_FLAGS += -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
endif
BUILD ?= $(BUILD_NAME)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The whole, shuffled runs of the programs whose every test starts its own game
# (label "slow") take as long as the rest of the suite together.
CTEST_LABELS := $(if $(filter 1,$(WHOLE)),,-LE slow)

.PHONY: all bootstrap configure build run test install deb contact-sheet bench clean fuzz soak web serve-web test-web

all: build

bootstrap:
	@./scripts/bootstrap $(if $(filter 1,$(CLANG)),--clang)

# A new build folder uses Ninja where it is installed (scripts/bootstrap installs
# it): its no-op and one-file rebuilds take a fraction of make's. A folder keeps
# the generator it was made with.
GENERATOR = $(if $(wildcard $(BUILD)/CMakeCache.txt),,$(if $(shell command -v ninja 2>/dev/null),-G Ninja))

configure: bootstrap
	@cmake -S . -B $(BUILD) $(GENERATOR) $(GS_FLAGS) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/glamstudio

test: build
	cd $(BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
	  ctest --output-on-failure -j $(JOBS) $(CTEST_LABELS)

# make fuzz   builds the libFuzzer targets with clang (build-fuzz/) and runs each
#             until FUZZ_RUNS inputs (at most FUZZ_SECONDS), JOBS targets at a time;
#             crash and hang inputs go to tests/fuzz/crashes/
FUZZ_RUNS ?= 10000000
FUZZ_SECONDS ?= 1800
fuzz:
	@./scripts/bootstrap --clang
	@GS_FUZZ_CMAKE_FLAGS="$(CMAKE_FLAGS)" ./scripts/fuzz $(FUZZ_RUNS) $(FUZZ_SECONDS) $(JOBS)

# make soak   the monkey soak's long walk (SOAK_CLICKS taps) under the sanitizers; a small
#             quarantine, so that freed memory ASan holds back does not read as growth
SOAK_CLICKS ?= 20000
soak:
	@$(MAKE) --no-print-directory build SAN=1 RELEASE= TSAN= CLANG= BUILD=build-san
	cd build-san && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GS_SOAK_CLICKS=$(SOAK_CLICKS) \
	  ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16 UBSAN_OPTIONS=print_stacktrace=1 ./tests/gs_tests_soak

install: build
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

# The Release build's package (its tests are built but never installed).
deb:
	@$(MAKE) --no-print-directory build RELEASE=1 SAN= TSAN= CLANG= BUILD=build-release
	cd build-release && cpack -G DEB

contact-sheet: build
	@cmake --build $(BUILD) --target contact_sheet
	@echo "$(BUILD)/contact_sheet.png"

bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target gs_bench
	@for b in $(BUILD)/bench/gs_bench_*; do echo "== $$b"; SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $$b; done
	@echo "== bench/measure (memory, install size, idle cost)"
	@./bench/measure $(BUILD)

# The browser build. Its toolchain and SDL2 libraries are cached in WEB_DEPS; the
# generated art and sound, and the headless game test-web compares with, come
# from the native build in $(BUILD).
# GS_WEB_DEPS points at a shared, already built cache (scripts/bootstrap-web reads it too).
WEB_DEPS ?= $(or $(GS_WEB_DEPS),build-web/deps)
WEB_PORT ?= 8080
EMENV := NODE_PATH=/usr/share/nodejs
web: configure
	@./scripts/bootstrap-web $(WEB_DEPS)
	@cmake --build $(BUILD) -j $(JOBS) --target glamstudio
	@$(EMENV) emcmake cmake -S web -B build-web/wasm -DGS_WEB_PREFIX=$(abspath $(WEB_DEPS))/prefix $(WEB_CMAKE_FLAGS) > /dev/null
	@$(EMENV) cmake --build build-web/wasm -j $(JOBS)
	@/usr/bin/python3 web/make-site.py build-web/wasm $(BUILD)/assets build-web/site build-web/bare

serve-web: web
	./scripts/serve-web build-web/site $(WEB_PORT)

test-web: web
	/usr/bin/python3 tests/web/test_web.py --site build-web/site --native $(BUILD)/glamstudio --out build-web/test

# Every folder the options above name, and make fuzz's.
clean:
	rm -rf build build-san build-tsan build-release build-release-san build-release-tsan \
	  build-clang build-san-clang build-tsan-clang build-release-clang build-release-san-clang \
	  build-release-tsan-clang build-fuzz \
	  build-web/wasm build-web/site build-web/test
