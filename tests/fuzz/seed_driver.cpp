// The test build's driver of a fuzz target: runs LLVMFuzzerTestOneInput once over
// every file of the folders (or the files) named on the command line, each in a
// heap block of exactly its size, in name order. A folder that does not exist
// is skipped (no input was kept there yet); no input at all is a failure.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

bool run_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A block of exactly the input's size, so that a sanitizer sees a read past it.
    std::unique_ptr<uint8_t[]> block(new uint8_t[bytes.size() + (bytes.empty() ? 1 : 0)]);
    std::copy(bytes.begin(), bytes.end(), block.get());
    std::fprintf(stderr, "input %s (%zu bytes)\n", path.c_str(), bytes.size());
    LLVMFuzzerTestOneInput(block.get(), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    size_t ran = 0;
    for (int i = 1; i < argc; ++i) {
        const fs::path place = argv[i];
        std::error_code ec;
        if (fs::is_directory(place, ec)) {
            std::vector<fs::path> files;
            for (const fs::directory_entry& entry : fs::directory_iterator(place, ec)) {
                if (entry.is_regular_file(ec)) files.push_back(entry.path());
            }
            std::sort(files.begin(), files.end());
            for (const fs::path& file : files) ran += run_file(file) ? 1 : 0;
        } else if (fs::is_regular_file(place, ec)) {
            ran += run_file(place) ? 1 : 0;
        }
    }
    std::fprintf(stderr, "%zu inputs ran\n", ran);
    return ran > 0 ? 0 : 1;
}
