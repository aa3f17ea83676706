/*
 * Builds texture-pack files in memory as bytes. The PNG, DDS and low-mip builders take their
 * texels from one helper, so the same colour value gives the same RGBA bytes in all three formats.
 * The database builder writes the JSON that ties hashes to paths, and the two putFile overloads
 * are the step that reaches the disk.
 */
#include "tests/renderer/textures/pack_builder.h"

#include <nlohmann/json.hpp>

#include "tests/renderer/textures/dds_builder.h"
#include "tests/renderer/textures/png_bytes.h"
#include "tests/support/temp_dir.h"

namespace texturetest {

namespace {
// Least significant byte first whatever the host's order: 0x01020304 is appended as 04 03 02 01.
void put32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; i++) out.push_back(char((value >> (8 * i)) & 0xFF));
}
std::vector<uint8_t> pixels(uint32_t width, uint32_t height, uint32_t rgba) {
    std::vector<uint8_t> out(size_t(width) * height * 4);
    // Red is the top byte of rgba, so 0xFF00FF00 becomes the bytes FF 00 FF 00, which is
    // opaque-less magenta.
    for (size_t i = 0; i < out.size(); i += 4)
        for (int c = 0; c < 4; c++) out[i + c] = uint8_t(rgba >> (24 - 8 * c));
    return out;
}
}  // namespace

std::vector<uint8_t> solidPNG(uint32_t width, uint32_t height, uint32_t rgba) {
    return encodePNG(pixels(width, height, rgba), int(width), int(height));
}

std::vector<uint8_t> solidDDS(uint32_t width, uint32_t height, uint32_t rgba) {
    DDSSpec spec;
    spec.width = width;
    spec.height = height;
    spec.mipCount = 1;
    spec.dx10 = true;
    spec.dxgi = 28;  // R8G8B8A8_UNORM
    spec.dataBytes = width * height * 4;
    std::vector<uint8_t> bytes = makeDDS(spec);
    const std::vector<uint8_t> texels = pixels(width, height, rgba);
    // Texels start at 148: 4 bytes of magic, 124 of header and 20 of DX10 extension. dataBytes
    // above has already made room for them, so the copy overwrites and does not grow the file.
    std::copy(texels.begin(), texels.end(), bytes.begin() + 148);
    return bytes;
}

std::string lowMipCache(const std::vector<LowMipSpec>& records) {
    std::string out;
    for (const LowMipSpec& r : records) {
        out += "LOMC";
        put32(out, r.version);
        put32(out, r.width);
        put32(out, r.height);
        // One switch for format, sizes, pitches and data together, so a record is either wholly
        // computed or wholly as its spec says.
        const bool own = r.rowPitch != 0;
        put32(out, own ? r.dxgiFormat : 28);
        put32(out, r.levels);
        put32(out, uint32_t(r.path.size()));
        // All sizes come first, then all pitches, then the path, then the data. A 4x4 record of
        // three levels has sizes 64, 16, 4 and pitches 16, 8, 4.
        for (uint32_t i = 0; i < r.levels; i++)
            put32(out, own ? r.levelSize : std::max(r.width >> i, 1u) * std::max(r.height >> i, 1u) * 4);
        for (uint32_t i = 0; i < r.levels; i++) put32(out, own ? r.rowPitch : std::max(r.width >> i, 1u) * 4);
        out += r.path;
        for (uint32_t i = 0; i < r.levels; i++) {
            // Each level starts on a multiple of 512 counted from the start of the whole file, not
            // of its record: 60 bytes grow to 512, and 512 stay 512.
            out.resize((out.size() + 511) / 512 * 512, '\0');
            if (own) {
                for (uint32_t k = 0; k < r.levelSize; k++) out.push_back(char(k % 251));
                continue;
            }
            const std::vector<uint8_t> level = pixels(std::max(r.width >> i, 1u), std::max(r.height >> i, 1u), r.rgba);
            out.append(level.begin(), level.end());
        }
    }
    return out;
}

std::string packDatabase(const std::vector<PackEntry>& entries, uint32_t hashVersion,
                         const std::string& defaultOperation) {
    nlohmann::json textures = nlohmann::json::array();
    for (const PackEntry& e : entries) {
        nlohmann::json t = {{"path", e.path}, {"hashes", {{"ve64", VE64::ReplacementDatabase::hashToString(e.hash)}}}};
        if (!e.operation.empty()) t["operation"] = e.operation;
        textures.push_back(t);
    }
    nlohmann::json j = {{"configuration",
                         {{"configurationVersion", 3}, {"hashVersion", hashVersion},
                          {"defaultOperation", defaultOperation}}},
                        {"textures", textures}};
    return j.dump(2);
}

void putFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    cvtest::write_file(path, bytes);
}

void putFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    putFile(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace texturetest
