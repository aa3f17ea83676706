#pragma once
// Panels over the kernel's real parts: an owner object, the panel part template,
// the colour table, the digit strips' and images' kinds, and the angle tables
// the pulses read.
#include <bit>
#include <vector>

#include "game/support/routine.h"
#include "game/vram/shared.h"
#include "tests/game/main_fixture.h"
#include "tests/game/trig_tables.h"

namespace gametest {

// Kind k's picture entry e: 0x0D000000 | (k << 8) | 4e.
inline uint32_t image_entry(uint32_t kind, uint32_t e) { return 0x0D000000 | (kind << 8) | (4 * e); }

// Kind k (record `slot` of 0x80470000's): files A = 0x100 + k, B = 0x200 + k; 40 entries.
inline void plant_image_kind(RdramImage& mem, uint32_t kind, uint32_t slot) {
    const uint32_t record = 0x80470000 + 0x200 * slot;
    mem.u32(0x80171CEC + 4 * kind, record).words(record, {record + 0x10, record + 0x20});
    mem.u16(record + 0x10, static_cast<uint16_t>(0x100 + kind)).u16(record + 0x12, static_cast<uint16_t>(0x200 + kind));
    for (uint32_t e = 0; e < 40; ++e) mem.u32(record + 0x20 + 4 * e, image_entry(kind, e));
}

// What panels read: the panel part template, the colour table (entry n a
// pattern of n, entries 3 and 9 set apart), the picture kinds the menus use,
// the pulse's constants and the angle tables.
inline void plant_panel_data(RdramImage& mem) {
    mem.words(0x80181A84, {7, 0x80000800, 0x0010000D, 0});
    for (uint32_t n = 0; n < 40; ++n)
        mem.bytes(0x801819E8 + 4 * n, {uint8_t(n * 5), uint8_t(200 - n), uint8_t(n * 3 + 1), uint8_t(255 - n)});
    mem.bytes(0x801819E8 + 4 * 3, {10, 200, 255, 77}).bytes(0x801819E8 + 4 * 9, {250, 7, 128, 99});
    uint32_t i = 0;
    for (uint32_t kind : {521u, 526u, 540u, 541u, 542u, 544u, 600u}) plant_image_kind(mem, kind, i++);
    mem.f32(0x8018F990, 0.5f).f32(0x8018F994, 1.25f).f32(0x8018F998, 2.5f);
    plant_trig_tables(mem);
}

class PanelTest : public MainTest {
protected:
    static constexpr uint32_t kPanelTemplate = 0x80181A84, kColorTable = 0x801819E8, kPhases = 0x801BEC88;
    static constexpr uint32_t kGathered = 0x8008DA88;
    static constexpr uint32_t kKindRecords = 0x80470000;  // record, files and entries per planted kind

    void SetUp() override {
        init_objects(40, 140, 8, 20, 96);
        owner_ = run(game::vram::object_create, object_template(1, 0x70000001, 0x100));
        plant_panel_data(mem());
    }

    void plant_image_kind(uint32_t kind, uint32_t slot) { gametest::plant_image_kind(mem(), kind, slot); }
    static uint32_t entry(uint32_t kind, uint32_t e) { return image_entry(kind, e); }

    uint32_t owner() const { return owner_; }
    static constexpr auto* f32_bits = &game::f32_bits;
    // The owner's parts in list order.
    std::vector<uint32_t> parts_of(uint32_t object) {
        std::vector<uint32_t> out;
        for (uint32_t p = mem().u32(object + 0x24); p != 0; p = mem().u32(p + 0x10)) out.push_back(p);
        return out;
    }
    std::vector<uint32_t> parts() { return parts_of(owner_); }
    uint32_t compact(uint32_t part) { return mem().u32(part + 0x30); }
    uint8_t visible(uint32_t part) { return mem().u8(part + 0x22); }
    uint32_t free_parts() {
        uint32_t n = 0;
        for (uint32_t p = mem().u32(0x800892B0 + 0xB0); p != 0; p = mem().u32(p)) ++n;
        return n;
    }

    // A panel part of the owner: a plain rectangle through create_part_from_args2.
    uint32_t make_rect(uint32_t counter, int16_t x, int16_t y, uint8_t alpha = 255) {
        run_args(game::vram::create_part_from_args2,
                 {owner_, counter, static_cast<uint32_t>(x), static_cast<uint32_t>(y), 16, 8, 0, 1, 2, 3, alpha});
        return parts().back();
    }

private:
    uint32_t owner_ = 0;
};

}  // namespace gametest
