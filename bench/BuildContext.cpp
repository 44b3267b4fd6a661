// Every figure the benchmarks print holds for one build: the header of each
// run names it, so a figure from a debug or sanitizer build is not taken for
// the game's.
#include <benchmark/benchmark.h>

namespace {

const bool kBuildNamed = [] {
    benchmark::AddCustomContext("build", TARVOXEN_BUILD_TYPE);
    benchmark::AddCustomContext("compiler flags", TARVOXEN_BUILD_FLAGS);
    return true;
}();

}  // namespace
