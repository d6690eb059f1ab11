# Front door: `make test` and `make run` on a fresh Debian machine.
SHELL := /bin/bash
.DEFAULT_GOAL := test
NINJA_JOBS ?= $(shell nproc)

.PHONY: deps format-check layers-check translations-check lint test test-linux test-windows test-windows-window test-fuzz test-package build-release package package-windows run probe fuzz screenshots screenshots-windows bench

deps:
	@tools/install-deps.sh

test: deps
	tools/check-format.sh
	tools/check-layers.sh
	tools/check-translations.py
	cmake --preset test
	cmake --build --preset test -j $(NINJA_JOBS)
	ctest --preset test -j $(NINJA_JOBS)
	tools/lint.py build/test
	$(MAKE) --no-print-directory test-windows
	$(MAKE) --no-print-directory test-windows-window
	$(MAKE) --no-print-directory test-fuzz
	$(MAKE) --no-print-directory build-release
	$(MAKE) --no-print-directory test-package

format-check:
	@tools/check-format.sh

layers-check:
	@tools/check-layers.sh

translations-check:
	@tools/check-translations.py

# clang-tidy over every folder with the program's own code, with the compile commands of the test build;
# `make test` runs it too. Files unchanged since their last check (the file, the headers it includes, its
# flags, .clang-tidy) answer from ~/.cache/kalvorne-config/lint at once.
lint: deps
	cmake --preset test
	cmake --build --preset test -j $(NINJA_JOBS)
	tools/lint.py build/test

# The optimised build of `make run`, the package, the probe, the screenshots and the benchmarks, written
# once; RELEASE_TARGETS narrows it (the probe builds only itself). `make test` builds it too: it warns where
# the test build does not (and warnings are errors), so this keeps `make run` working on a fresh clone.
RELEASE_TARGETS ?=
build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(NINJA_JOBS) $(if $(RELEASE_TARGETS),--target $(RELEASE_TARGETS))

# The .deb of the release build, installed, started from its desktop entry and purged again (as root;
# it skips otherwise). CPack reuses build/release and rebuilds only what is out of date.
test-package:
	deb=$$(tools/package.sh build/release) && tests/package/package_test.sh "$$deb" tools/x11-close-window.py

test-windows:
	cmake --preset windows
	cmake --build --preset windows -j $(NINJA_JOBS)
	tools/run-windows-tests.sh build/windows

# The window for Windows (preset mingw-window): Qt and ICU for MinGW from Debian's sources, built once into
# ~/.cache/kalvorne-config (the first time 30-40 minutes on two quiet cores; `make test` runs it alone, after
# the stages before it have finished), then the window, kalvorne-cli and the window's tests under Wine with
# Xvfb, and the zip started in a fresh Wine prefix. Skips with the reason when Qt for MinGW cannot be had
# (no source package reachable), without failing the other stages.
test-windows-window: deps
	NINJA_JOBS=$(NINJA_JOBS) tools/mingw-window.sh test

# The Windows zip (kalvorne-config.exe, kalvorne-cli.exe and the DLLs they need) and the per-user installer
# of the same files, with its winget manifests; the last line is the installer's path.
package-windows: deps
	@NINJA_JOBS=$(NINJA_JOBS) tools/mingw-window.sh package

screenshots-windows: deps
	NINJA_JOBS=$(NINJA_JOBS) tools/mingw-window.sh screenshots

test-fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(NINJA_JOBS)
	tools/run-fuzz.sh build/fuzz 30

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(NINJA_JOBS)
	tools/run-fuzz.sh build/fuzz 600

# The installable .deb of the release program; the last line printed is its path.
package: build-release
	@tools/package.sh build/release

# Prints nothing but the probe's path.
probe: deps
	@$(MAKE) --no-print-directory build-release RELEASE_TARGETS=kc_probe >/dev/null
	@realpath build/release/tools/probe/kc_probe

run: build-release
	tools/run-app.sh build/release/app/kalvorne-config

screenshots: build-release
	tools/screenshots.sh build/release

bench: build-release
	tools/bench.sh build/release
