#pragma once
// Area 12 (or another of 10-19) with code file 14 in the slot: its templates (each naming a first
// state routine of the file and, for the moving ones, the main segment's
// velocity step as routine C), the kinds' headers, sounds and the asset
// lookups recorded.
#include <algorithm>

#include "game/area_10/area_10.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/area_10.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "tests/game/area_modules/area_fixture.h"

namespace gametest::area_modules {

namespace a10 = game::area_10::vram;

class Area10Test : public AreaTest {
protected:
    static constexpr uint32_t kImage = 0xA250;
    static constexpr uint32_t kGatePlatform = 0x80247000, kLift71 = 0x80247014, kSinkingLift = 0x80247028;
    static constexpr uint32_t kScriptedActor = 0x8024703C, kCameraCut = 0x80247050, kColourPart = 0x80247064;
    static constexpr uint32_t kStructure = 0x80247078, kFallenShape = 0x8024708C;
    static constexpr uint32_t kShape = 0x80390000, kKindEntry = 0x80391000;
    static constexpr uint16_t kPlatformKind = 51;

    explicit Area10Test(uint16_t area = 12) : AreaTest(game::area_10::kFile, area, kImage, kImage + 0x100) {
        const std::pair<uint32_t, uint32_t> templates[] = {
            {kGatePlatform, a10::func_802408F0_111C4E0}, {kLift71, a10::func_80240CE0_111C8D0},
            {kSinkingLift, a10::func_80240F54_111CB44},  {kScriptedActor, a10::func_8024120C_111CDFC},
            {kCameraCut, a10::func_80241320_111CF10},    {kColourPart, a10::func_80241420_111D010},
            {kStructure, a10::func_80241580_111D170},    {kFallenShape, a10::func_802426DC_111E2CC}};
        for (const auto& [at, state] : templates) {
            image_template(at, 0x4F424A00 + (at & 0xFF), state);
            image_u32(at + 16, vram::object_apply_velocity);  // the velocity step, for the objects that set bit 0x20
        }
    }
    void SetUp() override {
        AreaTest::SetUp();
        sounds = &fake(vram::sound_play_twin);
        plain_sounds = &fake(vram::sound_play);
        animations = &fake(vram::set_part_animation);
        own_kind = &fake(vram::set_part_animation_own_kind);
        resolves = &fake(vram::resource_resolve).returns({kShape});
        entries = &fake(vram::kind_entry_pointer).returns({kKindEntry});
        // Kind 51's record in the kind table: its files (the first 301), its
        // asset entries.
        const uint32_t header = 0x80372000, files = header + 8, entries_at = header + 0x10;
        mem().u32(0x80171CEC + 4 * kPlatformKind, header).u32(header, files).u16(files, 301).u32(header + 4, entries_at);
        for (uint32_t i = 0; i < 4; ++i) mem().u32(entries_at + 4 * i, 0x06000100 * (i + 1));
    }
    Fake *sounds{}, *plain_sounds{}, *animations{}, *own_kind{}, *resolves{}, *entries{};
};

}  // namespace gametest::area_modules
