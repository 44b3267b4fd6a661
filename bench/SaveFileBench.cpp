// The cost of a save point and of reading a save back: the write of the block
// through the temporary file (flushed to the disk, read back and rotated), and
// the read of one file with its size and range checks. The figures depend on
// the disk far more than on the code; they show that a save is a pause the
// player does not notice.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/SaveData.h"
#include "game/SaveFile.h"

namespace {

std::string ScratchSaveFolder() {
    return (std::filesystem::temp_directory_path() / ("tarvoxen-bench-save-" + std::to_string(::getpid())))
        .string();
}

void BM_WriteSaveWithRotation(benchmark::State& state) {
    const std::string folder = ScratchSaveFolder();
    SetSaveFolder(folder);
    SaveData block;
    block.SetDefaults();
    for (auto _ : state) {
        ++block.plays;
        benchmark::DoNotOptimize(WriteSaveBlock(block));
    }
    SetSaveFolder("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteSaveWithRotation)->Unit(benchmark::kMillisecond);

void BM_ReadAndCheckSave(benchmark::State& state) {
    const std::string folder = ScratchSaveFolder();
    SetSaveFolder(folder);
    SaveData block;
    block.SetDefaults();
    WriteSaveBlock(block);
    const std::string path = SavePath(SaveSlot::CURRENT);
    for (auto _ : state) {
        SaveData read;
        benchmark::DoNotOptimize(ReadSaveFile(path, read));
    }
    SetSaveFolder("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadAndCheckSave)->Unit(benchmark::kMicrosecond);

}  // namespace
