// The proximity mine (arming height band, the 45-frame countdown, the blast
// at 45 and the end at 47) and the puffers (the marked puffer's launch, the
// shared cooldown counted by launchers, the puffs, the flicker). Made by their
// real init routines.
#include "game/vram/field_control.h"
#include "game/vram/field_objects.h"
#include "tests/game/field_objects/update_fixture.h"

namespace proximity_mine_test {

using namespace gametest;
namespace fov = game::field_objects::vram;

// Addresses in the game's memory. The player is reached through two pointers, first to the root
// and from its 0x2C to the state, and the cooldown is one halfword that all puffers share.
constexpr uint32_t kPlayerRoot = 0x80305000, kPlayerState = 0x80305100, kCooldown = 0x80217CAC;

// Seeds the player, the image entries and the constants that the mine and puffer routines read,
// and takes over the get and set calls for the marked object. Tests then run the init routine and
// step the update frame by frame.
class Hazards : public UpdateTest {
protected:
    Hazards() {
        mem().u32(0x801BBCD0, kPlayerRoot).u32(kPlayerRoot + 0x2C, kPlayerState);
        mem().f32(kPlayerState + 8, 2.5f).u16(kPlayerState + 0x12, 0x1800);
        // Six consecutive image entries, 0x30 to 0x35, so the value passed on shows which entry
        // the countdown picked.
        for (uint32_t i = 0; i < 6; ++i) mem().u16(0x80217CB0 + 2 * i, static_cast<uint16_t>(0x30 + i));
        // The 1.25 reappears in the mine's launch and the 1.75 in the puffer's, so a mix-up of the
        // two would show.
        mem().f32(0x8021AA40, 1.25f).f32(0x8021AA44, 1.75f).f32(0x8021AA48, 0.5f).u16(kCooldown, 0);
        // The flicker's factor, stored as a double. At 0.25 the products are exact, which keeps
        // the expected bytes easy to work out.
        put_f64(0x8021AA50, 0.25);
        // The lambda reads the member when it is called, so a test can change the mark between
        // frames without installing the fake again.
        marked = &fake(game::field_control::vram::field_event_word2_get).does([this](uint8_t*, vuderu_context* c) { c->r2 = mark; });
        unmark = &fake(game::field_control::vram::field_event_word2_set);
    }
    uint32_t mark = 0;
    Fake *marked, *unmark;
};

// The band runs from the mine's own height up to, but not including, 4.0 above it. With the mine
// at 2.5, a player at 2.5 or 6.4 arms it, while 2.4 and 6.5 do not; being near is needed as well.
TEST_F(Hazards, TheMineArmsOnlyForAPlayerNearAndInItsHeightBand) {
    init(fov::proximity_mine_setup);
    struct Row {
        uint32_t near;
        float py;
        bool arms;
    } rows[] = {{1, 2.5f, true}, {1, 6.4f, true}, {1, 6.5f, false}, {1, 2.4f, false}, {0, 2.5f, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.py);
        // The state is put back to 2 for each row, since a row that arms leaves it at 7.
        mem().u8(object + 0x90, 2).f32(object + 0x98, 2.5f);
        within->returns({row.near});
        mem().f32(kPlayerState + 8, row.py);
        ASSERT_EQ(run(fov::proximity_mine_update, object, kTable), 1u);
        EXPECT_EQ(mem().u8(object + 0x90), row.arms ? 7u : 2u);
        EXPECT_EQ(within->calls().back().a[2], std::bit_cast<uint32_t>(30.0f));
    }
}

// The counter at 0x3C decides everything here: 0 to 44 change the image, 45 explodes, 46 is still
// state 7, and 47 ends it. The second pass sets the engaged flag, which removes the launch and
// effect 2 but keeps the sound and effect 4.
TEST_F(Hazards, TheCountdownCyclesItsImageExplodesAtFortyFiveAndEndsHiddenAtFortySeven) {
    init(fov::proximity_mine_setup);
    for (uint32_t engaged : {0u, 1u}) {
        SCOPED_TRACE(engaged);
        // Rewinds the state and the counter, because the first pass ends with the mine dormant.
        mem().u8(object + 0x90, 7).u16(object + 0x3C, 0);
        blocked->returns({engaged});
        launched = 1;
        effect_kinds.clear(), heard.clear();
        const size_t n_launch = launches->count(), n_images = images->count();
        for (int n = 0; n < 45; ++n) ASSERT_EQ(run(fov::proximity_mine_update, object, kTable), 1u);
        EXPECT_TRUE(effect_kinds.empty());
        EXPECT_EQ(images->count() - n_images, 45u);
        // At n = 44 the entry is 45 mod 6 = 3, so the image is 0x33.
        EXPECT_EQ(images->calls().back().a[3], 0x30u + 45 % 6) << "entry (n + 1) mod 6 at n = 44";
        EXPECT_EQ(images->calls().back().a[2], 210u);
        ASSERT_EQ(run(fov::proximity_mine_update, object, kTable), 1u);  // n = 45
        EXPECT_EQ(heard, (std::vector<uint32_t>{978}));
        EXPECT_EQ(effect_kinds, (engaged ? std::vector<uint32_t>{4} : std::vector<uint32_t>{4, 2}));
        ASSERT_EQ(launches->count() - n_launch, engaged ? 0u : 1u);
        if (!engaged) {
            const FakeCall& l = launches->calls().back();
            EXPECT_EQ(l.a[3], std::bit_cast<uint32_t>(20.0f));
            EXPECT_EQ(l.stack[0], 0x0800u);
            EXPECT_EQ(l.stack[1], std::bit_cast<uint32_t>(3.0f));
            EXPECT_EQ(l.stack[2], std::bit_cast<uint32_t>(1.25f));
            EXPECT_EQ(l.stack[3], 15u);
        }
        // This is n = 46: the blast is over, but the mine has to stay in state 7 for one more
        // frame.
        ASSERT_EQ(run(fov::proximity_mine_update, object, kTable), 1u);
        EXPECT_EQ(mem().u8(object + 0x90), 7u);
        ASSERT_EQ(run(fov::proximity_mine_update, object, kTable), 1u);  // n = 47
        EXPECT_EQ(mem().u8(object + 0x90), 0u);
        // Both parts must have their byte at 0x22 cleared, not just the first one.
        EXPECT_EQ(mem().u8(mem().u32(kTable) + 0x22), 0u);
        EXPECT_EQ(mem().u8(mem().u32(kTable + 4) + 0x22), 0u);
    }
}

TEST_F(Hazards, TheMarkedPufferLaunchesAndEveryPufferWaitsOutTheCooldownItsLaunchersCount) {
    init(fov::puffer_setup);
    // The fixture's object is replaced below and init works on whichever is current, so the first
    // address has to be saved here.
    const uint32_t first = object;
    // The first puffer's gathered part kept aside; a second puffer made.
    const uint32_t first_table = 0x80390100;
    // The second init gathers its part into the same table, so the first puffer's entry is copied
    // out beforehand. Each puffer is later updated with its own table.
    mem().u32(first_table, mem().u32(kTable));
    object = run(game::vram::object_create, object_template(1, 0x4D4F5645, 0x100));
    place(4.0f, 2.5f, 4.0f, 0, 0, 0);
    init(fov::puffer_setup);
    const uint32_t second = object;
    // A timer of 5 and a clear byte at 0xAC give both puffers the same start, with neither counted
    // as a launcher.
    for (uint32_t o : {first, second}) mem().u8(o + 0x90, 2).u16(o + 0x92, 5).u8(o + 0xAC, 0);
    const auto frame = [&](uint32_t o, uint32_t t) { ASSERT_EQ(run(fov::puffer_update, o, t), 1u); };
    mark = first;
    frame(first, first_table);
    EXPECT_EQ(unmark->count(), 1u);
    EXPECT_EQ(mem().u16(kCooldown), 239u);
    // Bit 0x01 at 0xAC records that this puffer launched, and it is what entitles it to count the
    // cooldown down.
    EXPECT_EQ(mem().u8(first + 0xAC), 0x01u);
    ASSERT_EQ(launches->count(), 1u);
    EXPECT_EQ(launches->calls()[0].a[3], std::bit_cast<uint32_t>(15.0f));
    EXPECT_EQ(launches->calls()[0].stack[2], std::bit_cast<uint32_t>(1.75f));
    EXPECT_EQ(mem().u8(first + 0x90), 2u) << "it finds the cooldown next frame";
    mark = 0;
    // Both puffers find the cooldown running and move to state 4. This frame does not count it
    // down: it is still 239 afterwards, which is why the next pair of frames ends at 238.
    frame(first, first_table);
    frame(second, kTable);
    EXPECT_EQ(mem().u8(first + 0x90), 4u);
    EXPECT_EQ(mem().u8(second + 0x90), 4u);
    // Only the launcher counts; with both launchers it falls by two a frame.
    frame(first, first_table);
    frame(second, kTable);
    EXPECT_EQ(mem().u16(kCooldown), 238u);
    // Setting the bit by hand makes the second puffer a launcher too, so one frame of each takes
    // 238 to 236.
    mem().u8(second + 0xAC, 0x01);
    frame(first, first_table);
    frame(second, kTable);
    EXPECT_EQ(mem().u16(kCooldown), 236u);
    const size_t puffs = param_words.size();
    // With 1 left, the order matters. The second puffer runs first, cannot count and stays in
    // state 4; the first then takes the cooldown to 0 and returns to state 2 in the same frame.
    mem().u16(kCooldown, 1).u8(second + 0xAC, 0);
    frame(second, kTable);
    EXPECT_EQ(mem().u8(second + 0x90), 4u);
    frame(first, first_table);
    EXPECT_EQ(mem().u8(first + 0x90), 2u) << "back once the cooldown is 0";
    EXPECT_EQ(param_words.size(), puffs) << "no puffs while it ran";
}

TEST_F(Hazards, APufferPuffsWhenItsTimerRunsOutAndFlickers) {
    init(fov::puffer_setup);
    // A timer of 1 lets the first frame pass without a puff, and the puff comes on the second. The
    // frame counter starts at 0, so those frames are even and then odd for the flicker.
    mem().u8(object + 0x90, 2).u16(object + 0x92, 1).u16(object + 0x3C, 0);
    // The answer depends on the range asked for: 250 for a range of 400, otherwise 7. The 250
    // yields the 50 in the expected position, and the new timer of 37 is 7 + 30.
    randoms->does([](uint8_t*, vuderu_context* c) { c->r2 = c->r4 == 400 ? 250 : 7; });
    ASSERT_EQ(run(fov::puffer_update, object, kTable), 1u);
    EXPECT_TRUE(param_words.empty());
    // The brightness byte fills all four bytes of the word, so 192 becomes 0xC0C0C0C0.
    EXPECT_EQ(mem().u32(rec(0) + 0x4C), 0xC0C0C0C0u) << "n even: trunc(0 x 0.25 + 192)";
    ASSERT_EQ(run(fov::puffer_update, object, kTable), 1u);
    ASSERT_EQ(param_words.size(), 1u);
    EXPECT_EQ(std::bit_cast<float>(param_words[0][0]), 2.0f) << "1.5 + 50 / 100";
    EXPECT_EQ(std::bit_cast<float>(param_words[0][1]), 7.5f);
    EXPECT_EQ(param_words[0][16], 18u);
    EXPECT_EQ(mem().u16(object + 0x92), 37u);
    EXPECT_EQ(mem().u32(rec(0) + 0x4C), 0xFFFFFFFFu) << "n odd: white";
    mem().u16(kCooldown, 239);
    // With the launcher byte clear this puffer does not count, so the flicker works from the full
    // 239.
    mem().u8(object + 0x90, 4).u8(object + 0xAC, 0);
    ASSERT_EQ(run(fov::puffer_update, object, kTable), 1u);
    EXPECT_EQ(mem().u32(rec(0) + 0x4C), 0xFBFBFBFBu) << "n even: trunc(239 x 0.25 + 192) = 251";
}

// The flicker's byte against the MIPS build of the same arithmetic (mips-oracle).
TEST_F(Hazards, TheFlickerMatchesTheMipsResult) {
    init(fov::puffer_setup);
    // Unlike 0.25, 0.1 has no exact double, so the rounding of the product comes into play. About
    // 23.9 + 192 = 215.9 truncates to 215, or 0xD7.
    put_f64(0x8021AA50, 0.1);
    mem().u8(object + 0x90, 4).u8(object + 0xAC, 0).u16(object + 0x3C, 0).u16(kCooldown, 239);
    ASSERT_EQ(run(fov::puffer_update, object, kTable), 1u);
    EXPECT_EQ(mem().u32(rec(0) + 0x4C), 0xD7D7D7D7u) << "215";
}

}  // namespace proximity_mine_test
