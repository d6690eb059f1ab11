# Front door: `make test` and `make run` on a fresh Debian machine.
SHELL := /bin/bash
.DEFAULT_GOAL := test
NINJA_JOBS ?= $(shell nproc)

.PHONY: deps format-check test test-linux test-windows test-fuzz test-package build-release package run probe fuzz screenshots bench

deps:
	@tools/install-deps.sh

test: deps
	tools/check-format.sh
	cmake --preset test
	cmake --build --preset test -j $(NINJA_JOBS)
	ctest --preset test -j $(NINJA_JOBS)
	$(MAKE) --no-print-directory test-windows
	$(MAKE) --no-print-directory test-fuzz
	$(MAKE) --no-print-directory build-release
	$(MAKE) --no-print-directory test-package

format-check:
	@tools/check-format.sh

# The optimised build of `make run` warns where the test build does not (and warnings are errors):
# building it here keeps `make run` working on a fresh clone.
build-release:
	cmake --preset release
	cmake --build --preset release -j $(NINJA_JOBS)

# The .deb of the release build, installed, started from its desktop entry and purged again (as root;
# it skips otherwise). CPack reuses build/release and rebuilds only what is out of date.
test-package:
	deb=$$(tools/package.sh build/release) && tests/package/package_test.sh "$$deb" tools/x11-close-window.py

test-windows:
	cmake --preset windows
	cmake --build --preset windows -j $(NINJA_JOBS)
	tools/run-windows-tests.sh build/windows

test-fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(NINJA_JOBS)
	tools/run-fuzz.sh build/fuzz 30

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(NINJA_JOBS)
	tools/run-fuzz.sh build/fuzz 600

# The installable .deb of the release program; the last line printed is its path.
package: deps
	cmake --preset release
	cmake --build --preset release -j $(NINJA_JOBS)
	@tools/package.sh build/release

probe: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target kc_probe >/dev/null
	@realpath build/release/tools/probe/kc_probe

run: deps
	cmake --preset release
	cmake --build --preset release -j $(NINJA_JOBS)
	tools/run-app.sh build/release/app/kalvorne-config

screenshots: deps
	cmake --preset release
	cmake --build --preset release -j $(NINJA_JOBS)
	tools/screenshots.sh build/release

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(NINJA_JOBS)
	tools/bench.sh build/release
