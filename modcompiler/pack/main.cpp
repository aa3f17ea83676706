// cv-mod-pack: turns a linked mod object and its description into the mod's code
// files, "mod_syms.bin" and "mod_binary.bin".
//
//   cv-mod-pack MOD.elf DESCRIPTION.json OUTPUT_FOLDER
//   cv-mod-pack --defsyms DESCRIPTION.json [FILE]   the linker options for the link step
//                                                    (to FILE, a response file for ld's @FILE)

#include "common/log.h"
#include "modcompiler/pack/mod_description.h"
#include "modcompiler/pack/packer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Replaces whatever out held. An empty file counts as success with no bytes; if the file cannot be
// opened, out is left unchanged.
bool read_file(const std::filesystem::path& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Truncates an existing file. The explicit flush pushes buffered bytes out before the state is
// tested; otherwise an error raised only when the stream closes would go unreported.
bool write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

// Logs the cause of a read or parse failure itself, so callers only need to return an exit code.
bool load_description(const char* path, N64Vuderu::pack::ModDescription& description) {
    std::vector<uint8_t> bytes;
    if (!read_file(path, bytes)) {
        cvlog::log(cvlog::Mods, "cv-mod-pack: cannot read %s", path);
        return false;
    }
    std::string error;
    if (!N64Vuderu::pack::parse_mod_description(std::string(bytes.begin(), bytes.end()), description, error)) {
        cvlog::log(cvlog::Mods, "cv-mod-pack: %s: %s", path, error.c_str());
        return false;
    }
    return true;
}

// Returns 2 so that main can pass it on as an exit code distinct from 1, which marks a failed
// read, parse, pack or write.
int usage() {
    std::fputs("usage: cv-mod-pack MOD.elf DESCRIPTION.json OUTPUT_FOLDER\n"
               "       cv-mod-pack --defsyms DESCRIPTION.json [FILE]\n",
               stdout);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    N64Vuderu::pack::ModDescription description;
    // This test has to precede the packing mode, because "--defsyms DESCRIPTION.json FILE" also
    // gives an argc of 4 and would otherwise be taken for an ELF path, a description and a folder.
    if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--defsyms") {
        if (!load_description(argv[2], description)) return 1;
        const std::string defsyms = N64Vuderu::pack::linker_defsyms(description);
        if (argc == 3) {
            std::fputs(defsyms.c_str(), stdout);
            return 0;
        }
        if (!write_file(argv[3], std::vector<uint8_t>(defsyms.begin(), defsyms.end()))) {
            cvlog::log(cvlog::Mods, "cv-mod-pack: cannot write %s", argv[3]);
            return 1;
        }
        return 0;
    }
    if (argc != 4) return usage();
    if (!load_description(argv[2], description)) return 1;
    std::vector<uint8_t> elf;
    if (!read_file(argv[1], elf)) {
        cvlog::log(cvlog::Mods, "cv-mod-pack: cannot read %s", argv[1]);
        return 1;
    }
    N64Vuderu::pack::PackedMod packed;
    std::string error;
    // Packing completes in memory before the output folder is touched, so a rejected mod leaves
    // existing output as it was.
    if (!N64Vuderu::pack::pack_mod(elf, description, packed, error)) {
        cvlog::log(cvlog::Mods, "cv-mod-pack: %s: %s", argv[1], error.c_str());
        return 1;
    }
    const std::filesystem::path folder = argv[3];
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, and a folder that
    // already exists is not an error.
    std::filesystem::create_directories(folder, ec);
    // Evaluation stops at the first failure: without a folder neither file is attempted, and the
    // symbols are written only after the image succeeded.
    if (ec || !write_file(folder / "mod_binary.bin", packed.image) || !write_file(folder / "mod_syms.bin", packed.symbols)) {
        cvlog::log(cvlog::Mods, "cv-mod-pack: cannot write the mod's files to %s", folder.c_str());
        return 1;
    }
    return 0;
}
