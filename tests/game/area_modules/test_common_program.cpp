// The common routines in their areas, through the object pass and the field
// script interpreter: in area 90 (code file 22) a scripted object waits for its
// cast, runs a script planted in the module's data whose call commands reach
// the module's signal, fade and empty routines by address, and is left idle in
// the frame the script ends; the signalled object then loads kind 9. In area 80
// (code file 21) an object asks for kind 50's files, becomes the kind actor and
// runs the module's idle copy once its model is ready.
#include "game/area_80/area_80.h"
#include "game/area_90/area_90.h"
#include "game/area_modules/common_forms.h"
#include "game/vram/core.h"
#include "game/vram/field_objects.h"
#include "game/vram/state.h"
#include "tests/game/area_modules/area_fixture.h"

namespace common_program_test {

using namespace gametest::area_modules;  // NOLINT
namespace cm = game::area_modules::common;
namespace fo = game::field_objects::vram;

// The frame's request-flags step runs as the game's (the kind loads wait for
// it to clear the frame's file-request flag).
class CommonAreaTest : public AreaTest {
protected:
    using AreaTest::AreaTest;
    void SetUp() override {
        AreaTest::SetUp();
        real_request_flags_step();
    }
    void frame() { run(vram::main_frame); }
    uint32_t frames_while(uint32_t o, uint32_t routine, uint32_t limit) {
        uint32_t n = 0;
        for (; state(o) == routine && n < limit; ++n) frame();
        return n;
    }
};

// File 22's copies the test reaches.
constexpr uint32_t kSignalA22 = 0x802408F0, kEmpty22 = 0x80240904, kSignalKindLoad22 = 0x80240F78,
                   kAfterKind9 = 0x80240FC8, kFade22 = 0x802419EC, kCastWait22 = 0x80241AB8,
                   kScriptRun22 = 0x80241AF0, kIdle22 = 0x80241B24;

class Area90 : public CommonAreaTest {
protected:
    static constexpr uint32_t kImage = 0x11FB0, kWaiterTemplate = 0x80250000, kScriptedTemplate = 0x80250020,
                              kScriptAt = 0x80250100;
    static constexpr uint32_t kCall = 0x12340038, kEnd = 0x12340015;
    static constexpr uint16_t kKind9File = 310;
    Area90() : CommonAreaTest(game::area_90::kFile, 90, kImage, kImage + 0x100) {
        image_template(kWaiterTemplate, 0x57414954, kSignalKindLoad22);
        image_template(kScriptedTemplate, 0x53435250, kCastWait22);
        uint32_t at = kScriptAt;
        for (uint32_t routine : {kSignalA22, kFade22, kEmpty22}) {
            image_u32(at, kCall);
            image_u32(at + 20, routine);
            at += 40;
        }
        image_u32(at, kEnd);
    }
    void SetUp() override {
        CommonAreaTest::SetUp();
        plant_kind(9, kKind9File);
        loads = &fake(vram::load_resource_file_step).returns({0, 1});
        fades = &fake(vram::screen_fade_begin);
    }
    Fake *loads{}, *fades{};
};

TEST_F(Area90, AScriptInTheModulesDataSignalsFadesAndEndsThenTheSignalledObjectLoadsKind9) {
    const uint32_t waiter = place(kWaiterTemplate, 0, 0, 0, 0, 0);
    const uint32_t scripted = place(kScriptedTemplate, 1, 0, 0, 0, 0);
    mem().u16(waiter + cm::kParameter, 3);
    // What the module's set-up does: the waiter in signal word A, the script
    // started with the scripted object in cast slot 0 and the player in slot 1.
    mem().u32(cm::kSignalA, waiter);
    run(fo::field_script_init, scripted, kScriptAt);
    mem().u32(cm::cast_slot(0), scripted).u32(cm::cast_slot(1), player);
    mem().u8(scripted + 0x63, 0).u8(player + 0x63, 1);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(state(scripted), kCastWait22) << "slot 0's object is not ready";
    EXPECT_EQ(state(waiter), kSignalKindLoad22);
    EXPECT_EQ(loads->count(), 0u) << "no signal, no load";
    mem().u8(scripted + 0x63, 1);
    frame();
    ASSERT_EQ(state(scripted), kScriptRun22);
    EXPECT_EQ(fades->count(), 0u);
    frame();
    EXPECT_EQ(state(scripted), kIdle22) << "idle in the frame the end command runs";
    EXPECT_EQ(mem().u16(waiter + cm::kCountdown), 1u) << "signal word A's object woken";
    ASSERT_EQ(fades->count(), 1u);
    EXPECT_EQ(fades->calls()[0].a[0], player) << "file 22 fades under cast slot 1";
    EXPECT_EQ(fades->calls()[0].stack[0], 15u);
    EXPECT_EQ(fades->calls()[0].stack[2], 2u);
    const uint32_t frames = frames_while(waiter, kSignalKindLoad22, 10);
    EXPECT_LE(frames, 3u);
    EXPECT_EQ(state(waiter), kAfterKind9);
    EXPECT_EQ(mem().u16(waiter + 0x36), 9u) << "kind 9 asked for";
    EXPECT_EQ(mem().u32(waiter + 0x8C), vram::kind_release_routine);
    EXPECT_EQ(mem().u16(waiter + cm::kCountdown), 1u) << "the countdown stays";
}

class Area80 : public CommonAreaTest {
protected:
    static constexpr uint32_t kImage = 0x16860, kActorTemplate = 0x80250000;
    static constexpr uint32_t kFilesWait21 = 0x802413F0, kCreate21 = 0x80241438, kIdle21 = 0x80241494;
    Area80() : CommonAreaTest(game::area_80::kFile, 80, kImage, kImage + 0x100) {
        image_template(kActorTemplate, 0x4B494E44, kFilesWait21);
    }
    void SetUp() override {
        CommonAreaTest::SetUp();
        plant_kind(50, 320);
        loads = &fake(vram::load_resource_file_step).returns({0, 0, 1});
    }
    Fake* loads{};
};

TEST_F(Area80, AnObjectLoadsKind50BecomesTheKindActorAndIdlesOnceReady) {
    const uint32_t o = place(kActorTemplate, 0, 100, 0, 100, 0);
    mem().u16(o + cm::kParameter, 2);
    const uint32_t waited = frames_while(o, kFilesWait21, 20);
    EXPECT_GE(waited, 2u) << "the files are not resident at once";
    EXPECT_EQ(mem().u16(o + 0x36), 50u);
    EXPECT_EQ(mem().u32(o + 0x8C), vram::release_kind_actor);
    frame();  // the create: the actor service gives the object its loading state
    EXPECT_EQ(mem().u32(o + cm::kRoutineA), vram::actor_routine_a);
    EXPECT_EQ(mem().u32(o + cm::kRoutineC), vram::actor_routine_c);
    EXPECT_NE(mem().u16(o + 0x28) & 1, 0) << "freezable";
    EXPECT_EQ(mem().u32(o + 0x64), kIdle21) << "the ready routine handed to the service";
    // The fixture's actor service calls the ready routine every frame once the
    // model is "ready": the module's idle copy, which leaves everything as it is.
    for (int i = 0; i < 2; ++i) frame();
    EXPECT_EQ(state(o), kModelReady);
    EXPECT_EQ(mem().u32(o + 0x64), kIdle21);
    EXPECT_TRUE(alive(o));
}

}  // namespace common_program_test
