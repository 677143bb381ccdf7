# The whole set-up for a new user: `make play` to play, `make test` to run every test.
SANITIZE ?= 0
JOBS ?= $(shell nproc)
ifeq ($(SANITIZE),1)
  PRESET := sanitize
  BUILD := build-sanitize
else
  PRESET := default
  BUILD := build
endif

.PHONY: deps configure build play test bench fuzz format clean art layouts screenshots

deps:
	@scripts/install-deps.sh

configure: deps
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/game/berrytrek

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: deps
	@test -f build/build.ninja || cmake --preset default
	cmake --build build -j $(JOBS)
	scripts/run-benchmarks.sh build

fuzz: deps
	scripts/run-fuzzers.sh

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Regenerates every picture and particle file under assets/.
art:
	/usr/bin/python3 tools/art/generate.py

# Regenerates every layout file (.csb) under assets/.
layouts:
	/usr/bin/python3 tools/layouts/generate.py

# Takes the real screens from the running game under Xvfb into docs/screenshots/.
screenshots: build
	scripts/take-screenshots.sh $(BUILD)

clean:
	rm -rf build build-sanitize build-fuzz
