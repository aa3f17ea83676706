// Area 60 with code file 19 in the slot: the gate waits for event flags 356-359
// and marks listed object 0; the exit waits for the player and, once the player
// is past x 96.0, plays sound 10, makes area 30 the area number and asks for the
// transition once; the area start then loads code file 16 into the slot.
#include "game/area_60/area_60.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/shared/listed_objects.h"
#include "game/vram/area_60.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "runtime/function_map.h"
#include "tests/game/area_modules/area_fixture.h"

namespace file19_test {

using namespace gametest::area_modules;  // NOLINT
namespace a60 = game::area_60::vram;

class File19 : public AreaTest {
protected:
    static constexpr uint32_t kImage = 0x21A0, kGateTemplate = 0x80242000, kExitTemplate = 0x80242020;
    static constexpr uint32_t kFile16Mark = 0x80248000;
    static constexpr uint32_t kListed = 0x80380000;
    File19() : AreaTest(game::area_60::kFile, 60, kImage, kImage + 0x100) {
        image_template(kGateTemplate, 0x47415445, a60::file19_flags_wait);
        image_template(kExitTemplate, 0x45584954, a60::file19_player_ready_wait);
        // Code file 16, the module of areas 30-39, as far as a word of its data goes.
        std::vector<uint8_t> file16(0xEC00, 0);
        file16[kFile16Mark - kSlot] = 0x16;
        more_files[4] = {file16, 0xEC00 + 0x100};
    }
    void SetUp() override {
        AreaTest::SetUp();
        mem().u16(0x80175940 + 2 * 30, 4);  // area 30 in scene 4 as well
        sounds = &fake(vram::sound_play);
        // The transition request itself runs; the fake around it records its arguments.
        vuderu_func* real = get_function(static_cast<int32_t>(vram::func_8012FE50_1028620));
        requests_made = &fake(vram::func_8012FE50_1028620).does([real](uint8_t* r, vuderu_context* c) { real(r, c); });
        mem().fill(kListed, 0xB4, 0);
    }
    void set_flag(uint32_t n) { run(vram::event_flag_set, n); }
    Fake *sounds{}, *requests_made{};
    uint32_t flags_set = 0;
};

TEST_F(File19, TheGateWaitsForFlags356To359InOrderThenMarksListedObject0WhenItExists) {
    const uint32_t gate = place(kGateTemplate, 0, 0, 0, 0, 0);
    auto& tests = fake(vram::event_flag_test).does([this](uint8_t* r, vuderu_context* c) {
        const uint32_t f = static_cast<uint32_t>(c->r4) & 0xFFFF;
        c->r2 = f >= 356 && f < 356 + flags_set ? 1 : 0;
        (void)r;
    });
    for (flags_set = 0; flags_set < 4; ++flags_set) {
        const std::size_t before = tests.count();
        run(vram::main_frame);
        EXPECT_EQ(state(gate), a60::file19_flags_wait) << flags_set << " flags";
        ASSERT_EQ(tests.count() - before, flags_set + 1u) << "tested in order up to the first clear one";
        for (uint32_t k = 0; k <= flags_set; ++k) EXPECT_EQ(tests.calls()[before + k].a[0], 356 + k);
    }
    // All four set, but no listed object 0 yet: the test again next frame.
    mem().u16(game::listed::kListLength, 0);
    run(vram::main_frame);
    EXPECT_EQ(state(gate), a60::file19_flags_wait);
    mem().u16(game::listed::kListLength, 1).u32(game::listed::kList, kListed);
    run(vram::main_frame);
    EXPECT_EQ(mem().u8(kListed + 0xA5), 1u);
    EXPECT_EQ(state(gate), a60::state_idle_80240994);
    run(vram::main_frame);
    EXPECT_EQ(state(gate), a60::state_idle_80240994);
}

TEST_F(File19, TheExitFiresOnceOnTheFirstFrameThePlayerIsPastX96AndArea30LoadsFile16) {
    const uint32_t exit = place(kExitTemplate, 1, 0, 0, 0, 0);
    mem().u16(exit + 0x3C, 0xFFFF);
    mem().u8(player + 0x63, 0);
    run(vram::main_frame);
    EXPECT_EQ(state(exit), a60::file19_player_ready_wait) << "the player is not ready";
    EXPECT_EQ(mem().u16(exit + 0x3C), 0xFFFFu);
    mem().u8(player + 0x63, 1);
    run(vram::main_frame);
    ASSERT_EQ(state(exit), a60::file19_exit_trigger);
    EXPECT_EQ(mem().u16(exit + 0x3C), 0u);
    place_player(96.0f, 0, 0, 0);  // exactly 96.0: not past it
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(exit), a60::file19_exit_trigger);
    EXPECT_EQ(requests_made->count(), 0u);
    place_player(96.01f, 0, 0, 0);
    mem().u16(gs::at(gs::area_number), 60);
    run(vram::main_frame);
    ASSERT_EQ(sounds->count(), 1u);
    EXPECT_EQ(sounds->calls()[0].a[0], 10u);
    EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 30u);
    ASSERT_EQ(requests_made->count(), 1u);
    const auto& r = requests_made->calls()[0];
    EXPECT_EQ(r.a[0], 16u);
    EXPECT_EQ(r.a[1], 30u);
    EXPECT_EQ(r.a[2], 1u);
    EXPECT_EQ(r.a[3], 1u);
    EXPECT_EQ(r.stack[0], 0u);
    EXPECT_EQ(state(exit), a60::state_idle_80240A68);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(requests_made->count(), 1u) << "asked for once";
    // The area start of area 30: the code-set loader puts file 16 in the slot.
    run(vram::func_801251BC_101D98C, mem().u16(gs::at(gs::area_number)));
    EXPECT_EQ(mem().u8(kFile16Mark), 0x16u) << "code file 16 in the slot";
}

// The area number is 30 even when the request is refused; the exit does not ask again.
TEST_F(File19, ARefusedExitKeepsArea30AndIsNotRepeated) {
    const uint32_t exit = place(kExitTemplate, 1, 0, 0, 0, 0);
    requests_made = &fake(vram::func_8012FE50_1028620).returns({0});
    mem().u8(player + 0x63, 1);
    place_player(99.0f, 0, 0, 0);
    for (int i = 0; i < 4; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 30u);
    EXPECT_EQ(requests_made->count(), 1u);
    EXPECT_EQ(state(exit), a60::state_idle_80240A68);
}

}  // namespace file19_test
