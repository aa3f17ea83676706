#pragma once
// Hand-built mod symbol files for the reader's tests: a record per field, laid
// out in the file's order, with every count taken from the records unless a test
// overrides it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cvtest {

struct SymSection {
    uint32_t flags = 0, file_offset = 0, vram = 0x80000000, size = 0, bss_size = 0;
    std::vector<std::array<uint32_t, 2>> functions;  // offset, size
    std::vector<std::array<uint32_t, 4>> relocs;     // offset, type, target, code
};

struct SymFile {
    std::string magic = "N64RSYMS";
    uint32_t version = 1;
    std::string strings;
    std::vector<SymSection> sections;
    std::vector<std::array<uint32_t, 3>> dependencies;       // reserved, start, size
    std::vector<std::array<uint32_t, 3>> imports;            // start, size, dependency
    std::vector<std::array<uint32_t, 3>> dependency_events;  // start, size, dependency
    std::vector<std::array<uint32_t, 4>> replacements;
    std::vector<std::array<uint32_t, 3>> exports;            // function, start, size
    std::vector<std::array<uint32_t, 2>> callbacks;          // dependency event, function
    std::vector<std::array<uint32_t, 2>> events;             // start, size
    std::vector<std::array<uint32_t, 4>> hooks;
    std::array<std::optional<uint32_t>, 10> count_override;  // in the counts block's order
    std::string trailing;

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out(magic.begin(), magic.end());
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        u32(version);
        const uint32_t counts[10] = {
            uint32_t(sections.size()), uint32_t(dependencies.size()), uint32_t(imports.size()),
            uint32_t(dependency_events.size()), uint32_t(replacements.size()), uint32_t(exports.size()),
            uint32_t(callbacks.size()), uint32_t(events.size()), uint32_t(hooks.size()),
            uint32_t((strings.size() + 3) / 4 * 4)};
        for (int i = 0; i < 10; ++i) u32(count_override[i].value_or(counts[i]));
        std::string padded = strings;
        padded.resize((strings.size() + 3) / 4 * 4, '\0');
        out.insert(out.end(), padded.begin(), padded.end());
        for (const SymSection& s : sections) {
            for (uint32_t v : {s.flags, s.file_offset, s.vram, s.size, s.bss_size, uint32_t(s.functions.size()),
                               uint32_t(s.relocs.size())})
                u32(v);
            for (const auto& f : s.functions) for (uint32_t v : f) u32(v);
            for (const auto& r : s.relocs) for (uint32_t v : r) u32(v);
        }
        auto group = [&](const auto& records) {
            for (const auto& record : records) for (uint32_t v : record) u32(v);
        };
        group(dependencies);
        group(imports);
        group(dependency_events);
        group(replacements);
        group(exports);
        group(callbacks);
        group(events);
        group(hooks);
        out.insert(out.end(), trailing.begin(), trailing.end());
        return out;
    }
};

}  // namespace cvtest
