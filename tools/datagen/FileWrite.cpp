// Writing generated files only when their bytes change, so that a regeneration
// leaves untouched files (and everything that depends on their times) alone.
#include <fstream>
#include <iterator>

#include "tools/datagen/Generator.h"

namespace datagen {

namespace {
// A file that is missing or cannot be opened counts as different, so Write goes on to create it.
bool SameBytes(const std::string& path, const char* data, size_t size) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    // Comparing lengths first spares the read: 10 bytes on disk against 12 new ones ends here.
    if (static_cast<size_t>(in.tellg()) != size) return false;
    in.seekg(0);
    std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // std::equal takes old.size() bytes from data, so the sizes must match before it runs.
    return old.size() == size && std::equal(old.begin(), old.end(), data);
}

bool Write(const std::string& path, const char* data, size_t size, std::string& error) {
    if (SameBytes(path, data, size)) return true;
    // The target keeps its old bytes until the rename, so a failed write cannot leave it half
    // written.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(data, std::streamsize(size));
        // Closing flushes the buffer, so the test below also catches late write errors, besides a
        // failed open.
        out.close();
        if (!out) {
            error = "cannot write " + temp;
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path;
        return false;
    }
    return true;
}
}  // namespace

// True means written or already identical; error is set only on false.
bool WriteFileIfChanged(const std::string& path, const std::string& data, std::string& error) {
    return Write(path, data.data(), data.size(), error);
}

bool WriteFileIfChanged(const std::string& path, const std::vector<uint8_t>& data, std::string& error) {
    return Write(path, reinterpret_cast<const char*>(data.data()), data.size(), error);
}

}  // namespace datagen
