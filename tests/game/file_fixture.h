#pragma once
// A synthetic dump with a file table: files 1..n laid out one after another from
// ROM 0x10000 (a compressed one on a 16-byte boundary), each with its memory extent, plus the heap and resource table.
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "tests/game/game_fixture.h"

namespace gametest {

struct FileSpec {
    std::vector<uint8_t> rom;  // the bytes in ROM (an LZ range when compressed)
    uint32_t mem_size;
    bool compressed = false;
};

// A dump of files 1..specs.size() from ROM `first` on, its file table planted in
// RDRAM (ROM offsets and memory extents); the other files of the 624 have no ROM
// data and no memory.
inline void make_dump(RdramImage& mem, std::vector<uint8_t>& r, const std::vector<FileSpec>& specs,
                      uint32_t first = 0x10000) {
    r.assign(first, 0x5E);
    uint32_t extent = 0x80600000;
    for (uint32_t n = 1; n <= 624; ++n) {
        const FileSpec* f = n <= specs.size() ? &specs[n - 1] : nullptr;
        if (f && f->compressed)
            while (r.size() % 16 != 0) r.push_back(0x5E);  // compressed ranges start on 16 bytes
        const uint32_t start = static_cast<uint32_t>(r.size());
        mem.u32(0x80038FF0 + 4 * (n - 1), start | (f && f->compressed ? 0x80000000u : 0));
        mem.u32(0x80037C5C + 8 * (n - 1), extent);
        if (f) {
            r.insert(r.end(), f->rom.begin(), f->rom.end());
            extent += f->mem_size;
        }
        mem.u32(0x80037C5C + 8 * (n - 1) + 4, extent);
    }
    mem.u32(0x80038FF0 + 4 * 624, static_cast<uint32_t>(r.size()));
    r.resize(r.size() + 64, 0x5E);  // an even-rounded read of the last file stays in the dump
}

class FileTest : public GameTest {
protected:
    static constexpr uint32_t kFirstRom = 0x10000;

    void SetUp() override {
        mem().u32(0x80047940, 7);
        run(game::vram::heap_init, 0x80200000, 0x100000);
        run(game::vram::resource_table_clear);
        rom();  // the fake rom_read
    }
    // Files 1..specs.size(); the others have no ROM data and no memory.
    void make_files(const std::vector<FileSpec>& specs) { make_dump(mem(), rom(), specs, kFirstRom); }
    static std::vector<uint8_t> pattern(uint32_t n, uint8_t seed) {
        std::vector<uint8_t> b(n);
        for (uint32_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 13);
        return b;
    }
};

}  // namespace gametest
