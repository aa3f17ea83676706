// The player's animation sounds: per animation word and frame the sound and
// scale written, the probes ahead of and below the player with their hit-byte
// and surface rules, and the fall back to the general step rule.
#include <bit>
#include <vector>

#include "game/vram/core.h"
#include "tests/game/field_effects/sound_fixture.h"

namespace player_anim_sounds_test {

namespace v = game::field_effects::vram;
using namespace game::field_effects;

class PlayerAnimSounds : public gametest::FieldSoundTest {
protected:
    static constexpr uint32_t kRef = 0x80393000, kSound = 0x80393100, kScale = 0x80393104;
    static constexpr uint16_t kA = 1650, kB = 1661;

    PlayerAnimSounds() {
        surface(kA, kB);
        for (uint32_t k = 0; k < 6; ++k) mem().f32(0x801E3F14 + 4 * k, 0.1f * static_cast<float>(k + 1));
        // The general rule's event table: words 0x0168000D and 0x01680001 fire event 1 at frame 3.
        mem().u32(kEventTable, 0x0168000D).u32(kEventTable + 4, 0x03000001);
        mem().u32(kEventTable + 8, 0x01680001).u32(kEventTable + 12, 0x03000001).u32(kEventTable + 16, 0);
        fake(game::vram::angle_sin).does([](uint8_t*, vuderu_context* c) { c->f0.fl = 0.6f; });
        fake(game::vram::angle_cos).does([](uint8_t*, vuderu_context* c) { c->f0.fl = 0.8f; });
    }
    // The sound and scale written for the word at the frame (flags halfword as given).
    std::pair<uint32_t, float> sound_of(uint32_t word, uint16_t frame, uint16_t flags = 0, float speed = 1.0f) {
        mem().u32(kRef, word).u16(kRef + 4, frame).u16(kRef + 6, flags).f32(kRef + 8, speed);
        mem().u16(kSound, 0).f32(kScale, 1.0f);
        run_args(v::player_anim_sound_table, {kRef, kSound, kScale, std::bit_cast<uint32_t>(1.0f),
                                              std::bit_cast<uint32_t>(2.0f), std::bit_cast<uint32_t>(3.0f)});
        return {mem().u16(kSound), std::bit_cast<float>(mem().u32(kScale))};
    }
};

TEST_F(PlayerAnimSounds, SoundsByAnimationWordAndFrame) {
    struct Case {
        uint32_t word;
        uint16_t frame, flags;
        uint32_t sound;
        float scale;
    };
    const Case cases[] = {
        {0x01680002, 13, 0, kB, 1.0f},    {0x01680002, 12, 0, 0, 1.0f},
        {0x01680015, 30, 0, 1677, 1.0f},  // surface A 1650 is in 1650..1653
        {0x01680018, 40, 0, 1655, 1.0f},  {0x0168001D, 20, 0, 1655, 1.0f}, {0x01680030, 22, 0, 1655, 1.0f},
        {0x0168001C, 12, 0, 1655, 1.0f},  {0x0168001C, 23, 0, 1655, 1.0f}, {0x0168001C, 23, 2, 0, 1.0f},
        {0x0168001C, 1, 2, 1655, 1.0f},   {0x0168001C, 1, 0, 0, 1.0f},
        {0x01680020, 20, 0, kB, 1.0f},    {0x01680020, 24, 0, kB, 1.0f},
        {0x0168002B, 5, 0, 280, 1.0f},    {0x01680031, 57, 0, 1676, 1.0f},
        {0x0168003E, 28, 0, kB, 1.0f},    {0x0168003F, 21, 0, kB, 0.1f},   {0x0168003F, 5, 0, 0, 0.1f},
        {0x01680040, 18, 0, kA, 0.2f},    {0x01680040, 9, 0, kA, 0.2f},    {0x01680040, 8, 0, 0, 0.2f},
        {0x0168004C, 1, 0, kA, 0.3f},    {0x0168004D, 2, 0, 0, 0.4f},
        {0x0168004E, 12, 0, kA, 0.5f},    {0x01680051, 2, 0, kA, 0.6f},    {0x01680052, 2, 0, kA, 0.6f},
        {0x0168000D, 3, 0, kA, 1.0f},     // not in the table: the general rule (event 1: surface A)
        {0x01680001, 3, 0, kA, 1.0f},     // below the first word: the index wraps, the general rule
        {0x01680053, 3, 0, 0, 1.0f},
    };
    for (const Case& c : cases) {
        const auto [sound, scale] = sound_of(c.word, c.frame, c.flags);
        EXPECT_EQ(sound, c.sound) << std::hex << c.word << std::dec << " frame " << c.frame << " flags " << c.flags;
        EXPECT_FLOAT_EQ(scale, c.scale) << std::hex << c.word;
    }
    // The scaled triggers follow the speed; the plain ones do not.
    EXPECT_EQ(sound_of(0x01680002, 6, 0, 0.5f).first, kB);
    EXPECT_EQ(sound_of(0x0168002B, 5, 0, 0.5f).first, 280u);
}

TEST_F(PlayerAnimSounds, ForwardProbeSoundsByTheQueryHitByte) {
    constexpr uint32_t kQueryHit = 0x801BBF4A;
    struct Case {
        uint32_t word;
        uint16_t frame;
        uint8_t hit_byte;
        uint32_t probes, sound;
    };
    for (const Case& c : {Case{0x0168001E, 8, 3, 1, 1704}, Case{0x0168001F, 9, 4, 1, 1703}, Case{0x0168002F, 15, 10, 1, 1703},
                          Case{0x01680020, 18, 3, 1, 1704}, Case{0x01680020, 2, 7, 1, 0}, Case{0x0168001E, 9, 3, 0, 0}}) {
        ground = &fake(game::field_control::vram::field_segment_blocked).does([&](uint8_t* rdram, vuderu_context* x) {
            vuderu::store_u8(rdram, kQueryHit, c.hit_byte);
            x->r2 = 0;  // a miss: the hit byte stays as the query left it
        });
        mem().u8(kQueryHit, 0);
        EXPECT_EQ(sound_of(c.word, c.frame).first, c.sound) << std::hex << c.word << std::dec << " " << c.frame;
        ASSERT_EQ(ground->count(), c.probes);
        if (c.probes != 0) {
            const auto& s = ground->calls()[0];
            EXPECT_EQ(s.f12, 1.0f);
            EXPECT_EQ(s.f14, 2.0f);
            EXPECT_EQ(std::bit_cast<float>(s.a[3]), static_cast<float>(1.0 + 0.6f * 10.0));
            EXPECT_EQ(std::bit_cast<float>(s.stack[0]), 2.0f);
            EXPECT_EQ(std::bit_cast<float>(s.stack[1]), static_cast<float>(3.0 + 0.8f * 10.0));
        }
    }
}

TEST_F(PlayerAnimSounds, GroundProbesAheadGiveTheSecondSurfaceOfTheirHit) {
    for (uint32_t hit : {0u, 1u}) {
        ground = &fake(game::field_control::vram::field_segment_blocked).does([&](uint8_t* rdram, vuderu_context* x) {
            vuderu::store_u16(rdram, kSurfaceSounds + 16 * kGroup + 14, 1700);  // what the probe found
            x->r2 = hit;
        });
        surface(kA, kB);
        EXPECT_EQ(sound_of(0x01680023, 34).first, hit != 0 ? 1700u : 0u);
        const auto& s = ground->calls()[0];
        EXPECT_EQ(s.f12, static_cast<float>(1.0 + 0.6f * 3.0));
        EXPECT_EQ(s.f14, 22.0f);
        EXPECT_EQ(std::bit_cast<float>(s.stack[0]), -8.0f);
        EXPECT_EQ(std::bit_cast<float>(s.stack[1]), static_cast<float>(3.0 + 0.8f * 3.0));
        surface(kA, kB);
        EXPECT_EQ(sound_of(0x01680026, 50).first, hit != 0 ? 1700u : kB) << "the last query's surface first";
        EXPECT_EQ(ground->calls()[1].f12, static_cast<float>(1.0 + 0.6f * 5.0));
    }
}

}  // namespace player_anim_sounds_test
