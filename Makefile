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

.PHONY: deps configure build play test golden bench fuzz format clean art layouts screenshots web web-serve

deps:
	@scripts/install-deps.sh

configure: deps
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/game/berrytrek

# The plain pass also builds the browser build (when emcc is there) for the browser test. A
# browser build that cannot be made (its library sources come from Debian's servers) is said
# loudly and leaves the browser test to skip with its reason; the rest of the suite still runs.
# Under CI (CI set) it fails the run instead, so a change that breaks the browser build cannot land.
test: build
ifeq ($(SANITIZE),0)
	@if command -v emcc >/dev/null 2>&1; then \
	  $(MAKE) --no-print-directory web || { rm -f $(WEB_BUILD)/site/berrytrek.js; \
	    echo "test: THE BROWSER BUILD FAILED (see above); web_browser will skip"; \
	    if [ -n "$$CI" ]; then echo "test: under CI a failed browser build fails the run"; exit 1; fi; }; \
	  else echo "test: no emcc; the browser build is not made and its test skips"; fi
endif
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The bot's golden plays (every level, seeds 1 to 200) played again on the board's rules and
# through the game; each field that differs from the file is printed, and any makes it fail
# (docs/bot.md, "Golden plays").
golden: build
	$(BUILD)/tools/bot/berrytrek-bot --check-golden tests/golden/bot_plays.jsonl.gz --jobs $(JOBS)
	$(BUILD)/tools/bot/berrytrek-bot --through-game --check-golden tests/golden/bot_plays.jsonl.gz --jobs $(JOBS)

bench: deps
	@test -f build/build.ninja || cmake --preset default
	cmake --build build -j $(JOBS)
	scripts/run-benchmarks.sh build

fuzz: deps
	scripts/run-fuzzers.sh

# The browser build (build-web/): the libraries from Debian's sources with emcc, then the game.
# The packing tool runs natively, so the native tree's packed assets go into the page.
WEB_BUILD := build-web
WEB_PORT ?= 8080
WEB_HOST ?= 127.0.0.1
web: deps
	@test -f build/build.ninja || cmake --preset default
	cmake --build build --target packed_assets -j $(JOBS)
	JOBS=$(JOBS) web/build-deps.sh $(WEB_BUILD)/deps
	@test -f $(WEB_BUILD)/build.ninja || NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=Release -DBERRYTREK_WEB_DEPS=$(CURDIR)/$(WEB_BUILD)/deps \
	  -DBERRYTREK_WEB_ASSETS=$(CURDIR)/build/assets_packed
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

# Only the page's own files (build-web/site/), precompressed; WEB_HOST=0.0.0.0 for a phone
# on the same network.
web-serve: web
	/usr/bin/python3 web/serve.py $(WEB_BUILD)/site --host $(WEB_HOST) --port $(WEB_PORT)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Regenerates every picture and particle file under assets/, and the page's icons.
art:
	/usr/bin/python3 tools/art/generate.py
	/usr/bin/python3 tools/art/web_icons.py

# Regenerates every layout file (.csb) under assets/.
layouts:
	/usr/bin/python3 tools/layouts/generate.py

# Takes the real screens from the running game under Xvfb into docs/screenshots/.
screenshots: build
	scripts/take-screenshots.sh $(BUILD)

clean:
	rm -rf build build-sanitize build-fuzz build-web
