# Quick start: `make run` to play, `make test` to run every test. Both install
# the Debian packages that are missing first.
JOBS ?= $(shell nproc)

.PHONY: deps build run test test-debian12 test-debian13 test-debiantesting sanitize soak bench bench-startup package screenshot clean

deps:
	@tools/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

# The game alone: the tests and benchmarks wait for `make test` and `make bench`.
run: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target tavrolin
	./build/default/tavrolin

test: build
	ctest --preset default -j $(JOBS)

# `make test` on a fresh clone of the committed HEAD inside a clean Debian
# 12, 13 or testing root, made for the run and removed after it (needs root
# or sudo).
test-debian12 test-debian13 test-debiantesting:
	tools/in-debian $(subst test-debian,,$@) make test JOBS=$(JOBS)

sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# The randomized tests at length, in the normal and the sanitizer build:
# 10^6 board events, 10^5 window actions, 10 runs of 3000 calls of a
# random assistive client over the AT-SPI bus, and 300 steps of drags mixed
# with window managers and other clients on X11, from fresh seeds;
# TAVROLIN_SEED=n replays a run.
SOAK = TAVROLIN_SEED=$${TAVROLIN_SEED:-random} TAVROLIN_EVENTS=1000000 ctest --preset $(1) -V -R '^RandomPlay\.' && \
	TAVROLIN_SEED=$${TAVROLIN_SEED:-random} TAVROLIN_EVENTS=100000 ctest --preset $(1) -V -R '^RandomPointer\.'
soak: build
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	$(call SOAK,default)
	$(call SOAK,sanitize)
	for run in 1 2 3 4 5 6 7 8 9 10; do \
		TAVROLIN_SEED=$${TAVROLIN_SEED:-random} TAVROLIN_CALLS=3000 ctest --preset default -V -R '^AtSpiFuzz\.' || exit 1; \
	done
	TAVROLIN_SEED=$${TAVROLIN_SEED:-random} TAVROLIN_EVENTS=300 ctest --preset default -V -R '^RandomDesktop\.'

bench: build
	./build/default/bench/tavrolin_bench

# Start to mapped window, the game against a plain Qt window with the same
# text controls, side by side: the medians and their ratio, on X11 and on
# Wayland under sway.
bench-startup: build
	bench/startup-ratio build/default/bench/startup_probe build/default/tavrolin \
		build/default/bench/plain_window
	bench/startup-ratio --sway build/default/bench/startup_probe build/default/tavrolin \
		build/default/bench/plain_window

# The Debian package, build/default/tavrolin_<version>_<arch>.deb, the same
# bytes from the same commit. umask 022, as dpkg-buildpackage sets it: cpack
# writes the .deb's own members with the builder's umask.
package: build
	cd build/default && umask 022 && cpack -G DEB

# The README's picture of the game, taken from the real window.
screenshot: build
	tools/screenshot build/default/tavrolin desktop/screenshot.png

clean:
	rm -rf build
