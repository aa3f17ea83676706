#pragma once
// A compiler context built by hand for translation tests: section 0 at kCodeBase
// (relocatable), functions placed in it from host-order words (their bytes also
// go into the image, where the analysis reads jump tables), and the translation
// of one function to C text with what it printed.

#include "modcompiler/decode/context.h"
#include "modcompiler/translate/translate.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace cvtest {

inline constexpr uint32_t kCodeBase = 0x80001000;

struct Translation {
    bool ok = false;
    std::string text, err, out;
    std::vector<std::vector<uint32_t>> static_funcs;
};

struct CodeFixture {
    N64Vuderu::Context context;

    CodeFixture() {
        N64Vuderu::Section section;
        section.ram_addr = kCodeBase;
        section.relocatable = true;
        context.sections.push_back(section);
        context.section_functions.emplace_back();
    }

    // Words at `vram` of section 0 (host order) as the function `name`.
    size_t add_function(const std::string& name, uint32_t vram, const std::vector<uint32_t>& words,
                        uint16_t section_index = 0) {
        N64Vuderu::Section& section = context.sections[section_index];
        N64Vuderu::Function f;
        f.name = name;
        f.vram = vram;
        f.section_index = section_index;
        f.rom = section.rom_addr + (vram - section.ram_addr);
        for (uint32_t w : words) f.words.push_back(__builtin_bswap32(w));
        place(f.rom, words);
        const uint32_t end = vram + 4 * static_cast<uint32_t>(words.size()) - section.ram_addr;
        if (end > section.size) section.size = end;
        const size_t index = context.functions.size();
        context.functions.push_back(std::move(f));
        context.functions_by_vram[vram].push_back(index);
        if (context.section_functions.size() <= section_index) context.section_functions.resize(section_index + 1);
        context.section_functions[section_index].push_back(index);
        return index;
    }

    // Host-order words into the image at `rom` (big-endian bytes).
    void place(uint32_t rom, const std::vector<uint32_t>& words) {
        if (context.rom.size() < rom + 4 * words.size()) context.rom.resize(rom + 4 * words.size());
        for (size_t i = 0; i < words.size(); ++i)
            for (int b = 0; b < 4; ++b) context.rom[rom + 4 * i + b] = static_cast<uint8_t>(words[i] >> (24 - 8 * b));
    }

    Translation translate(size_t index, bool tag_references = false) {
        Translation t;
        t.static_funcs.resize(context.sections.size());
        std::ostringstream text;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        t.ok = N64Vuderu::vuderuile_function(context, index, text, t.static_funcs, tag_references);
        t.out = testing::internal::GetCapturedStdout();
        t.err = testing::internal::GetCapturedStderr();
        t.text = text.str();
        return t;
    }
};

}  // namespace cvtest
