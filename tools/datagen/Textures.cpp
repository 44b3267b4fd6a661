// The texture module: paints every file of the catalogue (on all cores, each
// file on its own canvas so the bytes do not depend on the thread that drew
// them), encodes it, and writes the pack and its grouped index.
#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include "engine/TextureTable.h"
#include "tools/datagen/Art.h"
#include "tools/datagen/Fonts.h"
#include "tools/datagen/Generator.h"
#include "tools/datagen/ImageEncode.h"
#include "tools/datagen/PackGroups.h"

namespace datagen {

namespace {

bool IsJpeg(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
}

std::vector<uint8_t> Encode(const std::string& name, const Canvas& canvas) {
    return IsJpeg(name) ? EncodeJpg(canvas, 90) : EncodePng(canvas);
}

struct Job {
    TextureFile file;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> outputs;
};

void RunJob(Job& job) {
    Canvas canvas(job.file.width, job.file.height);
    PaintTexture(job.file, canvas);
    job.outputs.push_back({job.file.name, Encode(job.file.name, canvas)});
    if (!job.file.normalMap.empty()) {
        Canvas normals(job.file.width, job.file.height);
        PaintNormalMap(canvas, normals, job.file.name == "alltiles.png" ? 3.0f : 2.0f);
        job.outputs.push_back({job.file.normalMap, Encode(job.file.normalMap, normals)});
    }
}

}  // namespace

std::vector<std::pair<std::string, std::vector<uint8_t>>> PaintAllTextures(int threads) {
    std::vector<Job> jobs;
    for (const TextureFile& f : TextureFiles()) jobs.push_back({f, {}});
    // Largest first, so that the big sheets do not start last.
    std::vector<size_t> order(jobs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return size_t(jobs[a].file.width) * jobs[a].file.height >
               size_t(jobs[b].file.width) * jobs[b].file.height;
    });
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i; (i = next.fetch_add(1)) < order.size();) RunJob(jobs[order[i]]);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (Job& job : jobs)
        for (auto& out : job.outputs) files.push_back(std::move(out));
    return files;
}

bool WriteTextures(const Options& options, std::string& error) {
    const unsigned hardware = std::thread::hardware_concurrency();
    const int threads = int(std::clamp(hardware == 0 ? 4u : hardware, 1u, 16u));
    auto files = PaintAllTextures(threads);
    if (!BuildFontPages(files, error)) return false;

    // The pack: every file once, in catalogue order.
    std::vector<uint8_t> pack;
    std::map<std::string, std::pair<size_t, size_t>> where;
    for (const auto& [name, bytes] : files) {
        where[name] = {pack.size(), bytes.size()};
        pack.insert(pack.end(), bytes.begin(), bytes.end());
    }
    // The index: one block per group; a file used by several groups is listed in
    // each of them with the same bytes.
    std::string index;
    size_t entries = 0;
    for (const PackGroup& group : PackGroups()) {
        std::string block;
        for (const std::string& name : group.files) {
            auto it = where.find(name);
            if (it == where.end()) continue;
            block += name + " " + std::to_string(it->second.first) + " " + std::to_string(it->second.second) +
                     "\n";
            ++entries;
        }
        if (!block.empty()) index += std::string("!group ") + group.name + "\n" + block;
    }
    for (const auto& [name, place] : where) {
        if (!GroupOfFileKnown(name)) {
            error = "texture " + name + " belongs to no group";
            return false;
        }
    }
    if (entries > 256) {
        error = "the pack index has " + std::to_string(entries) + " entries, more than 256";
        return false;
    }
    const std::string dir = options.outDir + "/Textures/";
    if (!WriteFileIfChanged(dir + "alltex.wad", pack, error) ||
        !WriteFileIfChanged(dir + "alltex.wad.wix", index, error))
        return false;
    // The loading ring and the start-up logo are shown while the countdown
    // runs, before the pack is read: they are also written as their own files.
    for (const char* name : {"loadring.png", "quillbarn.png"}) {
        auto it = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == name; });
        if (it == files.end()) {
            error = std::string("the start-up picture ") + name + " was not painted";
            return false;
        }
        if (!WriteFileIfChanged(dir + name, it->second, error)) return false;
    }
    return true;
}

}  // namespace datagen
