/*
 * Constructing an Area fills a machine's memory with everything a collision benchmark needs, so
 * the caller only has to run routines on `m`. The constructor maps the routines, plants the sine
 * table and the filter, then writes a mesh, a part and a position record for each object and
 * chains the objects under one parent. Meshes are built from 20-byte records: `floor` lays them
 * out, and `box` packs its bounds through `tri`.
 */
#pragma once
// An area of 64 collision objects for the benchmarks: an 8 x 8 grid, 200 units
// apart, every other one turned about y, each a bumpy floor of 256 triangles
// behind a box index of 16 strips of 16 triangles, or as one plain list; the
// main segment's routines mapped and the boot segment's sine table planted.
#include <bit>
#include <cmath>

#include "bench/game/game_bench_support.h"
#include "game/collision/collision_mesh.h"
#include "game/main_section.h"
#include "game/records/game_state.h"
#include "game/vram/collision.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace gamebench {

constexpr uint32_t kParent = 0x80500000, kObjects = 0x80500100, kParts = 0x80510000, kMeshes = 0x80520000;
// The indexed floor is the larger: 17 + 16 * 17 = 289 records of 20 bytes, 5780 in all, which fits
// in 0x2000 (8192). More cells would need a wider stride.
constexpr uint32_t kMeshStride = 0x2000;

struct Area {
    gamebench::GameMachine m;
    uint8_t* r() { return m.rdram.data(); }

    void tri(uint32_t at, uint8_t type, const int16_t (&v)[9]) {
        vuderu::store_u8(r(), at, type);
        for (uint32_t i = 0; i < 9; ++i) vuderu::store_u16(r(), at + 2 + 2 * i, static_cast<uint16_t>(v[i]));
    }
    // Shares the triangle layout: `k` lands in the second halfword, at +4, and the two corners
    // follow from +8.
    void box(uint32_t at, uint8_t kind, int16_t k, const int16_t (&lo)[3], const int16_t (&hi)[3]) {
        const int16_t v[9] = {0, k, 0, lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]};
        tri(at, kind, v);
    }
    // Depends only on the grid corner, so neighbouring cells meet without cracks. For non-negative
    // i and j it stays within -2 to 2, the y bounds given to every box.
    static int16_t height(int i, int j) { return static_cast<int16_t>((i * 7 + j * 3) % 5 - 2); }

    // A floor of 16 x 8 cells, two triangles each, facing up; strip i holds the
    // 16 triangles of column i.
    void floor(uint32_t at, bool indexed) {
        uint32_t rec = at;
        const uint32_t runs = at + 17 * 20;  // 16 boxes and their end record
        if (indexed) {
            for (int i = 0; i < 16; ++i) {
                const int16_t x0 = static_cast<int16_t>(-96 + 12 * i);
                // The link counts records from the start of the mesh: 17 for the index, then 17
                // per strip. Strip 2 gets 51, byte offset 1020.
                box(rec, i == 0 ? 0xFE : 0x00, static_cast<int16_t>(17 + 17 * i), {x0, -2, -96},
                    {static_cast<int16_t>(x0 + 12), 2, 96});
                rec += 20;
            }
            vuderu::store_u8(r(), rec, 0xFF);
            rec = runs;
        }
        for (int i = 0; i < 16; ++i) {
            for (int j = 0; j < 8; ++j) {
                const int16_t x0 = static_cast<int16_t>(-96 + 12 * i), x1 = static_cast<int16_t>(x0 + 12);
                const int16_t z0 = static_cast<int16_t>(-96 + 24 * j), z1 = static_cast<int16_t>(z0 + 24);
                // The corner order makes the normal point to +y; swapping two corners would turn
                // the floor over.
                tri(rec, 0x01, {x0, height(i, j), z0, x0, height(i, j + 1), z1, x1, height(i + 1, j), z0});
                tri(rec + 20, 0x02, {x1, height(i + 1, j), z0, x0, height(i, j + 1), z1, x1, height(i + 1, j + 1), z1});
                rec += 40;
            }
            if (indexed) {
                vuderu::store_u8(r(), rec, 0xFF);
                // The end mark takes a whole record, which keeps the strips 17 records apart as
                // the box links expect.
                rec += 20;
            }
        }
        if (!indexed) vuderu::store_u8(r(), rec, 0xFF);
    }

    explicit Area(bool indexed) {
        for (const auto& row : game::main_section_routines())
            vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kMainVram + row.offset), row.func);
        for (uint32_t i = 0; i <= 2048; ++i)
            vuderu::store_f32(r(), 0x80044930 + 4 * i, static_cast<float>(std::sin(i * 2.0 * M_PI / 8192.0)));
        vuderu::store_u32(r(), game::gs::at(game::gs::parent_class27), kParent);
        vuderu::store_u32(r(), game::collision::kTypeFilter, game::vram::collision_filter_accept_all);
        // `link` is the address where the next object's pointer goes: first the parent's +0x08,
        // then the first word of the object just added.
        uint32_t link = kParent + 0x08;
        for (uint32_t n = 0; n < 64; ++n) {
            const uint32_t o = kObjects + 0x100 * n, part = kParts + 0x80 * n, rec = part + 0x40;
            const uint32_t mesh = kMeshes + kMeshStride * n;
            floor(mesh, indexed);
            vuderu::store_u32(r(), o + 0x24, part);
            vuderu::store_u32(r(), o + 0x2C, 0x800);
            vuderu::store_u32(r(), o + 0x74, mesh);
            vuderu::store_u32(r(), part + 0x30, rec);
            vuderu::store_f32(r(), rec + 0x04, -700.0f + 200.0f * static_cast<float>(n % 8));
            vuderu::store_f32(r(), rec + 0x08, 0.0f);
            vuderu::store_f32(r(), rec + 0x0C, -700.0f + 200.0f * static_cast<float>(n / 8));
            // With 8192 units to a turn, n % 4 == 1 gives 0x800, a quarter turn, and 3 gives
            // 0x1800, three quarters. The square floors therefore keep their footprint.
            vuderu::store_u16(r(), rec + 0x12, static_cast<uint16_t>(n % 2 == 1 ? 0x800 * (n % 4) : 0));
            vuderu::store_u32(r(), link, o);
            link = o;
        }
    }
    static constexpr auto* bits = &game::f32_bits;
};

}  // namespace gamebench
