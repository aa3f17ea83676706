// Writes the seed corpus of every fuzz target: cv_fuzz_seeds <folder> makes
// <folder>/<target>/<seed> for each (made here, from the tests' own writers: no
// outside sample files). Run by the test command before the targets' seed runs,
// and by tools/fuzz.sh as the fuzzer's starting corpus.
#include <cstdint>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <system_error>
#include <string>
#include <utility>
#include <vector>

#include "input/controls_file.h"
#include "port/controller_pak.h"
#include "runtime/safe_file.h"
#include "tests/fuzz/fuzz_sources.h"
#include "tests/modcompiler/mips_encode.h"
#include "tests/renderer/presets/fuzz/inspector_layout_run.h"
#include "tests/modcompiler/symbol_file_builder.h"
#include "tests/input/fresh_input_system.h"
#include "tests/renderer/textures/pack_builder.h"
#include "tests/renderer/textures/png_bytes.h"
#include "tests/support/bps_writer.h"
#include "tests/support/mod_package.h"
#include "tests/support/zip_writer.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using cvtest::ZipEntry;
using Method = ZipEntry::Method;

// Set once by main from the command line, before the first seed is written. Besides the target
// folders it briefly holds the scratch files of the controls and inspector seeds, which are
// deleted again after they are read back.
fs::path g_root;

// Creates the target's folder on demand, so a seed function needs no set-up. An existing file of
// the same name is truncated and written anew: a repeated run refreshes the corpus, and two seeds
// of one target must not share a name.
void seed(const std::string& target, const std::string& name, const std::string& bytes) {
    const fs::path folder = g_root / target;
    fs::create_directories(folder);
    // Binary mode keeps NULs and line ends as they are. The temporary stream closes at the end of
    // the statement, so the file is complete when the function returns.
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

void seed(const std::string& target, const std::string& name, const Bytes& bytes) {
    seed(target, name, std::string(bytes.begin(), bytes.end()));
}

// Appends the word with its lowest byte first whatever the host's order: 0x12345678 becomes 78 56
// 34 12. The length prefixes and the DDS, SPIR-V and symbol-file words rely on this; big-endian
// data has its own helpers.
void put32(std::string& out, uint32_t v) {
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>(v >> (8 * b)));
}

// Repeatable filler that compresses well, since the mask keeps each byte within 0 to 63 and the
// sequence repeats after 2048 bytes. With seed_value 2, byte 33 is (231 ^ 1 ^ 2) & 0x3F = 0x24.
// Just the low six bits of seed_value matter, so 2 and 66 give the same data.
std::string pattern(size_t size, uint32_t seed_value) {
    std::string out(size, '\0');
    for (size_t i = 0; i < size; ++i) out[i] = static_cast<char>(((i * 7) ^ (i >> 5) ^ seed_value) & 0x3F);
    return out;
}

// Shared by the package, manifest, mod folder and install seeds. Its id must stay "seed_mod" and
// its options "scale", "mode" and "title", because the mod folder seed names its folder, its
// mod_config file and its enabled list after them. There is one option each of type Number, Enum
// and String.
const std::string kManifest =
    R"({"game_id": "cv", "id": "seed_mod", "display_name": "Seed", "version": "1.0.0", "authors": ["someone"],)"
    R"( "minimum_vuderu_version": "0.1.0", "dependencies": ["other:1.0.0"],)"
    R"( "config_schema": {"options": [{"id": "scale", "name": "Scale", "type": "Number", "default": 2},)"
    R"( {"id": "mode", "name": "Mode", "type": "Enum", "options": ["Low", "High"], "default": "Low"},)"
    R"( {"id": "title", "name": "Title", "type": "String", "default": "x"}]}})";

void mod_zip_seeds() {
    // Covers the three storage methods in one archive, along with an empty entry and one of 70000
    // bytes, which is more than a 16-bit size can hold. The thumbnail is no more than the eight
    // signature bytes of a PNG.
    const std::vector<ZipEntry> entries = {
        {"mod.json", kManifest, Method::Deflated},
        {"thumb.png", "\x89PNG\r\n\x1a\n", Method::Stored},
        {"data.bin", pattern(70000, 2), Method::Deflated},
        {"data.zst", pattern(20000, 3), Method::Zstd},
        {"mod_syms.bin", "", Method::Stored},
    };
    seed("mod_zip", "package", cvtest::make_zip(entries));
    // The same entries again with the zip64 option, so the two archives differ in their records
    // and not in their content.
    seed("mod_zip", "package64", cvtest::make_zip(entries, {.zip64 = true}));
    // Three entries whose records disagree with their data: two bytes of JSON declared as 256 MiB,
    // a checksum that is a fixed constant, and 300 bytes declared as 100. A reader that sizes its
    // buffer from the declared figure meets both a far too large and a too small one.
    ZipEntry huge{"mod.json", "{}", Method::Deflated};
    huge.declared_size = 256ull << 20;
    ZipEntry bad_crc{"data.bin", pattern(300, 4), Method::Deflated};
    bad_crc.crc = 0x12345678u;
    ZipEntry short_zstd{"data.zst", pattern(300, 5), Method::Zstd};
    short_zstd.declared_size = 100;
    seed("mod_zip", "declared-sizes", cvtest::make_zip({huge, bad_crc, short_zstd}));
    // A zip without entries is just its end record: the four signature bytes and 18 zero bytes
    // make the fixed 22. The explicit length 4 states how much of the literal counts.
    seed("mod_zip", "empty-archive", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    seed("mod_zip", "empty", std::string());
}

void manifest_seeds() {
    seed("mod_manifest", "full", kManifest);
    // Holds the same fields as the full manifest except the dependencies and the configuration
    // schema, so the optional parts are seen missing.
    seed("mod_manifest", "least",
         R"({"game_id": "cv", "id": "m", "display_name": "M", "version": "1.0.0", "authors": ["a"],)"
         R"( "minimum_vuderu_version": "0.1.0"})");
    // Parses as JSON but has a number and an array where the full manifest has strings, and a
    // version that is not made of numbers.
    seed("mod_manifest", "wrong-types", R"({"game_id": 5, "id": [], "version": "x.y"})");
    seed("mod_manifest", "not-json", "{\"id\": ");
}

void bps_seeds() {
    using cvtest::BpsAction;
    using cvtest::BpsKind;
    // The patch must be made from the same source bytes the target patches, which is why they come
    // from the shared header and not from a local pattern.
    const Bytes source = cvfuzz::bps_source();
    // The first 1024 bytes equal the source at the same offsets. The SourceRead action needs that,
    // since it has no offset of its own and reads the source at the current output position.
    Bytes target(source.begin(), source.begin() + 1024);
    // Used twice, in the expected target and as the payload of the TargetRead action; the two have
    // to stay equal.
    const Bytes inserted = {1, 2, 3, 4, 5, 6, 7, 8};
    target.insert(target.end(), inserted.begin(), inserted.end());
    target.insert(target.end(), source.begin() + 2048, source.begin() + 2048 + 512);
    target.insert(target.end(), target.begin() + 1024, target.begin() + 1024 + 8);
    cvtest::BpsPatchSpec spec{source.size(), target.size(), Bytes{'m', 'e', 't', 'a'},
                              {BpsAction{BpsKind::SourceRead, 1024}, BpsAction{BpsKind::TargetRead, 8, 0, inserted},
                               BpsAction{BpsKind::SourceCopy, 512, 2048 - 1032},
                               BpsAction{BpsKind::TargetCopy, 8, 1024}},
                              target};
    seed("bps_patch", "patch", cvtest::encode_bps_patch(spec, source));
    // Just the stored target checksum changes here; the actions and the source stay the same as in
    // the seed before.
    spec.target_crc = 0;
    seed("bps_patch", "wrong-target-crc", cvtest::encode_bps_patch(spec, source));
}

void mod_symbols_seeds() {
    // Four bytes of the symbol file's length, the file, then the image.
    const auto file = [](uint32_t string_size, const std::string& strings) {
        // The part before the strings is 52 bytes: the 8-byte magic, the word 1, the string size
        // and nine zero words. With "abcdefgh" the body is 60 bytes and the whole input 4 + 60 +
        // 64 = 128.
        std::string body = "N64RSYMS";
        put32(body, 1);
        // The size is passed apart from the strings, so a caller could make them disagree. Both
        // calls below keep them equal: 0 with an empty text, 8 with eight letters.
        put32(body, string_size);
        // Counting from 1 to 9 writes nine zero words, so the file declares none of the things
        // these words count.
        for (int count = 1; count < 10; ++count) put32(body, 0);
        body += strings;
        std::string input;
        put32(input, static_cast<uint32_t>(body.size()));
        return input + body + std::string(64, '\0');
    };
    seed("mod_symbols", "empty", file(0, ""));
    seed("mod_symbols", "strings", file(8, "abcdefgh"));
}

// As mod_symbols: four bytes of the symbol file's length, the file, then the binary.
std::string code_input(const Bytes& symbols, const Bytes& binary) {
    std::string input;
    // The prefix marks where the symbols end and the binary begins, as the two follow each other
    // without a separator. It is little-endian, unlike the code words in the binary.
    put32(input, static_cast<uint32_t>(symbols.size()));
    input.append(symbols.begin(), symbols.end());
    input.append(binary.begin(), binary.end());
    return input;
}

// Writes each word highest byte first, as MIPS code is stored in a ROM, then pads with zeros up to
// `size`. Through the max it never cuts: nine words with size 0x30 grow from 36 to 48 bytes, while
// a size smaller than the words has no effect.
Bytes big_endian(const std::vector<uint32_t>& words, size_t size) {
    Bytes out;
    for (uint32_t w : words)
        for (int b = 3; b >= 0; --b) out.push_back(static_cast<uint8_t>(w >> (8 * b)));
    out.resize(std::max(out.size(), size));
    return out;
}

// The names a kept program is called by: its "// cv-call: NAME" lines, else cv_check.
std::vector<std::string> program_entries(const std::string& source) {
    std::vector<std::string> names;
    // Each search starts one character after the last match, so the loop moves on through the text
    // and ends at npos.
    for (size_t at = source.find("// cv-call: "); at != std::string::npos; at = source.find("// cv-call: ", at + 1)) {
        // The marker "// cv-call: " is 12 characters long, so `start` is the first letter of the
        // name.
        const size_t start = at + 12;
        // The name runs to the next space or line end. If the text ends first, find_first_of gives
        // npos and the oversized count is clipped by substr to the rest of the text.
        const std::string name = source.substr(start, source.find_first_of(" \n", start) - start);
        // A name marked twice is kept once, at its first place, so the export list built from
        // these names has no duplicates.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    if (names.empty()) names.push_back("cv_check");
    return names;
}

void mod_code_seeds() {
    namespace m = cvtest::mips;
    using cvtest::SymFile;
    using cvtest::SymSection;
    // A counting loop, and a word that a 32-bit relocation moves with the section.
    {
        // The numbers have to agree with each other: "count_down" has the 10 letters that the
        // export gives as its name length, and the function's size 0x1C is seven instructions of
        // four bytes.
        SymFile file;
        file.strings = "count_down";
        SymSection section;
        section.size = 0x40;
        section.functions = {{0, 0x1C}};
        section.relocs = {{0x30, 2, 0x30, 0x80000000u}};
        file.sections = {section};
        file.exports = {{0, 0, 10}};
        // The branch is the fourth instruction and its offset counts from the one after it, so -3
        // leads back to the addu. With a0 = 3 the loop adds 3, 2 and 1 and leaves 6 in v0.
        const std::vector<uint32_t> code = {m::addiu(m::v0, m::zero, 0), m::addu(m::v0, m::v0, m::a0),
                                            m::addiu(m::a0, m::a0, -1),   m::bne(m::a0, m::zero, -3),
                                            m::nop(),                     m::jr(m::ra),
                                            m::nop()};
        // Seven instructions fill 28 bytes. Padding to the section size of 0x40 creates the word
        // at 0x30 that the relocation refers to, so the byte writes below stay in range.
        Bytes binary = big_endian(code, 0x40);
        binary[0x33] = 0x30;  // the word at 0x30 holds the section's own address 0x80000030
        binary[0x30] = 0x80;
        seed("mod_code", "loop-and-word", code_input(file.bytes(), binary));
    }
    // One function calling the other through a 26-bit relocation, and a table
    // word of the second section pointing into the first.
    {
        SymFile file;
        // The two filler letters put "callee" at offset 8, which the second export names. Its name
        // therefore does not follow directly on the first one's.
        file.strings = "callerxxcallee";
        SymSection text;
        text.size = 0x20;
        // The first function covers the six instructions up to 0x18 and the second the two after
        // it, which together fill the section's 0x20 bytes.
        text.functions = {{0, 0x18}, {0x18, 0x8}};
        // Offset 0x4 is the jal, the second instruction. Its target 0x80000018 is the section's
        // address plus 0x18, the start of the second function, so code, function list and
        // relocation must change together.
        text.relocs = {{0x4, 4, 0x18, 0x80000000u}};
        SymSection data;
        // The data starts right behind the 0x20 bytes of text in the binary, although its address
        // is 0x80000100. Its first word is the ninth of `code`, and 0x20 + 0x10 gives the 0x30 the
        // binary is padded to. The 0x20 bytes of bss take no room there.
        data.file_offset = 0x20;
        data.vram = 0x80000100;
        data.size = 0x10;
        data.bss_size = 0x20;
        data.relocs = {{0x0, 2, 0x18, 0x80000000u}};
        file.sections = {text, data};
        file.exports = {{0, 0, 6}, {1, 8, 6}};
        const std::vector<uint32_t> code = {m::addiu(m::sp, m::sp, -24), m::jal(0x80000018), m::sw(m::ra, 16, m::sp),
                                            m::lw(m::ra, 16, m::sp),     m::jr(m::ra),        m::addiu(m::sp, m::sp, 24),
                                            m::jr(m::ra),                m::addiu(m::v0, m::a0, 1),
                                            0x80000018u};
        seed("mod_code", "call-and-table", code_input(file.bytes(), big_endian(code, 0x30)));
    }
    // A symbol file with its default contents and no binary at all, so nothing follows the symbols
    // in the input.
    seed("mod_code", "empty", code_input(SymFile{}.bytes(), {}));

    // The tests' own packs: the sample mod and the kept programs, built by the
    // MIPS cross toolchain when it is installed.
    if (!cvtest::have_mips_toolchain()) return;
    const fs::path source_dir = fs::path(CV_SOURCE_DIR) / "tests" / "modcompiler";
    // The process id keeps the build folders of two runs at the same time apart, so neither
    // removes what the other is still compiling.
    const fs::path build = fs::temp_directory_path() / ("cv_fuzz_seeds_" + std::to_string(::getpid()));
    std::vector<std::pair<std::string, std::string>> programs;  // name, source
    std::error_code ec;
    // With the error code, a programs folder that cannot be opened gives an empty range instead of
    // an exception, and the sample mod is still tried.
    for (const fs::directory_entry& entry : fs::directory_iterator(source_dir / "programs", ec))
        if (entry.path().extension() == ".c") {
            std::ifstream in(entry.path());
            programs.emplace_back(entry.path().stem().string(), std::string(std::istreambuf_iterator<char>(in), {}));
        }
    {
        std::ifstream in(source_dir / "sample_mod.c");
        programs.emplace_back("sample_mod", std::string(std::istreambuf_iterator<char>(in), {}));
    }
    for (const auto& [name, source] : programs) {
        // The sample mod has an import as well as an export, so it needs a description of its own.
        // The kept programs just export the names found in their source.
        const std::string description = name == "sample_mod"
                                            ? R"({"exports": ["sample_sum"], "imports": {"*": ["sample_import"]}})"
                                            : cvtest::exports_description(program_entries(source));
        cvtest::ModCode code;
        std::string error;
        if (cvtest::build_mod_code(source, description, build / name, code, error)) {
            seed("mod_code", name, code_input(code.symbols, code.binary));
        } else {
            // A program that does not build costs its own seed and nothing more: the loop goes on
            // and the exit code stays 0, so this message is the sole sign of it.
            std::fprintf(stderr, "mod_code seed %s not built: %s\n", name.c_str(), error.c_str());
        }
    }
    // Runs after all programs are built, as each has its subfolder in here. The error code keeps a
    // failed clean-up from ending the run before the later seed functions.
    fs::remove_all(build, ec);
}

void settings_seeds() {
    seed("settings_file", "good",
         R"({"gamma": 2.5, "scale": 80, "title": "saved", "vsync": false, "wm_option": "Fullscreen"})");
    // Each known key has a value of another type than in the good file, such as the text "80" for
    // the number 80, and "x" is a key that file does not have.
    seed("settings_file", "wrong-types", R"({"wm_option": 1, "scale": "80", "title": 7, "vsync": "false", "x": 1})");
    seed("settings_file", "cut", R"({"gamma": 2.5, "sca)");
}

// A byte choosing the file (even: "general.json", odd: "sound.json"), then its text.
void general_sound_seeds() {
    seed("general_sound", "general",
         std::string(1, '\0') + R"({"rumble_strength": 50, "gyro_sensitivity": 30, "mouse_sensitivity": 20,)"
                                 R"( "joystick_deadzone": 5, "background_input_mode": "On", "debug_mode": "Off"})");
    // The choosing byte is built as a string of its own. Written as a NUL at the start of a
    // literal, as the even choice would need, it would end the text before the JSON.
    seed("general_sound", "sound", std::string(1, '\1') + R"({"main_volume": 80})");
    seed("general_sound", "wrong-types", std::string(1, '\0') + R"({"rumble_strength": "x", "debug_mode": 3})");
    seed("general_sound", "cut", std::string(1, '\1') + R"({"main_vol)");
}

void dds_seeds() {
    // A 4 x 4 RGBA8 image with the legacy header, and an 8 x 8 BC1 one with DX10's.
    std::string legacy = "DDS ";
    // Header size, flags, height, width, row pitch (4 pixels of 4 bytes are 16), depth and mip
    // count. The 44 zero bytes after them are the reserved words.
    for (uint32_t v : {124u, 0x100Fu, 4u, 4u, 16u, 0u, 1u}) put32(legacy, v);
    legacy += std::string(44, '\0');
    // The 32-byte pixel format: its size, the flags for RGB with alpha, no four-character code, 32
    // bits and the four channel masks, red in the lowest byte. The last word, 0x1000, already
    // belongs to the capabilities. With the 16 zeros that follow, magic and header come to 128
    // bytes.
    for (uint32_t v : {32u, 0x41u, 0u, 32u, 0xFFu, 0xFF00u, 0xFF0000u, 0xFF000000u, 0x1000u}) put32(legacy, v);
    legacy += std::string(16, '\0');
    // 4 x 4 pixels of 4 bytes are exactly 64 bytes, so the image is neither short nor followed by
    // spare data.
    seed("dds", "rgba8", legacy + pattern(64, 6));
    std::string dx10 = "DDS ";
    for (uint32_t v : {124u, 0x1007u, 8u, 8u, 0u, 0u, 1u}) put32(dx10, v);
    dx10 += std::string(44, '\0');
    put32(dx10, 32);
    // This flag says that the four-character code counts, so the bit count and the masks after
    // "DX10" can be left as 20 zero bytes.
    put32(dx10, 0x4);
    dx10 += "DX10";
    dx10 += std::string(20, '\0');
    put32(dx10, 0x1000);
    dx10 += std::string(16, '\0');
    // The extra header DX10 announces: format 71 (BC1), a 2D texture, no flags, an array of one,
    // and no alpha mode.
    for (uint32_t v : {71u, 3u, 0u, 1u, 0u}) put32(dx10, v);
    // BC1 stores each 4 x 4 block in 8 bytes, so 8 x 8 pixels are four blocks or 32 bytes.
    seed("dds", "bc1-dx10", dx10 + pattern(32, 7));
}

void display_list_seeds() {
    // 64 bytes of segment bases and mode, then the list.
    const auto command = [](uint32_t high, uint32_t low) {
        std::string out;
        for (uint32_t w : {high, low}) {
            for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(w >> shift));
        }
        return out;
    };
    const std::string prefix(64, '\0');
    seed("display_list", "end", prefix + command(0xDF000000u, 0));
    // Sync, fill colour, fill rectangle, end. The corners have two fraction bits, so 100 << 14 is
    // x = 100 in the field at bit 12 and 100 << 2 is y = 100. The rectangle runs from (10, 10) to
    // (100, 100), as the words F6190190 00028028.
    seed("display_list", "fill",
         prefix + command(0xE7000000u, 0) + command(0xF7000000u, 0x00010001u) +
             command(0xF6000000u | (100u << 14) | (100u << 2), (10u << 14) | (10u << 2)) + command(0xDF000000u, 0));
    // Under extended addressing (mode bit 4), a call and a branch to addresses
    // three bytes into a command: both land on the whole command.
    std::string extended = prefix;
    extended[0] = 0x10;
    seed("display_list", "extended-unaligned",
         extended + command(0xDE000000u, 0x80001013u) + command(0xE7000000u, 0) + command(0xDF000000u, 0) +
             command(0xDE010000u, 0x80011003u));
    std::string rdp = prefix;
    // A raw RDP list has no display-list end command, so this one closes with the full sync 0xE9
    // instead of 0xDF.
    rdp[0] = 1;  // a raw RDP list
    seed("display_list", "rdp", rdp + command(0xE7000000u, 0) + command(0xE9000000u, 0));
}

// A small module with one specialisation constant (SpecId 0), whole and cut
// short inside its last instruction.
void spirv_parser_seeds() {
    std::string module;
    // An instruction's first word holds its length in words above its opcode, so (4 << 16) | 50 is
    // a four-word OpSpecConstant. The bound 4 must stay above the highest id used, which is 3, and
    // the decoration has to come before the type and the constant.
    for (uint32_t word : {0x07230203u, 0x00010000u, 0u, 4u, 0u,  // header, bound 4
                          (2u << 16) | 17u, 1u,                  // OpCapability Shader
                          (3u << 16) | 14u, 0u, 1u,              // OpMemoryModel Logical GLSL450
                          (4u << 16) | 71u, 3u, 1u, 0u,          // OpDecorate %3 SpecId 0
                          (4u << 16) | 21u, 2u, 32u, 0u,         // OpTypeInt %2 32 0
                          (4u << 16) | 50u, 2u, 3u, 7u})         // OpSpecConstant %2 %3 7
        put32(module, word);
    seed("spirv_parser", "spec-constant", module);
    // The module is 22 words or 88 bytes. Without the last 6 it has 82, which leaves 10 of the
    // last instruction's 16 bytes and no whole number of words.
    seed("spirv_parser", "cut-short", module.substr(0, module.size() - 6));
}

void controller_pak_seeds() {
    // Four bytes of the file's length, the file, then 64-byte SI frames.
    const auto frame = [](std::initializer_list<uint8_t> head, uint32_t address, uint8_t fill) {
        std::string out;
        for (uint8_t b : head) out.push_back(static_cast<char>(b));
        // The address 0xFFFFFFFF stands for "no address or data", as the status command needs. Pak
        // addresses have 16 bits, so it cannot collide with a real one.
        if (address != 0xFFFFFFFFu) {
            out.push_back(static_cast<char>(address >> 8));
            out.push_back(static_cast<char>(address));
            out += std::string(32, static_cast<char>(fill));
            out.push_back('\0');
        }
        out.push_back(static_cast<char>(0xFE));
        out.resize(64, static_cast<char>(0xFF));
        return out;
    };
    // After a padding byte come the send count 3 (command and two address bytes), the receive
    // count 0x21 (32 data bytes and a checksum) and the read command 2.
    const std::initializer_list<uint8_t> read = {0xFF, 0x03, 0x21, 0x02};
    // A write sends 0x23 = 35 bytes, namely the command, two address bytes and 32 of data, and
    // receives one, the checksum of the data.
    const std::initializer_list<uint8_t> write = {0xFF, 0x23, 0x01, 0x03};
    const auto input = [](const std::string& file, const std::string& frames) {
        std::string out;
        // The stated length separates the pak file from the frames, which lets the seeds below
        // pass files shorter and longer than a formatted one.
        put32(out, static_cast<uint32_t>(file.size()));
        return out + file + frames;
    };
    const auto formatted_array = cv::pak_formatted_image();
    const std::string formatted(formatted_array.begin(), formatted_array.end());
    const std::string status = frame({0x01, 0x03, 0x00, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFFu, 0);
    // The write at 0x0060 is read back by the next frame. 0x7FE0 is the last 32-byte block of a 32
    // KiB pak, since 0x7FE0 + 0x20 = 0x8000.
    seed("controller_pak", "formatted",
         input(formatted, status + frame(read, 0x0000, 0) + frame(read, 0x0100, 0) + frame(write, 0x0060, 0x5A) +
                              frame(read, 0x0060, 0) + frame(write, 0x7FE0, 0x11)));
    // These addresses lie above the pak's 32 KiB: a value written to and read from 0x8000, then 1
    // and 0 written to 0xC000. In the last frame the leading 0x00 skips the first channel, so its
    // read goes to the second.
    seed("controller_pak", "probe-rumble",
         input(formatted, frame(write, 0x8000, 0x80) + frame(read, 0x8000, 0) + frame(write, 0xC000, 0x01) +
                              frame(write, 0xC000, 0x00) + frame({0x00, 0xFF, 0x03, 0x21, 0x02}, 0x0020, 0)));
    seed("controller_pak", "short-file", input(formatted.substr(0, 1000), frame(read, 0x0020, 0)));
    seed("controller_pak", "empty-file", input("", status + frame(write, 0x0200, 0x33)));
    seed("controller_pak", "long-file", input(formatted + pattern(4000, 8), frame(read, 0x0300, 0)));
}

void png_seeds() {
    std::vector<uint8_t> rgba(8 * 8 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 13);
    const Bytes small = texturetest::encodePNG(rgba, 8, 8);
    seed("png", "rgba-8x8", small);
    seed("png", "rgba-1x1", texturetest::encodePNG({1, 2, 3, 4}, 1, 1));
    seed("png", "cut", Bytes(small.begin(), small.begin() + static_cast<long>(small.size() / 2)));
    // The header declares 5000 a side: refused before it is decoded.
    Bytes wide = small;
    // Width and height sit at offsets 16 and 20, after the 8-byte signature and the header chunk's
    // length and type. They are big-endian, so 00 00 13 88 is 5000.
    for (size_t at : {size_t{16}, size_t{20}}) {
        wide[at] = 0;
        wide[at + 1] = 0;
        wide[at + 2] = 0x13;
        wide[at + 3] = 0x88;
    }
    seed("png", "declared-5000", wide);
}

void audio_list_seeds() {
    // Command lists as the game writes them: two big-endian words a command.
    const auto list = [](std::initializer_list<std::pair<uint32_t, uint32_t>> commands) {
        std::string out;
        for (const auto& [w0, w1] : commands) {
            for (uint32_t w : {w0, w1}) {
                for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(w >> shift));
            }
        }
        return out;
    };
    // Packs the two buffer offsets and the length: setbuff(0x5C0, 0x6C0, 0x40) gives the words
    // 080005C0 and 06C00040. Each value has to fit 16 bits, or it would run into its neighbour.
    const auto setbuff = [](uint32_t in, uint32_t out, uint32_t count) {
        return std::pair<uint32_t, uint32_t>{0x08000000u | in, out << 16 | count};
    };
    // Segment 1 at RDRAM 0x200000; the buffer commands over it.
    seed("audio_list", "buffers",
         list({{0x07000000u, 0x01200000u}, setbuff(0x5C0, 0x5C0, 0x40), {0x04000000u, 0x01000100u},
               {0x02000700u, 0x40u}, {0x0A0005C0u, 0x07000040u}, setbuff(0x5C0, 0x6C0, 0x40),
               {0x06000000u, 0x01000200u}, {0x0C004000u, 0x05C006C0u}, setbuff(0, 0x800, 0x20),
               {0x0D000000u, 0x05C006C0u}, {0x00000000u, 0u}}));
    // The signal commands: ADPCM book, decode, resample, envelope mix, pole filter, with states.
    seed("audio_list", "signal",
         list({{0x07000000u, 0x01200000u}, {0x0B000020u, 0x01000400u}, {0x0F000000u, 0x01000500u},
               setbuff(0x5C0, 0x6C0, 0x40), {0x04000000u, 0x01000100u}, {0x01010000u, 0x01000600u},
               setbuff(0x6C0, 0x7C0, 0x40), {0x05010C00u, 0x01000700u}, {0x09047FFFu, 0x7FFF0100u},
               {0x09027000u, 0x0u}, {0x09007000u, 0x0u}, setbuff(0x7C0, 0x9C0, 0xAC0), {0x03010000u, 0x01000800u},
               setbuff(0x7C0, 0x8C0, 0x40), {0x0E014000u, 0x01000900u}, {0x05000C00u, 0x01000700u},
               {0x03000000u, 0x01000800u}, {0x01000000u, 0x01000600u}}));
    // A list whose move writes zeroes over the jump table (buffer operands count from
    // DMEM 0x5C0, so 0xA50 is DMEM 0x010): the next command jumps nowhere known.
    seed("audio_list", "jump-table-overwritten",
         list({{0x02000040u, 0x20u}, {0x0A000040u, 0x0A500020u}, {0x04000000u, 0u}}));
    // A length that is not a whole number of commands.
    std::string cut = list({{0x02000600u, 0x20u}, {0x07000000u, 0x02300000u}});
    // Two commands are 16 bytes; 13 leave the first whole and five bytes of the second.
    cut.resize(13);
    seed("audio_list", "cut", cut);
}

void document_seeds() {
    // A style sheet, a NUL, then the markup.
    const auto document = [](const std::string& sheet, const std::string& markup) {
        // The NUL is what divides the two parts, so neither may contain one. It is added as a
        // string of its own because a literal passed to std::string ends at its first NUL.
        return sheet + std::string(1, '\0') + markup;
    };
    // The selectors match the menu markup below, such as #title, div.row, button and scroll, so
    // the rules apply to real elements. Renaming one side leaves the other without effect.
    const std::string sheet =
        "body { display: block; width: 100%; height: 100%; font-family: DejaVu Sans; font-size: 14dp; }\n"
        "div.row { display: flex; flex-direction: row; padding: 4px 8px; margin: 2px; border: 1px #ff8800; }\n"
        "#title, .row > span:hover { color: rgba(255, 200, 0, 128); font-weight: bold; }\n"
        "button:focus-visible { background-color: #202020cc; border-radius: 4px; }\n"
        "@media (max-width: 600px) { p { font-size: 10px; } }\n"
        "scroll { overflow-y: auto; max-height: 40px; }\n"
        "/* a comment */ img { width: 16px; height: 16px; }\n";
    seed("document", "menu",
         document(sheet,
                  "<div id=\"title\">Settings &amp; more</div>\n"
                  "<div class=\"row\"><span>Scale</span><input type=\"range\" min=\"0\" max=\"10\" value=\"3\"/></div>\n"
                  "<div class=\"row\"><button>OK</button><button disabled>Cancel</button></div>\n"
                  "<scroll><p>one</p><p>two&nbsp;three</p><p>&lt;four&gt;</p><br/><p>five</p></scroll>\n"
                  "<select><option value=\"a\" selected>A</option><option value=\"b\">B</option></select>\n"
                  "<textarea rows=\"2\">text</textarea><img src=\"missing.png\"/>"));
    // Passed without the helper, so the input has no NUL and no sheet at all.
    seed("document", "markup-only", "<div style=\"display: block; width: 50%;\">plain <b>bold</b> text</div><p>x</p>");
    // Everything is left open: the rule lacks its brace, the span and the paragraph are not
    // closed, and the last tag stops before its ">". It also has an unquoted attribute and an
    // unknown entity.
    seed("document", "unclosed", document("div { color: red; ", "<div><p>open <span class=\"a\" id=x>&bogus;</div"));
    seed("document", "sheet-only", document("p { margin: -1e9px; width: 1e30%; } :not(p) + p ~ div {}", ""));
}

void mod_folder_seeds() {
    // Records of a configuration folder: name length, name, four bytes of length, data.
    const auto file = [](const std::string& name, const std::string& bytes) {
        // The name's length is one byte, so a path may have at most 255 characters; a longer one
        // would shift the records after it.
        std::string out(1, static_cast<char>(name.size()));
        out += name;
        put32(out, static_cast<uint32_t>(bytes.size()));
        return out + bytes;
    };
    // Its id and version are the ones the shared manifest names as its dependency, "other:1.0.0",
    // so the folder seed holds both ends of that link.
    const std::string least =
        R"({"game_id": "cv", "id": "other", "display_name": "Other", "version": "1.0.0", "authors": ["a"],)"
        R"( "minimum_vuderu_version": "0.1.0", "enabled_by_default": false})";
    seed("mod_folder", "folder",
         file("mods/seed_mod/mod.json", kManifest) + file("mods/seed_mod/thumb.png", "\x89PNG\r\n\x1a\n") +
             file("mods/seed_mod/data/notes.txt", "hello") + file("mods/other/mod.json", least) +
             file("mod_config/seed_mod.json", R"({"scale": 3, "mode": "High", "title": "y"})") +
             file("mods.json", R"({"cv": {"enabled_mods": ["seed_mod"], "mod_order": ["other", "seed_mod"]}})"));
    // The same manifest appears once as a folder and once as a package, so a scan meets the id
    // "seed_mod" twice, next to a plain text file that is neither.
    seed("mod_folder", "folder-and-package",
         file("mods/seed_mod/mod.json", kManifest) +
             file("mods/seed_mod.nrm", cvtest::make_zip({{"mod.json", kManifest, Method::Deflated}})) +
             file("mods/notes.txt", "not a mod"));
    seed("mod_folder", "broken",
         file("mods/empty/readme", "no manifest") + file("mods/bad/mod.json", "{\"id\": ") +
             file("mods/dir/mod.json/inner", "a folder where the manifest is") + file("mods.json", "[1, 2"));
}


// A folder's files as the folder targets read them: name length, name, four
// bytes of length, data.
std::string folder_file(const std::string& name, const std::string& bytes) {
    // For "b.dds" this writes the byte 05, the five letters, then the data's length as four
    // little-endian bytes. The one-byte count limits a name to 255 characters.
    std::string out(1, static_cast<char>(name.size()));
    out += name;
    put32(out, static_cast<uint32_t>(bytes.size()));
    return out + bytes;
}

std::string as_string(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A byte choosing the archive (even) or the folder (odd), then the pack.
void texture_pack_seeds() {
    using texturetest::PackEntry;
    // The last entry spells its path with a backslash, while the packs below store the file as
    // "tex/c.png", so the lookup has to bridge the two separators. The third entry has a hash but
    // no path.
    const std::string database = texturetest::packDatabase(
        {{0x1111, "tex/a.png", "preload"}, {0x2222, "b.dds", "stream"}, {0x3333, "", ""}, {0x4444, "tex\\c.png", ""}});
    const std::string lowMips = texturetest::lowMipCache({{"tex/a.png", 4, 4, 3}, {"b.dds", 8, 8, 1}});
    const std::string png = as_string(texturetest::solidPNG(8, 8, 0xFF0000FF));
    const std::string dds = as_string(texturetest::solidDDS(8, 8, 0x00FF00FF));
    seed("texture_pack", "archive",
         std::string(1, '\0') + cvtest::make_zip({{"ve64.json", database, Method::Deflated},
                                                  {"ve64-low-mip-cache.bin", lowMips, Method::Stored},
                                                  {"tex/a.png", png, Method::Stored},
                                                  {"b.dds", dds, Method::Zstd},
                                                  {"tex/c.png", png, Method::Deflated}}));
    // The pack lies one folder down in the archive, under "pack/", and uses zip64 records as well.
    seed("texture_pack", "archive-in-a-folder",
         std::string(1, '\0') + cvtest::make_zip({{"pack/ve64.json", database, Method::Deflated},
                                                  {"pack/tex/a.png", png, Method::Stored}},
                                                 {.zip64 = true}));
    seed("texture_pack", "folder",
         std::string(1, '\1') + folder_file("ve64.json", database) + folder_file("ve64-low-mip-cache.bin", lowMips) +
             folder_file("tex/a.png", png) + folder_file("b.dds", dds) + folder_file("tex/c.png", png));
    // Sizes only declared: a low-mip cache of 1 GiB, an image of 512 MiB.
    ZipEntry lowMip{"ve64-low-mip-cache.bin", std::string(2048, '\0'), Method::Deflated};
    // 2048 bytes of content claim to be 1,073,741,824. The seed file itself stays small, as the
    // size exists just in the archive's records.
    lowMip.declared_size = 1ull << 30;
    ZipEntry image{"tex/a.png", std::string(64, 'x'), Method::Zstd};
    image.declared_size = 512ull << 20;
    seed("texture_pack", "declared-sizes",
         std::string(1, '\0') + cvtest::make_zip({{"ve64.json", database, Method::Deflated}, lowMip, image}));
    seed("texture_pack", "bad-database", std::string(1, '\1') + folder_file("ve64.json", "{\"version\": [1, "));
}

// 64 bytes of segment bases and mode, then the list (host-order words, as RDRAM holds them).
void hud_walk_seeds() {
    const auto list = [](std::initializer_list<std::pair<uint32_t, uint32_t>> commands) {
        std::string out;
        for (const auto& [w0, w1] : commands) {
            // Both words go out low byte first, so a command is 8 bytes and the offsets used below
            // are multiples of that.
            put32(out, w0);
            put32(out, w1);
        }
        return out;
    };
    std::string prefix(64, '\0');
    prefix[0] = 1;  // the snap on
    // The address the lists use for their own first command; the jumps below are counted from it.
    const uint32_t base = 0x80100000u;
    // An overscan scissor, a fill, a texture rectangle with its halves, a sub-list
    // of a matrix, vertices and a triangle, and the end.
    seed("hud_walk", "frame",
         prefix + list({{0xED040020u, 0x004C03A0u},
                        {0xF7000000u, 0x12345678u},
                        {0xF6000000u | (40u << 14) | (40u << 2), (10u << 14) | (10u << 2)},
                        {0xFD100000u, base + 0x800},
                        {0xE4000000u | (80u << 14) | (60u << 2), (50u << 14) | (30u << 2)},
                        {0xE1000000u, 0},
                        {0xF1000000u, 0x04000400u},
                        {0xDE000000u, base + 0x100},
                        {0xDF000000u, 0}}) +
             std::string(0x100 - 9 * 8, '\0') +
             list({{0xDA380007u, base + 0x400},
                   {0x01003006u, base + 0x600},
                   {0x05000204u, 0},
                   {0xDE010000u, base + 0x200}}) +
             std::string(0x100 - 4 * 8, '\0') + list({{0xDF000000u, 0}}));
    std::string self = list({});
    // Each of the eight calls leads back to the first, so the nesting has no end of its own. A
    // depth limit alone is not enough: at a depth of 10 it would still allow 8^10, about a
    // billion, visits.
    for (int i = 0; i < 8; ++i) self += list({{0xDE000000u, base}});
    seed("hud_walk", "calls-itself", prefix + self + list({{0xDF000000u, 0}}));
    // A branch does not nest, so this one command jumps to itself forever at the same depth, which
    // a limit on depth does not catch.
    seed("hud_walk", "branch-loop", prefix + list({{0xDE010000u, base}}));
}

void hud_json_seeds() {
    // "x" is listed in two classes, "stretch" also holds a number, and "notes" is a text beside
    // the arrays.
    seed("hud_json", "classes",
         R"({"center": [], "left": ["tex:0x802866f8#a3036828", "x"], "right": ["fill:0x00000000@197,143,277,223"],)"
         R"( "spill": [], "stretch": ["x", 7], "notes": "kept"})");
    seed("hud_json", "wrong-types", R"({"left": "tex:0x1", "right": {"a": 1}, "center": [null, true, "k"]})");
    seed("hud_json", "array", R"(["left", "right"])");
    seed("hud_json", "cut", R"({"left": ["a", )");
}

// What the program itself writes, and a few changes of it.
void controls_json_seeds() {
    const fs::path file = g_root / "controls.json";
    {
        cvtest::FreshInputSystem input;
        vuderuinput::load_controls(file);
        vuderuinput::save_controls(file);
    }
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of a string.
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // Both the file and its ".bak" sibling go, so the corpus folder keeps nothing but target
    // folders. The error code makes a missing one harmless.
    std::error_code ec;
    fs::remove(file, ec);
    fs::remove(vuderu::path_with_suffix(file, ".bak"), ec);
    seed("controls_json", "written", written);
    std::string typed = written;
    for (size_t at = typed.find("\"input_id\": "); at != std::string::npos; at = typed.find("\"input_id\": ", at + 1))
        typed.replace(at, 12, "\"input_id\": \"");
    seed("controls_json", "wrong-types", typed);
    seed("controls_json", "cut", written.substr(0, written.size() / 2));
}

// A byte choosing the dropped file's name (0 ".nrm", 1 ".rtz", 2 ".zip"; 0x80
// puts the batch in place), then the file.
void mod_install_seeds() {
    const std::string package = cvtest::make_zip({{"mod.json", kManifest, Method::Deflated}});
    const std::string pack = cvtest::make_zip({{"ve64.json", "{}", Method::Deflated}});
    // The high bit is combined with the name's number, so 0x80 is a ".nrm" put in place, 0x81 a
    // ".rtz" and 0x82 a ".zip".
    seed("mod_install", "package", std::string(1, '\x80') + package);
    seed("mod_install", "texture-pack", std::string(1, '\x81') + pack);
    // One archive with each kind of content: a package in a subfolder, a texture pack, a library,
    // a plain text, and a package whose path leads out of the folder through "..".
    seed("mod_install", "archive",
         std::string(1, '\x82') + cvtest::make_zip({{"a/seed_mod.nrm", package, Method::Stored},
                                                    {"b.rtz", pack, Method::Deflated},
                                                    {"lib.dll", "MZ", Method::Stored},
                                                    {"../escape.nrm", package, Method::Stored},
                                                    {"notes.txt", "hello", Method::Deflated}}));
    seed("mod_install", "not-a-zip", std::string(1, '\0') + "This is a text file, not a package.\n");
}

// The game's dump in each byte order (the import stores it), headers that stop or
// lead wrongly, and dumps of another game and of another version.
void dump_seeds() {
    const Bytes dump = cvfuzz::dump_game_dump();
    // Reverses each group of bytes. The dump's first four, 80 37 12 40, become 40 12 37 80 with
    // groups of 4 and 37 80 40 12 with groups of 2. Its 4160 bytes divide evenly by both, so no
    // tail is left unturned.
    const auto reordered = [&](size_t group) {
        Bytes out = dump;
        for (size_t i = 0; i + group <= out.size(); i += group) std::reverse(out.begin() + i, out.begin() + i + group);
        return out;
    };
    seed("dump", "z64", dump);
    seed("dump", "n64", reordered(4));
    seed("dump", "v64", reordered(2));
    seed("dump", "header-only", Bytes(dump.begin(), dump.begin() + 64));
    // One byte less than the 64-byte header, next to the seed that has exactly the header and
    // nothing after it.
    seed("dump", "short-header", Bytes(dump.begin(), dump.begin() + 63));
    Bytes other_version = dump;
    // Flips the last byte of the contents and leaves the header alone, so name, cartridge code and
    // stated checksums still match the game.
    other_version.back() ^= 0xFF;
    seed("dump", "other-version", other_version);
    Bytes other_game = dump;
    // The name becomes "XVFUZZ", the cartridge code "ZK" and the region a zero byte, while the
    // leading word still shows a valid byte order.
    other_game[0x20] = 'X';
    other_game[0x3C] = 'Z';
    other_game[0x3E] = 0;
    seed("dump", "other-game", other_game);
    Bytes odd = dump;
    // 4157 bytes divide by neither 2 nor 4, so the last group of a reordering would be incomplete.
    odd.resize(odd.size() - 3);
    seed("dump", "odd-size", odd);
    Bytes lead = dump;
    // The first byte is none of 80, 37 or 40, with which the three known byte orders begin.
    lead[0] = 0x00;
    seed("dump", "unknown-order", lead);
}

// What the inspector writes over a layout it was given, and texts by hand.
void inspector_layout_seeds() {
    // Mixes entries of windows, a table with its columns, and a section of an unknown kind, so
    // that the rewritten text below starts from more than one sort of section.
    const std::string hand =
        "[Window][Game editor]\nPos=60,60\nSize=300,200\nCollapsed=0\n\n"
        "[Window][Corvanthellis HUD]\nPos=400,60\nSize=700,520\nCollapsed=1\n\n"
        "[Table][0xDEADBEEF,3]\nRefScale=13\nColumn 0  Width=80 Sort=0v\nColumn 1  Width=40 Visible=0\n"
        "Column 2  Weight=2.0000 Order=0\n\n[Unknown][Section]\nKey=Value\n";
    const fs::path file = g_root / "ve64-imgui.ini";
    std::ofstream(file, std::ios::binary) << hand;
    // Works on the file in place, so it must be written before this call and read after it.
    cvfuzz::run_inspector_layout(file);
    std::ifstream in(file, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::error_code ec;
    // Removed once its text is in memory; the seeds are written from the two strings.
    fs::remove(file, ec);
    seed("inspector_layout", "written", written);
    seed("inspector_layout", "by-hand", hand);
    // Cutting at half the length takes no notice of lines, so the text may end inside a key or a
    // number.
    seed("inspector_layout", "cut", written.substr(0, written.size() / 2));
    seed("inspector_layout", "empty", "");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 1;
    }
    // Has to come before the first seed function, since each builds its paths from it. The
    // functions after it do not use each other's output, so their order is free.
    g_root = argv[1];
    mod_zip_seeds();
    manifest_seeds();
    bps_seeds();
    mod_symbols_seeds();
    mod_code_seeds();
    settings_seeds();
    general_sound_seeds();
    dds_seeds();
    display_list_seeds();
    spirv_parser_seeds();
    controller_pak_seeds();
    png_seeds();
    audio_list_seeds();
    document_seeds();
    mod_folder_seeds();
    texture_pack_seeds();
    hud_walk_seeds();
    hud_json_seeds();
    controls_json_seeds();
    mod_install_seeds();
    dump_seeds();
    inspector_layout_seeds();
    return 0;
}
