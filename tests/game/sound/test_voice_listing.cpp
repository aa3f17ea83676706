// The voice routines in the sound driver's listing: every address of the
// instrument, envelope, pitch, volume, pan and effect tables, once each.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/boot_section.h"

namespace {

TEST(VoiceListing, HoldsEveryVoiceRoutineOnce) {
    const std::vector<uint32_t> want = {
        // instruments and envelopes
        0x80024540, 0x80025C90, 0x80024614, 0x80024780, 0x80024998, 0x80024A1C, 0x80024ADC, 0x80024180, 0x8002420C,
        0x80024278, 0x800242C8, 0x8002430C, 0x80024358,
        // pitch, portamento, vibrato, jitter
        0x80023BF4, 0x80024EB8, 0x80024EE8, 0x80025500, 0x80025460, 0x800255FC, 0x80025694, 0x800256FC, 0x800257F8,
        0x80025768, 0x80025834, 0x80024F18, 0x80025280, 0x8002507C, 0x800250D4, 0x80025150, 0x800252F4, 0x8002538C,
        // volume, pan, effects
        0x80023D04, 0x80024114, 0x80024820, 0x8002487C, 0x80024918, 0x80024CF8, 0x80024D50, 0x80024E0C, 0x80025BD8,
        0x80024B4C,
    };
    EXPECT_EQ(want.size(), 41u);
    const auto rows = game::sound_routines();
    for (uint32_t vram : want) {
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [&](const auto& r) { return r.vram == vram; }), 1)
            << std::hex << vram;
    }
}

}  // namespace
