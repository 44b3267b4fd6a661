#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a
# plain build, once under AddressSanitizer and UndefinedBehaviorSanitizer.
#
# Kept fast enough for a two-core machine: the test programs and the tool
# compile as unity batches, the game library reads the standard headers from a
# precompiled header, both trees keep only line tables for debugging, the
# sanitizer tree compiles the game at -O1 (the test programs and the tool,
# which only drive it, unoptimised) and copies the plain tree's Data/ instead of
# generating its own, and the slowest tests start first (scripts/test-costs.txt,
# the plain tree's measured test times) so that the rest run beside them.
# The sources are first checked against .clang-format (scripts/format.sh) and
# for includes that reach a floor above their own.
# Each phase prints how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
start=$SECONDS
last=$SECONDS
phase() {
  echo "== test.sh: $1 took $((SECONDS - last)) s ($((SECONDS - start)) s in all)"
  last=$SECONDS
}

# Runs a tree's tests, the slowest first: a tree that has not run its tests yet
# starts from the committed test times.
run_tests() {
  local costs="$1/Testing/Temporary/CTestCostData.txt"
  if [ ! -s "$costs" ]; then
    mkdir -p "$(dirname "$costs")"
    cp scripts/test-costs.txt "$costs"
  fi
  (cd "$1" && ctest --output-on-failure -j"$jobs")
}

scripts/deps.sh
phase "installing"

scripts/format.sh --check
# The floors look only down: platform/ includes nothing of the folders above
# it, and engine/ nothing above the engine (what it asks of the game goes
# through the seams it declares, engine/GameLinks.h among them).
if grep -rnE '#include\s+"(engine|app|game|level|creatures|items|interface|tools)/' platform ||
  grep -rnE '#include\s+"(app|game|level|creatures|items|interface|tools)/' engine; then
  echo "test.sh: the includes above reach a floor above their own" >&2
  exit 1
fi
phase "checking the layout"

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DTARVOXEN_UNITY=ON -DTARVOXEN_PCH=ON -DTARVOXEN_TEST_SHARDS=4
phase "configuring the plain tree"
cmake --build build-test -j"$jobs"
phase "building the plain tree"
run_tests build-test
phase "the plain tree's tests"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVOXEN_SANITIZE=ON -DTARVOXEN_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
  -DTARVOXEN_UNITY=ON -DTARVOXEN_PCH=ON -DTARVOXEN_TEST_SHARDS=4 -DTARVOXEN_DRIVER_OPT=-O0 \
  -DTARVOXEN_DATA_FROM="$PWD/build-test/Data"
phase "configuring the sanitizer tree"
cmake --build build-asan -j"$jobs"
phase "building the sanitizer tree"
run_tests build-asan
phase "the sanitizer tree's tests"
