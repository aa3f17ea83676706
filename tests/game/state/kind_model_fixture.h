#pragma once
// A synthetic kind that the actor model build can build for real: the
// animation tests' kind (file A with its animations in the synthetic
// cartridge), resident at kLoadA, with a skeleton of 32 bone offsets (entry 10),
// a per-bone float table (entry 11, 0.25 * bone), display data per bone
// (entries 20 and on), a bone list at kBones (bones 3, 8, 13... without display
// data), the track bytes and parent links, root scale 2.0, box addend 0.5 and
// the environment colour; a second animation reference at kSecond.
#include "game/records/game_state.h"
#include "game/vram/state.h"
#include "tests/game/anim_fixture.h"

namespace gametest {

class KindModelTest : public AnimTest {
protected:
    static constexpr uint32_t kRec = 0x801BD980;     // actor slot record 0
    static constexpr uint32_t kBones = 0x80340000;   // the per-bone entry indices
    static constexpr uint32_t kLoadA = 0x80350000;   // where file A is resident
    static constexpr uint32_t kSecond = 0x80341000;  // the second vector
    static constexpr uint32_t kSkeletonEntry = 10, kFloatsEntry = 11;

    void SetUp() override {
        AnimTest::SetUp();
        anim = add_anim(0, Anim{});
        fake(game::vram::resource_address).does([](uint8_t*, vuderu_context* c) {
            c->r2 = (c->r4 & 0xFFFF) == kFileA ? static_cast<int32_t>(kLoadA) : 0;
        });
        mem().u32(kEntries + 4 * kSkeletonEntry, 0x0E000100).u32(kEntries + 4 * kFloatsEntry, 0x0E000400);
        for (uint32_t i = 0; i < 32; ++i) {
            mem().f32(kLoadA + 0x100 + 12 * i, 1.0f + i).f32(kLoadA + 0x104 + 12 * i, 0.5f * i);
            mem().f32(kLoadA + 0x108 + 12 * i, -2.0f * i);
            mem().f32(kLoadA + 0x400 + 4 * i, 0.25f * i);
            mem().u32(kEntries + 4 * (20 + i), 0x06000000 | (0x40 * i));  // display data of bone i
            mem().u32(kBones + 4 * i, i % 5 == 3 ? 0xFFFFFFFF : 20 + i);
            mem().u8(0x8017BC58 + i, static_cast<uint8_t>(i + 3));
            mem().u16(0x8017BC7C + 2 * i, static_cast<uint16_t>(i == 0 ? 0 : i - 1));
        }
        mem().f32(0x8018DFBC, 2.0f);
        plant_double(0x8018DFC0, 0.5);
        namespace gs = game::gs;
        mem().u8(gs::at(0xF32), 11).u8(gs::at(0xF33), 22).u8(gs::at(0xF34), 33).u8(gs::at(0xF35), 44);
        anim2 = add_anim(1, Anim{});
        mem().words(kSecond, {anim2, 0x00010000, 0x5EC2});
    }

    uint32_t anim = 0, anim2 = 0;
};

}  // namespace gametest
