// The audio library's and math routines' listings against the interface
// tables they were written from: every address present, nothing extra.
#include <algorithm>
#include <set>

#include "game/boot_section.h"
#include "tests/game/game_fixture.h"

namespace {

// A set drops order and repeats, so a caller that cares about either has to check the rows
// themselves.
std::set<uint32_t> addresses(std::span<const game::RoutineRow> rows) {
    std::set<uint32_t> out;
    for (const auto& r : rows) out.insert(r.vram);
    return out;
}

TEST(SdkAudioListing, HoldsTheInterfaceTables) {
    // Being a set, the expected list can be grouped by topic instead of address. A routine added
    // to or removed from the listing needs the same change here, because the comparison fails in
    // both directions.
    const std::set<uint32_t> want = {
        // heap, lists, bank files
        0x800305D0, 0x80034A10, 0x800268C0, 0x80026890, 0x80031AE0, 0x80028694, 0x800285A0,
        // set-up and frame
        0x8002691C, 0x800268E4, 0x8002C1D0, 0x80034F60, 0x80034E40, 0x80032A60, 0x8002C4D0, 0x8002C7F4, 0x8002C780,
        0x8002C7CC,
        // voices and updates
        0x800288C8, 0x80028F60, 0x80033D20, 0x80034EE0, 0x80026950, 0x8002AB10, 0x8002B380, 0x80030770, 0x80028EE0,
        0x80030930, 0x8002C6A0, 0x8002C6D0, 0x800287E0, 0x8002C748, 0x8002C6E8,
        // loader and resampler
        0x8002CDD4, 0x8002F010, 0x8002F6BC, 0x8002F1E4, 0x8002F590, 0x8002CE7C, 0x8002EB40, 0x8002EC2C,
        // envelope mixer
        0x80030480, 0x8002CD2C, 0x8002E3C8, 0x8002DEC0, 0x8002E4A8, 0x8002E8A4, 0x8002EA88, 0x8002E790, 0x8002E87C,
        // buses, save filter, effect
        0x8002CF08, 0x8002DDB0, 0x8002DDE0, 0x8002CF5C, 0x8002D000, 0x8002D030, 0x8002CFB0, 0x8003089C, 0x80030810,
        0x8002C8F0, 0x8002D490, 0x8002D4A8, 0x8002D150, 0x8002D924, 0x8002DABC, 0x8002D704, 0x8002DC50, 0x8002C850,
        0x8002DD00,
    };
    EXPECT_EQ(addresses(game::sdk_audio_routines()), want);
    // Two rows with one address would collapse in the set comparison; equal sizes rule that out.
    EXPECT_EQ(game::sdk_audio_routines().size(), want.size());
    const std::set<uint32_t> math = {0x80029280, 0x80032720, 0x8002FC20, 0x80029E30, 0x80029EB8,
                                     0x80029D30, 0x80029EE8, 0x80028FF0, 0x80029220, 0x80031E30,
                                     0x80031F84, 0x8002A010, 0x8002A2C8, 0x8002FC50, 0x80030388};
    EXPECT_EQ(addresses(game::sdk_math_routines()), math);
    EXPECT_EQ(game::sdk_math_routines().size(), math.size());
    const auto rows = game::sdk_audio_routines();
    // is_sorted lets equal neighbours pass, but with the size check above excluding repeats the
    // addresses must rise strictly. The math table is compared for content and size only, so its
    // order is free.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.vram < b.vram; }));
}

}  // namespace
