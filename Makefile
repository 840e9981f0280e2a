# make run   installs what is missing, builds and starts the game
# make test  the same, then runs the whole suite headless (SAN=1 under sanitizers,
#            TSAN=1 under ThreadSanitizer in build-tsan/)
BUILD ?= build
ifeq ($(SAN),1)
BUILD := build-san
CMAKE_FLAGS += -DGS_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
endif
ifeq ($(TSAN),1)
BUILD := build-tsan
CMAKE_FLAGS += -DGS_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all bootstrap configure build run test contact-sheet bench clean

all: build

bootstrap:
	@./scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/glamstudio

test: build
	cd $(BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
	  ctest --output-on-failure -j $(JOBS)

contact-sheet: build
	@cmake --build $(BUILD) --target contact_sheet
	@echo "$(BUILD)/contact_sheet.png"

bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target gs_bench
	@for b in $(BUILD)/bench/gs_bench_*; do echo "== $$b"; SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $$b; done
	@echo "== bench/measure (memory, install size, idle cost)"
	@./bench/measure $(BUILD)

clean:
	rm -rf build build-san build-tsan
