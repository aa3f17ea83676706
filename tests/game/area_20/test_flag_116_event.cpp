// File 15's flag-116 event in area 21 with its two figures: the set-up's eight
// parts and two children, the trigger at three points, the scene's states
// through the object pass with both figures answering its hand-shakes on flag
// 115 and its cues on flag 119, the camera moves C1-C10 and the requests
// P1-P7 against their rows; the slide, the growth and the figure's turn
// against the MIPS oracle (tests/game/oracle/area_flag_116_oracle.c).
#include <array>
#include <map>
#include <set>
#include <string>

#include "game/records/game_state.h"
#include "tests/game/area_20/area_20_fixture.h"

namespace flag_116_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

// Fixture for the event and its two figures. A test places an object, runs whole frames with
// main_frame, and reads states, counters and part fields back from memory, while fakes log the
// calls. A state's counter is compared before it is raised, so an action at value N falls on frame
// N + 1 of the state: a state that acts at 160 lasts 161 frames. Many expected frame counts below
// follow from this.
class Flag116Event : public Area20Test {
protected:
    // Addresses of the two figures' creation templates. The constructor ties each to its set-up
    // routine, so a figure can be placed alone, without the event.
    static constexpr uint32_t kFigureTemplate = 0x80252924, kCompanionTemplate = 0x80252938;
    // Words of module data that hold the two figures' object addresses. They are 0 until the
    // event's set-up has made the figures, and the routines treat 0 as a missing figure, which the
    // tests near the end use.
    static constexpr uint32_t kFigureWord = 0x8025A2A0, kCompanionWord = 0x8025A2A4;
    static constexpr uint32_t kEventCode = 0x801BBD94;
    // The z of the camera's eye. The figures compare it with 500 to decide whether some of their
    // sounds are played.
    static constexpr uint32_t kEyeZ = gametest::field_area::kSlot + 0x38;

    // Fills the image before any object exists. The order matters: the loop first gives each float
    // its own number, and the named constants then overwrite the places where a test needs a
    // particular value.
    Flag116Event() {
        image_template(kFigureTemplate, 0x46494731, a20::func_8024666C_112C4AC);
        image_template(kCompanionTemplate, 0x46494732, a20::func_8024714C_112CF8C);
        // The numbers run from 23 at 0x80258A5C to 113 at 0x80258BC4, all different, so a camera
        // or request row that reads the wrong address shows up as a wrong value.
        for (uint32_t a = 0x80258A5C; a <= 0x80258BC4; a += 4) image_f32(a, value(a));
        image_f32(0x80258A5C, 0.25f);  // the growth factor's start
        image_f32(0x80258A60, 370.0f);
        image_f32(0x80258A64, 386.0f);
        image_f32(0x80258A68, 1.5f);
        image_f64(0x80258A70, 2.0);
        // Three x, z pairs: (60, 60), (-60, 60) and (0, -70). The trigger test places the player
        // around these.
        const float points[6] = {60.0f, 60.0f, -60.0f, 60.0f, 0.0f, -70.0f};
        for (uint32_t k = 0; k < 6; ++k) image_f32(0x80258A78 + 4 * k, points[k]);
        image_f32(0x80258B4C, 4.0f);   // the slide's speed
        image_f64(0x80258B50, 0.9);    // its factor
        image_f64(0x80258B58, 0.5);    // its limit
        image_f32(0x80258B78, 10.0f);  // the vertical speed
        image_f64(0x80258B80, 0.25);
        image_f64(0x80258B88, 3.0);
        image_f32(0x80258B90, 0.5f);
        image_f64(0x80258B98, 3.3);
        image_f64(0x80258BA0, 1.7);
        image_f64(0x80258BA8, 0.1);
        // The first word of each animation reference. The low 12 bits come from the address, so
        // 0x8025297C holds 0x0040097C and a logged set_parts_vector call can be traced back to its
        // reference.
        for (uint32_t r : {0x8025294Cu, 0x80252958u, 0x80252964u, 0x80252970u, 0x8025297Cu, 0x80252994u, 0x802529A0u,
                           0x802529ACu, 0x802529B8u, 0x802529C4u, 0x802529D0u})
            image_u32(r, 0x00400000 | (r & 0xFFF));
    }
    // The float of module data at `a` the image holds unless named above.
    static float value(uint32_t a) { return static_cast<float>((a - 0x80258A00) / 4); }
    // A reference's first word as the image holds it.
    static uint32_t ref(uint32_t r) { return 0x00400000 | (r & 0xFFF); }

    // Installs the fakes on top of the base fixture's. The base set-up has to run first, since the
    // camera destroyed below and the memory written here come from it.
    void SetUp() override {
        Area20Test::SetUp();
        grouped = &fake(vram::sound_play_grouped);
        // Two answers of 1 and then 0: the event's last state repeats the approach until it
        // answers 0, so it lasts three frames.
        approach = &fake(fcv::camera_approach_step).returns({1, 1, 0});
        orbits = &fake(fcv::camera_orbit);
        vectors = &fake(vram::set_parts_vector);
        resets = &fake(vram::model_anim_reset_time);
        fake(vram::model_animate).does([this](uint8_t*, vuderu_context* c) {
            // The answer 1 means that the animation has ended. By default an animation therefore
            // ends on its first step, and a test that needs a longer run puts the model's header
            // into held.
            c->r2 = held.count(static_cast<uint32_t>(c->r5)) != 0 ? 0 : 1;
        });
        // A blend ends after its frame count, counted per model.
        blends = &fake(vram::model_animate_blend).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t header = static_cast<uint32_t>(c->r5);
            // The frame count is the sixth argument, which the calling convention puts on the
            // stack at offset 0x14. The logged calls show the same word as stack[1].
            const uint32_t frames = game::load_u32(r, static_cast<uint32_t>(c->r29) + 0x14);
            // The count belongs to the model and not to one blend, so a blend left half-way leaves
            // its count behind. Tests that measure a blend's length erase or clear the entry
            // first.
            uint32_t& n = blend_count[header];
            const bool done = ++n >= frames;
            // Back to 0 at the end, so that the model's next blend counts its full length again.
            if (done) n = 0;
            c->r2 = done ? 1 : 0;
        });
        creators = record_creators();
        run(vram::object_destroy, camera);  // the field camera stands still: the tests set its eye
        // The area's colour bytes. 11, 22, 33, 44 are 0x0B, 0x16, 0x21, 0x2C, which the set-up
        // test expects as the word 0x0B16212C in parts 3 and 4.
        mem().u8(0x801BCB22, 11).u8(0x801BCB23, 22).u8(0x801BCB24, 33).u8(0x801BCB25, 44);
    }
    // The model header is the key for both held and blend_count, because the animation fakes
    // receive it as their second argument.
    uint32_t header(uint32_t o) { return mem().u32(o + 0x5C); }
    // Follows the object's first part to that part's state block, where +4, +8 and +12 are the
    // position and +0x12 the heading. The object must already have a part, so call this only after
    // its set-up.
    uint32_t first_state(uint32_t o) { return mem().u32(mem().u32(o + 0x24) + 0x2C); }
    size_t sounds_of(uint32_t id) const {
        const auto all = ids(sounds);
        return static_cast<size_t>(std::count(all.begin(), all.end(), id));
    }
    // Counts over the whole test so far how often this reference was set. The reference is
    // recognised by its first word, the second argument of the call.
    size_t vectors_of(uint32_t r) const {
        return static_cast<size_t>(std::count_if(vectors->calls().begin(), vectors->calls().end(),
                                                 [r](const gametest::FakeCall& c) { return c.a[1] == ref(r); }));
    }
    // Frames until `o` is in `routine` (at most `limit`).
    uint32_t frames_until(uint32_t o, uint32_t routine, uint32_t limit = 10) {
        // A state that is never reached gives back the limit itself, so callers must check that
        // the result is below it.
        uint32_t n = 0;
        for (; state(o) != routine && n < limit; ++n) run(vram::main_frame);
        return n;
    }
    // The event made and set up, its figures up in their first states.
    uint32_t event() {
        // One frame is enough for the event's own set-up, but its children need some more. The
        // loop waits for the companion, and the first figure must then be standing in its first
        // state too.
        const uint32_t o = place(kFlag116, 0, 0, 0, 0, 722);
        run(vram::main_frame);
        EXPECT_EQ(state(o), a20::func_802453FC_112B23C);
        EXPECT_LT(frames_until(mem().u32(kCompanionWord), a20::func_8024723C_112D07C), 10u);
        EXPECT_EQ(state(mem().u32(kFigureWord)), a20::func_80246760_112C5A0);
        return o;
    }
    // A figure by itself, from its template, in its first state after the set-up.
    uint32_t figure(uint32_t tmpl, uint32_t first) {
        // No event stands above this figure. Tests that rely on the two figure words therefore
        // write them by hand.
        const uint32_t o = place(tmpl, 1, 0, 0, 0, 48);
        EXPECT_LT(frames_until(o, first), 10u);
        return o;
    }
    // Enters a state directly, without the scene that leads up to it. Tests then write the counter
    // or speed the state starts from, so that their frame counts do not depend on what ran before.
    void go(uint32_t o, uint32_t routine) { run(vram::object_set_state, o, routine); }

    std::set<uint32_t> held;  // model headers whose animation does not end
    // Blend steps taken so far for each model header. An entry that does not exist yet counts as
    // 0.
    std::map<uint32_t, uint32_t> blend_count;
    // Filled in SetUp and null before that. They keep the calls of the whole test, so many checks
    // take a count beforehand and compare the difference.
    Fake *grouped{}, *approach{}, *orbits{}, *vectors{}, *resets{}, *blends{}, *creators{};
};

// The set-up has to wait for its files, and with flag 116 already set it then goes to the idle
// state instead of making anything.
TEST_F(Flag116Event, WithFlag116SetNothingIsMadeOnceTheFilesAreResidentAndTheObjectIdles) {
    // The resource check answers 0 on two frames and 1 on the third, which gives the retry two
    // frames to be seen.
    resources->returns({0, 0, 1});
    run(vram::event_flag_set, 116);
    // Set on purpose: the full set-up clears flag 115, so finding it still set shows that this
    // path left the flags alone.
    run(vram::event_flag_set, 115);
    const uint32_t o = place(kFlag116, 0, 0, 0, 0, 722);
    for (int i = 0; i < 2; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_80244C10_112AA50) << "retried while the files are not resident";
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_802453F0_112B230);
    EXPECT_EQ(mem().u32(o + 0x24), 0u) << "no part";
    EXPECT_TRUE(children(o).empty()) << "no figure";
    EXPECT_EQ(mem().u32(kFigureWord), 0u);
    EXPECT_TRUE(flag(115)) << "flags untouched";
    // The player stands exactly on the first trigger point, and the idle state must not react.
    place_player(60.0f, 0.0f, 60.0f, 0);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_802453F0_112B230);
}

TEST_F(Flag116Event, TheSetUpMakesTheTwoFiguresAndTheEightPartsOfTheStructure) {
    // Both hand-shake flags start set, so the checks below prove that the set-up clears them. A
    // flag left over would send a figure on before its cue.
    run(vram::event_flag_set, 115);
    run(vram::event_flag_set, 119);
    const uint32_t o = place(kFlag116, 0, 0, 0, 0, 722);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_802453FC_112B23C);
    EXPECT_FALSE(flag(115));
    EXPECT_FALSE(flag(119));
    const uint32_t fig = mem().u32(kFigureWord), comp = mem().u32(kCompanionWord);
    ASSERT_NE(fig, 0u);
    ASSERT_NE(comp, 0u);
    EXPECT_TRUE(under(o, fig));
    EXPECT_TRUE(under(o, comp));
    EXPECT_EQ(f32(o + 0x94), -300.0f);
    EXPECT_EQ(f32(o + 0x98), -125.0f);
    EXPECT_EQ(f32(o + 0x9C), 378.0f);
    EXPECT_EQ(f32(o + 0xA0), 0.25f);
    ASSERT_NE(part(o, 7), 0u);
    EXPECT_EQ(part(o, 8), 0u) << "eight parts";
    // What is expected of one part: the priority in the part itself, the kind and entry handed to
    // its animation call, and the position and heading in its state block.
    struct Row {
        uint32_t priority;
        uint16_t kind, entry;
        float x, y, z;
        uint16_t heading;
    };
    // Parts share the structure's position with small offsets: parts 3 and 4 stand 8 before and
    // behind it in z (370 and 386 around 378), part 5 is 9.5 higher, and parts 6 and 7 lie 2 to
    // either side in x.
    const Row rows[8] = {{0x80000C00, 722, 0, -300.0f, -125.0f, 378.0f, 0},
                         {0x80000C00, 724, 5, -300.0f, -125.0f, 378.0f, 4096},
                         {0x80000C00, 724, 6, -300.0f, -125.0f, 378.0f, 4096},
                         {0x80000C00, 649, 7, -300.0f, -125.0f, 370.0f, 0},
                         {0x80000C00, 649, 8, -300.0f, -125.0f, 386.0f, 0},
                         {0x80000600, 724, 7, -300.0f, -115.5f, 378.0f, 0},
                         {0x80000C00, 724, 0, -298.0f, -125.0f, 378.0f, 0},
                         {0x80000C00, 724, 1, -302.0f, -125.0f, 378.0f, 0}};
    // One animation call for each part, in part order. This must hold before the loop indexes the
    // calls by part number.
    ASSERT_EQ(animations->count(), 8u);
    for (uint32_t i = 0; i < 8; ++i) {
        const Row& r = rows[i];
        const uint32_t c = compact(o, i);
        ASSERT_NE(c, 0u) << i;
        EXPECT_EQ(mem().u32(part(o, i) + 0x24), r.priority) << i;
        EXPECT_EQ(animations->calls()[i].a[1], i);
        EXPECT_EQ(animations->calls()[i].a[2], r.kind) << i;
        EXPECT_EQ(animations->calls()[i].a[3], r.entry) << i;
        EXPECT_EQ(f32(c + 4), r.x) << i;
        EXPECT_EQ(f32(c + 8), r.y) << i;
        EXPECT_EQ(f32(c + 12), r.z) << i;
        EXPECT_EQ(mem().u16(c + 0x12), r.heading) << i;
        // Part 5 is left out because its scale comes from module data and the growth factor. It is
        // checked on its own below.
        for (uint32_t k = 0; k < 3 && i != 5; ++k) {
            EXPECT_EQ(f32(c + 0x18 + 4 * k), 1.0f) << i;
        }
    }
    for (uint32_t i : {0u, 1u, 2u, 6u, 7u}) EXPECT_EQ(mem().u32(compact(o, i) + 0x30), 0x8017AD28u) << i;
    for (uint32_t i : {3u, 4u}) {
        EXPECT_EQ(mem().u32(compact(o, i) + 0x24), 0x413u) << "19, then 0x400";
        EXPECT_EQ(mem().u32(compact(o, i) + 0x4C), 0x0B16212Cu) << "the area's colour";
    }
    const uint32_t c5 = compact(o, 5);
    EXPECT_EQ(mem().u32(c5 + 0x24) & 0x100, 0x100u);
    EXPECT_EQ(mem().u32(c5 + 0x30), 0xC02529E0u);
    EXPECT_EQ(f32(c5 + 0x18), 1.5f);
    EXPECT_EQ(f32(c5 + 0x1C), 0.5f) << "0.25 x 2.0";
    EXPECT_EQ(f32(c5 + 0x20), 1.5f);
    EXPECT_EQ(mem().u32(c5 + 0x48), 0x00FFFF80u);
    // The figures come up in the next frames.
    EXPECT_LT(frames_until(fig, a20::func_80246760_112C5A0), 10u);
    EXPECT_EQ(state(comp), a20::func_8024723C_112D07C);
    EXPECT_EQ(f32(first_state(fig) + 4), -278.0f);
    EXPECT_EQ(f32(first_state(fig) + 8), -125.0f);
    EXPECT_EQ(f32(first_state(fig) + 12), value(0x80258BB0));
    EXPECT_EQ(mem().u16(first_state(fig) + 0x12), 4096u);
    EXPECT_EQ(f32(first_state(comp) + 4), -300.0f);
    EXPECT_EQ(f32(first_state(comp) + 8), -114.0f);
    EXPECT_EQ(f32(first_state(comp) + 12), 378.0f);
    EXPECT_EQ(mem().u16(first_state(comp) + 0x12), 0u);
    ASSERT_GE(creators->count(), 2u);
    // The two latest creations are the figures, the first figure before the companion, hence the
    // indices counted from the end.
    EXPECT_EQ(creators->calls()[creators->count() - 2].a[1], 48u);
    EXPECT_EQ(creators->calls()[creators->count() - 1].a[1], 45u);
    EXPECT_EQ(creators->calls()[creators->count() - 1].stack[0], a20::func_80247184_112CFC4);
}

// The reach includes its edge: 20.0 from a point still triggers and 20.1 does not. The player's
// height plays no part, since y is 50 in each case and the near ones still hit.
TEST_F(Flag116Event, EachOfTheThreePointsTriggersWithin20AndFlag116IsSetOnThatFrame) {
    struct Case {
        float x, z;
        bool hits;
    };
    // Each case moves away from a point along one axis, so the offset is the distance. The third
    // stands at (0, -50), exactly 20 from (0, -70).
    const Case cases[] = {{60.0f, 60.0f + 19.9f, true}, {-60.0f + 19.9f, 60.0f, true}, {0.0f, -70.0f + 20.0f, true},
                          {60.0f, 60.0f + 20.1f, false}, {-60.0f, 60.0f - 20.1f, false}};
    for (const Case& c : cases) {
        // A hit in the case before has set flag 116, and with it set the new event would go idle
        // instead of watching the points.
        run(vram::event_flag_clear, 116);
        const uint32_t o = place(kFlag116, 0, 0, 0, 0, 722);
        run(vram::main_frame);
        ASSERT_EQ(state(o), a20::func_802453FC_112B23C);
        hold_player();
        place_player(c.x, 50.0f, c.z, 0);
        // A movement for the trigger to stop: on a hit both words must be 0 afterwards.
        mem().f32(player + 0x40, 3.0f).f32(player + 0x48, 4.0f);
        const size_t made = count(0x80258780);
        run(vram::main_frame);
        EXPECT_EQ(state(o), c.hits ? a20::func_80245588_112B3C8 : a20::func_802453FC_112B23C) << c.x << " " << c.z;
        EXPECT_EQ(flag(116), c.hits);
        EXPECT_EQ(count(0x80258780) - made, c.hits ? 1u : 0u) << "C1";
        if (c.hits) {
            EXPECT_EQ(f32(player + 0x40), 0.0f);
            EXPECT_EQ(f32(player + 0x48), 0.0f);
            EXPECT_EQ(mem().u16(gs::at(gs::field_mode)), 1u);
            EXPECT_EQ(mem().u16(gs::at(gs::field_sub_mode)), 2u);
        }
        // Takes this event away so that the next case has a single one watching the player.
        run(vram::object_destroy, o);
    }
}

// Covers the gate on the walk-in state: while the player cannot take a request neither the counter
// nor the pending code moves, and afterwards a code other than 4 is consumed without effect.
TEST_F(Flag116Event, TheWalkInCountsOnlyWhileThePlayerCanTakeARequestAndOtherEventCodesAreLost) {
    const uint32_t o = event();
    go(o, a20::func_80245588_112B3C8);
    mem().u16(o + 0x3C, 0);
    mem().u16(gs::at(gs::field_mode), 2).u16(gs::at(gs::field_sub_mode), 1);  // the player cannot take a request
    mem().u16(kEventCode, 4);
    for (int i = 0; i < 20; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u16(o + 0x3C), 0u) << "not counted";
    EXPECT_EQ(mem().u16(kEventCode), 4u) << "not taken";
    field_held();
    // The code 4 still pending from the first half would be taken as soon as the field is held and
    // would end the state before P1.
    mem().u16(kEventCode, 0);
    // Twelve frames use up the counter values 0 to 11. The next frame reads 12 and makes the
    // request.
    for (int i = 0; i < 12; ++i) run(vram::main_frame);
    EXPECT_TRUE(action_log.empty()) << "counts 0..11";
    mem().u16(kEventCode, 7);
    run(vram::main_frame);
    ASSERT_EQ(action_log.size(), 1u) << "P1 at 12";
    EXPECT_EQ(mem().u16(kEventCode), 0u) << "code 7 taken and dropped";
    EXPECT_EQ(state(o), a20::func_80245588_112B3C8);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(action_log.size(), 1u) << "P1 once";
    // Code 4 is the one that moves the scene on. The same frame makes the second request, and the
    // counter starts again at 0 for the next state.
    mem().u16(kEventCode, 4);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_80245758_112B598);
    EXPECT_EQ(action_log.size(), 2u);
    EXPECT_EQ(mem().u16(o + 0x3C), 0u);
}

// After P5 (at 5) the state takes event codes only from the counter's 16 on:
// a code 4 already pending waits until then.
TEST_F(Flag116Event, TheStateAfterTheSecondCueTakesEventCodesFromItsCounters16On) {
    const uint32_t o = event();
    go(o, a20::func_80245CE4_112BB24);
    mem().u16(o + 0x3C, 0);
    mem().u16(kEventCode, 4);
    // The counter reads 0 to 16 on these 17 frames. Code 4 is pending from the first one but is
    // taken on the last, after P5 at 5 and before the sound at 20.
    EXPECT_EQ(frames_in(o, a20::func_80245CE4_112BB24, 100), 17u);
    EXPECT_EQ(state(o), a20::func_80245E8C_112BCCC);
    EXPECT_EQ(codes(), (std::vector<uint32_t>{4})) << "P5 at 5";
    EXPECT_EQ(sounds_of(440), 0u) << "20 not reached";
    EXPECT_EQ(count(0x80258900), 1u) << "C7";
}

// Covers the retry of C4: from the counter's 110 on, the placement asks for it again on each frame
// until the request answers 0, and then goes on.
TEST_F(Flag116Event, WhileC4IsStillMovingThePlacementRepeatsItWithTheCounterRunning) {
    const uint32_t o = event();
    auto* rec = requests;
    // Both 1 and 2 must count as still moving, so the wait cannot depend on one particular answer.
    std::vector<uint32_t> c4_answers = {1, 2, 1, 0};
    fake(vram::camera_move_request).does([&, rec](uint8_t*, vuderu_context* c) {
        // This fake takes the place of the recording one, so it has to log the call site itself.
        // Otherwise the counts by site below would find nothing.
        rec->calls.push_back({});
        rec->calls.back().site = static_cast<uint32_t>(c->r4);
        uint32_t answer = 0;
        // The answers are used up by C4 alone. Other moves, and C4 once the list is empty, get 0.
        if (static_cast<uint32_t>(c->r4) == 0x80258840 && !c4_answers.empty()) {
            answer = c4_answers.front();
            c4_answers.erase(c4_answers.begin());
        }
        c->r2 = answer;
    });
    go(o, a20::func_80245758_112B598);
    mem().u16(o + 0x3C, 0);
    // The counter values 0 to 109: C3 falls at 50, and C4 is not due before 110.
    for (int i = 0; i < 110; ++i) run(vram::main_frame);
    EXPECT_EQ(count(0x80258840), 0u);
    EXPECT_EQ(count(0x80258800), 1u) << "C3 at 50";
    // Counter 110 to 113, one frame for each of the answers 1, 2, 1 and 0. The state is left on
    // the frame of the 0.
    EXPECT_EQ(frames_in(o, a20::func_80245758_112B598), 4u);
    EXPECT_EQ(count(0x80258840), 4u) << "C4 each frame until it answers 0";
    EXPECT_EQ(state(o), a20::func_80245988_112B7C8);
    EXPECT_EQ(mem().u16(o + 0x3C), 0u);
    EXPECT_EQ(frames_in(o, a20::func_80245988_112B7C8), 161u) << "acts on the value 160";
}

// The whole scene with both figures alive. The hand-shakes are exercised for real: the event sets
// flags 115 and 119, and the figures take them in their own states during the same object passes.
TEST_F(Flag116Event, TheSceneRunsThroughItsStatesWithBothFiguresToTheHandBack) {
    // Left set before the event exists. The set-up clears it, so the first figure stays in its
    // waiting loop.
    run(vram::event_flag_set, 115);
    const uint32_t o = event();
    const uint32_t fig = mem().u32(kFigureWord), comp = mem().u32(kCompanionWord);
    ASSERT_EQ(state(fig), a20::func_80246760_112C5A0);
    ASSERT_EQ(state(comp), a20::func_8024723C_112D07C);
    // Before the trigger the first figure loops B0, B1, B2 and blends back.
    for (int i = 0; i < 30; ++i) run(vram::main_frame);
    EXPECT_GE(vectors_of(0x80252964), 2u) << "B2 more than once";
    EXPECT_EQ(state(comp), a20::func_8024723C_112D07C) << "the companion waits for its cue";
    // The trigger at the second point.
    hold_player();
    // Ten units from the second point (-60, 60), well inside the reach.
    place_player(-60.0f, 0.0f, 70.0f, 0);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80245588_112B3C8);
    field_held();
    // Thirteen frames bring the counter to 12, where P1 is made. Code 4 then ends the walk-in.
    for (int i = 0; i < 13; ++i) run(vram::main_frame);
    ASSERT_EQ(action_log.size(), 1u);
    mem().u16(kEventCode, 4);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80245758_112B598);
    EXPECT_EQ(ids(sounds).back(), 7u);
    // The placement: the player put in place once; at 50 the companion's cue.
    run(vram::main_frame);
    EXPECT_EQ(f32(player_state() + 4), value(0x80258AC8));
    EXPECT_EQ(f32(player_state() + 12), value(0x80258ACC));
    EXPECT_EQ(mem().u16(player_state() + 0x12), 4096u);
    // One placement frame has already run, so the loop starts at 1 and stops after counter value
    // 49. The following frame reads 50 and gives the cue.
    for (int i = 1; i < 50; ++i) run(vram::main_frame);
    EXPECT_EQ(state(comp), a20::func_8024723C_112D07C);
    run(vram::main_frame);
    EXPECT_EQ(state(comp), a20::func_80247284_112D0C4) << "flag 119 taken in the same frame";
    EXPECT_FALSE(flag(119));
    EXPECT_EQ(grouped->calls().back().a[0], 124u);
    ASSERT_LT(frames_in(o, a20::func_80245758_112B598), 100u);
    ASSERT_EQ(state(o), a20::func_80245988_112B7C8);
    ASSERT_LT(frames_in(o, a20::func_80245988_112B7C8), 200u);
    // The pan: C5 every frame; at 30 the first hand-over, which the figure
    // takes at the end of its B2.
    ASSERT_EQ(state(o), a20::func_802459C8_112B808);
    const size_t c5 = count(0x80258880);
    // Long enough for the hand-over at 30 and for the figure to reach the end of its running
    // animation, which is where it looks at the flag.
    for (int i = 0; i < 50; ++i) run(vram::main_frame);
    EXPECT_FALSE(flag(115)) << "taken by the figure";
    EXPECT_EQ(state(fig), a20::func_80246A44_112C884) << "B4 played, resting before B0";
    ASSERT_LT(frames_in(o, a20::func_802459C8_112B808), 200u);
    EXPECT_EQ(count(0x80258880) - c5, 181u) << "C5 on each of the 181 frames";
    EXPECT_EQ(mem().u16(o + 0x3C), 181u) << "left at 181";
    ASSERT_EQ(state(o), a20::func_80245BCC_112BA0C);
    // Code 4: P4, the companion sent to its closing blend; the second cue
    // 5 frames later is not consumed.
    EXPECT_NE(state(comp), a20::func_8024770C_112D54C);
    // Earlier blends may have left a count for this model. Without the erase the closing blend
    // could end before its 10 frames.
    blend_count.erase(header(comp));
    mem().u16(kEventCode, 4);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_80245C60_112BAA0);
    EXPECT_EQ(state(comp), a20::func_8024770C_112D54C);
    for (int i = 0; i < 6; ++i) run(vram::main_frame);
    EXPECT_TRUE(flag(119)) << "the second cue stays set";
    // The frame that sent the companion here already steps the blend: 1 frame, the 6 above and
    // these 3 make 10.
    EXPECT_EQ(frames_until(comp, a20::func_802477B0_112D5F0), 3u) << "the closing blend's 10 frames";
    mem().u16(kEventCode, 4);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80245CE4_112BB24);
    // P5 at 5, sound 440 at 20 and 32, then code 4.
    for (int i = 0; i < 33; ++i) run(vram::main_frame);
    EXPECT_EQ(sounds_of(440), 2u);
    EXPECT_EQ(action_log.size(), 5u) << "P5";
    mem().u16(kEventCode, 4);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80245E8C_112BCCC);
    // The second hand-over at 30, the figure's answer from 90 on.
    ASSERT_LT(frames_in(o, a20::func_80245E8C_112BCCC, 400), 400u);
    EXPECT_FALSE(flag(115));
    EXPECT_EQ(state(fig), a20::func_80246EB8_112CCF8);
    // The slide's starting speed, loaded from 0x80258B4C when this state ends.
    EXPECT_EQ(f32(o + 0x40), 4.0f);
    // The slide, then the lift with the companion's first part.
    ASSERT_EQ(state(o), a20::func_80246020_112BE60);
    const uint32_t c3 = compact(o, 3), c4 = compact(o, 4);
    // Up to counter 14 the parts stand still. The slide then runs until the speed has fallen below
    // its limit.
    const uint32_t slide = frames_in(o, a20::func_80246020_112BE60);
    EXPECT_EQ(slide, 15u + 20u) << "15 frames, then the oracle's 20";
    EXPECT_EQ(mem().u32(c3 + 4), 0xC3A79187u) << "the oracle's x3";
    EXPECT_EQ(mem().u32(c4 + 4), 0x43A79187u);
    ASSERT_EQ(state(o), a20::func_802461CC_112C00C);
    EXPECT_EQ(f32(o + 0x44), 10.0f);
    // Taken before the lift, because the companion must rise by the same amount as the structure
    // and not to a fixed height.
    const float comp_y = f32(first_state(comp) + 8);
    const size_t orbit_before = orbits->count();
    // Counter values 0 to 60. The camera orbits on each of these frames, while the lift covers the
    // values 30 to 60, which are 31 frames.
    EXPECT_EQ(frames_in(o, a20::func_802461CC_112C00C), 61u);
    EXPECT_EQ(orbits->count() - orbit_before, 61u);
    EXPECT_EQ(orbits->calls().back().a[0], o);
    EXPECT_EQ(orbits->calls().back().a[1], 0u);
    EXPECT_EQ(orbits->calls().back().a[2], 0u);
    EXPECT_EQ(orbits->calls().back().a[3], 11u);
    // 31 frames of lift, 10.0 falling by 0.5: 310 - 0.5 (0 + ... + 30) = 77.5.
    EXPECT_EQ(f32(o + 0x98), -125.0f + 77.5f);
    EXPECT_EQ(f32(first_state(comp) + 8), comp_y + 77.5f) << "the companion carried";
    EXPECT_EQ(f32(compact(o, 0) + 8), -47.5f);
    // The two outer parts each drift 0.25 a frame during the lift, 7.75 in all, from -298 to
    // -305.75 and from -302 to -294.25.
    EXPECT_EQ(f32(compact(o, 6) + 4), -298.0f - 31 * 0.25f);
    EXPECT_EQ(f32(compact(o, 7) + 4), -302.0f + 31 * 0.25f);
    EXPECT_EQ(mem().u8(part(o, 0) + 0x22), 0u) << "part 0 hidden";
    EXPECT_EQ(state(fig), a20::func_80246F44_112CD84) << "flag 115 taken in the same frame";
    EXPECT_FALSE(flag(115));
    // The figure turns, asks for D1 and destroys both figures; the event
    // takes the last flag 115 and eases the camera back.
    ASSERT_LT(frames_in(o, a20::func_80246388_112C1C8, 300), 300u);
    EXPECT_FALSE(under(o, fig)) << "destroyed";
    EXPECT_FALSE(under(o, comp)) << "destroyed";
    EXPECT_EQ(count(0x80258A00), 1u) << "D1";
    EXPECT_TRUE(flag(115)) << "tested, not cleared";
    ASSERT_EQ(state(o), a20::func_802463EC_112C22C);
    EXPECT_EQ(frames_in(o, a20::func_802463EC_112C22C), 3u) << "until the approach answers 0";
    EXPECT_EQ(state(o), a20::func_802453F0_112B230);
    ASSERT_EQ(approach->count(), 3u);
    const gametest::FakeCall& a = approach->calls().back();
    EXPECT_EQ(a.a[0], o);
    // The player was put at z value(0x80258ACC), which is 51, so the camera's goal lies at 91.
    EXPECT_FLOAT_EQ(std::bit_cast<float>(a.a[3]), value(0x80258ACC) + 40.0f) << "40.0 behind at heading 4096";
    EXPECT_EQ(std::bit_cast<float>(a.a[2]), 20.0f);
    EXPECT_EQ(std::bit_cast<float>(a.stack[1]), 17.0f);
    EXPECT_EQ(std::bit_cast<float>(a.stack[3]), 0.5f) << "[0x80258B90]";
    EXPECT_EQ(count(0x80258AC0), 1u) << "C10";
    EXPECT_EQ(ids(grouped), (std::vector<uint32_t>{124, 38, 49}));
    EXPECT_EQ(sounds_of(441), 1u);
    EXPECT_EQ(sounds_of(442), 1u);
    EXPECT_EQ(sounds_of(7), 2u);
    std::vector<uint32_t> codes;
    for (const auto& act : action_log) codes.push_back(act.code);
    EXPECT_EQ(codes, (std::vector<uint32_t>{2, 3, 4, 5, 4, 5, 1})) << "P1-P7";
    // Their records, byte for byte (a field no row names stays 0).
    const Record p[7] = {Record{}.f(0x00, -304.0f).f(0x04, value(0x80258AA8)).f(0x08, 0.0f).h(0x0C, 4352)
                             .w(0x10, 0x0168003F).f(0x14, value(0x80258AAC)).h(0x18, 0).h(0x1A, 0),
                         Record{}.h(0x00, 4096).w(0x04, 0x01680041).f(0x08, 1.0f).h(0x0C, 10),
                         Record{}.h(0x00, 0).w(0x04, 0x04100043).f(0x08, 4.0f),
                         Record{}.h(0x00, 4096).w(0x04, 0x04100022).f(0x08, 1.5f).h(0x0C, 6),
                         Record{}.h(0x00, 4096).w(0x04, 0x04100023).f(0x08, 1.0f),
                         Record{}.h(0x00, 4352).w(0x04, 0x01680041).f(0x08, 1.0f).h(0x0C, 10),
                         Record{}};
    // The size check keeps the loop inside the log if the comparison of codes above has already
    // failed, since that one does not stop the test.
    for (size_t i = 0; i < 7 && i < action_log.size(); ++i)
        EXPECT_EQ(action_log[i].record, p[i].bytes) << "P" << i + 1;
    // The camera moves, each as its row gives it: the staged ones read back
    // from the staging floats, C5 what C3 staged, C10 the camera's own view.
    const auto v = value;
    // Reads the camera's own eye and target as they stand at the end of the scene. C10 starts from
    // the current view, so its expected row cannot come from module data.
    const auto cam = [&](uint32_t off) { return f32(gametest::field_area::kSlot + off); };
    // One row for each camera move, led by the request's call site, which is also how the logged
    // call is looked up.
    const CameraRow c[10] = {
        {0x80258780, 536, 0, 1, 0.0f, {v(0x80258A90), v(0x80258A94), v(0x80258A98)}, 0.0f,
         {v(0x80258A9C), v(0x80258AA0), v(0x80258AA4)}},
        {0x802587C0, 588, 0, 1, 0.0f, {v(0x80258AB0), v(0x80258AB4), v(0x80258AB8)}, 0.0f,
         {v(0x80258ABC), v(0x80258AC0), v(0x80258AC4)}},
        {0x80258800, 625, 0, 1, 0.0f, {v(0x80258AD0), v(0x80258AD4), v(0x80258AD8)}, 0.0f,
         {-278.0f, v(0x80258ADC), v(0x80258AE0)}},
        {0x80258840, 637, 0, 2, v(0x80258AE4), {v(0x80258AE8), v(0x80258AEC), v(0x80258AF0)}, v(0x80258AF4),
         {v(0x80258AF8), v(0x80258AFC), v(0x80258B00)}},
        {0x80258880, 674, 0, 2, v(0x80258B04), {v(0x80258AD0), v(0x80258AD4), v(0x80258AD8)}, v(0x80258B08),
         {-278.0f, v(0x80258ADC), v(0x80258AE0)}},
        {0x802588C0, 689, 0, 1, 0.0f, {v(0x80258B0C), v(0x80258B10), v(0x80258B14)}, 0.0f,
         {v(0x80258B18), v(0x80258B1C), v(0x80258B20)}},
        {0x80258900, 777, 0, 1, 0.0f, {v(0x80258B24), v(0x80258B28), v(0x80258B2C)}, 0.0f,
         {-278.0f, v(0x80258B30), v(0x80258B34)}},
        {0x80258940, 823, 0, 1, 0.0f, {-330.0f, v(0x80258B38), v(0x80258B3C)}, 0.0f,
         {v(0x80258B40), v(0x80258B44), v(0x80258B48)}},
        {0x80258980, 861, 0, 1, 0.0f, {v(0x80258B60), v(0x80258B64), v(0x80258B68)}, 0.0f,
         {v(0x80258B6C), v(0x80258B70), v(0x80258B74)}},
        {0x80258AC0, 935, 2, 1, 0.0f, {cam(0x30), cam(0x34), cam(0x38)}, 0.0f, {cam(0x3C), cam(0x40), cam(0x44)}},
    };
    for (size_t i = 0; i < 10; ++i) expect_row(last(c[i].site), c[i], o, "C" + std::to_string(i + 1));
    // C4 and C5 are left out: their states may ask for them on more than one frame.
    for (uint32_t site : {0x80258780u, 0x802587C0u, 0x80258800u, 0x802588C0u, 0x80258900u, 0x80258940u, 0x80258980u,
                          0x80258AC0u})
        EXPECT_EQ(count(site), 1u) << std::hex << site << ": once";
}

}  // namespace flag_116_test

namespace flag_116_test {

// The slide of parts 3 and 4 as the oracle computes it; a speed equal to the
// limit goes on.
TEST_F(Flag116Event, TheSlideEndsOnTheFirstFrameTheScaledSpeedIsBelowTheLimit) {
    struct Case {
        float start;
        double factor, limit;
        uint32_t frames, x3, speed;  // slide frames, part 3's x and the speed at the end
    };
    // With a start of 1.0, frame 1 moves x to -301 and halves the speed to 0.5, which is not below
    // the limit. Frame 2 moves x to -301.5 and leaves 0.25, which ends the slide. So a frame moves
    // first, then scales the speed, then compares.
    const Case cases[] = {{1.0f, 0.5, 0.5, 2, 0xC396C000u, 0x3E800000u},  // -301.5: 0.5 equals the limit, then 0.25
                          {4.0f, 0.9, 0.5, 20, 0xC3A79187u, 0x3EF8FD2Eu}};  // the oracle's (single gives 0x3EF8FD26)
    for (const Case& c : cases) {
        const uint32_t o = event();
        // Changes a double in memory while the test runs. The machine is big-endian, so the high
        // word goes to the lower address.
        const auto put = [&](uint32_t at, double d) {
            const uint64_t bits = std::bit_cast<uint64_t>(d);
            mem().u32(at, static_cast<uint32_t>(bits >> 32)).u32(at + 4, static_cast<uint32_t>(bits));
        };
        put(0x80258B50, c.factor);
        put(0x80258B58, c.limit);
        go(o, a20::func_80246020_112BE60);
        // Replaces the speed the previous state would have loaded, so that the case's own start is
        // used.
        mem().u16(o + 0x3C, 0).f32(o + 0x40, c.start);
        const size_t sound = sounds_of(441), c9 = count(0x80258980);
        // Counter values 0 to 14, the wait before the slide. Neither the sound nor the movement
        // may start here.
        for (int i = 0; i < 15; ++i) run(vram::main_frame);
        EXPECT_EQ(sounds_of(441), sound);
        EXPECT_EQ(f32(compact(o, 3) + 4), -300.0f) << "still before 15";
        EXPECT_EQ(frames_in(o, a20::func_80246020_112BE60, 200), c.frames) << c.factor;
        EXPECT_EQ(sounds_of(441), sound + 1);
        // Compared as bits, since the factor is a double and the same sum in single precision ends
        // on a slightly different number.
        EXPECT_EQ(mem().u32(compact(o, 3) + 4), c.x3) << c.factor;
        EXPECT_EQ(mem().u32(o + 0x40), c.speed) << c.factor;
        EXPECT_EQ(f32(compact(o, 4) + 4), -f32(compact(o, 3) + 4)) << "the mirror image";
        EXPECT_EQ(state(o), a20::func_802461CC_112C00C);
        EXPECT_EQ(count(0x80258980), c9 + 1) << "C9";
        run(vram::object_destroy, o);
    }
}

// Part 5 in the states that call 0x80246598: height and scale by the growth
// factor, 22 units of turn wrapping at 8192, the factor never above 1.0.
TEST_F(Flag116Event, PartFiveGrowsAsTheOracleComputesAndTheFactorStopsAt1) {
    const uint32_t o = event();
    go(o, a20::func_80245BCC_112BA0C);
    const uint32_t c5 = compact(o, 5);
    // 0x1FF0 is 8176, only 16 below the wrap, so the first step of 22 already crosses it.
    mem().u16(c5 + 0x12, 0x1FF0);
    // The oracle's part-5 height, scale y and factor after each frame.
    const uint32_t golden[10][3] = {
        {0xC2E5599Au, 0x3ED9999Au, 0x3EB33333u}, {0xC2E4B0A4u, 0x3F1851EBu, 0x3EE66666u},
        {0xC2E407AEu, 0x3F43D70Au, 0x3F0CCCCDu}, {0xC2E35EB8u, 0x3F6F5C29u, 0x3F266667u},
        {0xC2E2B5C3u, 0x3F8D70A4u, 0x3F400001u}, {0xC2E20CCDu, 0x3FA33334u, 0x3F59999Bu},
        {0xC2E163D7u, 0x3FB8F5C4u, 0x3F733335u}, {0xC2E0BAE1u, 0x3FCEB853u, 0x3F800000u},
        {0xC2E06666u, 0x3FD9999Au, 0x3F800000u}, {0xC2E06666u, 0x3FD9999Au, 0x3F800000u}};
    for (int i = 0; i < 10; ++i) {
        run(vram::main_frame);
        EXPECT_EQ(mem().u32(c5 + 8), golden[i][0]) << i;
        EXPECT_EQ(mem().u32(c5 + 0x1C), golden[i][1]) << i;
        EXPECT_EQ(mem().u32(o + 0xA0), golden[i][2]) << i;
        EXPECT_LE(f32(o + 0xA0), 1.0f);
    }
    // Ten frames turn it by 220: 8176 + 220 = 8396, which wraps to 204.
    EXPECT_EQ(mem().u16(c5 + 0x12), static_cast<uint16_t>((0x1FF0 + 220) & 0x1FFF));
    EXPECT_EQ(state(o), a20::func_80245BCC_112BA0C) << "no code 4";
}

}  // namespace flag_116_test

namespace flag_116_test {

TEST_F(Flag116Event, AFlag115SetMidAnimationIsNoticedOnlyAtItsEnd) {
    struct Case {
        uint32_t routine, next, reference;  // the reference set when the flag is taken (0: none)
    };
    // The first state leads to B4 and stores its reference at once. The second starts a blend: it
    // resets the animation time and plays sound 1639 but stores no reference.
    for (const Case c : {Case{a20::func_80246874_112C6B4, a20::func_802469F8_112C838, 0x8025297C},
                         Case{a20::func_80246B38_112C978, a20::func_80246C20_112CA60, 0}}) {
        const uint32_t fig = figure(kFigureTemplate, a20::func_80246760_112C5A0);
        go(fig, c.routine);
        // Keeps the animation from ending, so that the flag is pending for five frames in the
        // middle of a run.
        held.insert(header(fig));
        run(vram::event_flag_set, 115);
        for (int i = 0; i < 5; ++i) run(vram::main_frame);
        EXPECT_EQ(state(fig), c.routine);
        EXPECT_TRUE(flag(115));
        held.clear();
        // Counted after the waiting frames, so the differences below belong to the single frame on
        // which the animation ends.
        const size_t v = vectors->count(), r = resets->count(), s1639 = sounds_of(1639);
        run(vram::main_frame);
        EXPECT_EQ(state(fig), c.next);
        EXPECT_FALSE(flag(115));
        if (c.reference != 0) {
            ASSERT_EQ(vectors->count(), v + 1);
            EXPECT_EQ(vectors->calls().back().a[1], ref(c.reference));
        } else {
            EXPECT_EQ(vectors->count(), v) << "nothing set";
            EXPECT_EQ(resets->count(), r + 1);
            EXPECT_EQ(sounds_of(1639), s1639 + 1);
        }
        run(vram::object_destroy, fig);
    }
    // Without the flag: back to the loop.
    const uint32_t fig = figure(kFigureTemplate, a20::func_80246760_112C5A0);
    go(fig, a20::func_80246874_112C6B4);
    // Any value but 0, to show that the way back into the loop clears the counter.
    mem().u16(fig + 0x90, 9);
    run(vram::main_frame);
    EXPECT_EQ(state(fig), a20::func_80246920_112C760);
    EXPECT_EQ(mem().u16(fig + 0x90), 0u);
}

// The state leaves by its counter alone. Its blend is 15 frames long, so the fake reports an end
// on the 15th and the 30th frame, and neither may cut the state short.
TEST_F(Flag116Event, AfterThirtyFramesB4IsSetWhetherOrNotTheBlendTowardB3HasEnded) {
    const uint32_t fig = figure(kFigureTemplate, a20::func_80246760_112C5A0);
    go(fig, a20::func_80246C20_112CA60);
    mem().u16(fig + 0x90, 0);
    const size_t b = blends->count();
    // The counter reads 0 to 30, and the frame that reads 30 sets B4 and leaves.
    EXPECT_EQ(frames_in(fig, a20::func_80246C20_112CA60), 31u);
    EXPECT_EQ(blends->count() - b, 31u) << "a blend step every frame";
    for (size_t i = b; i < blends->count(); ++i) {
        EXPECT_EQ(blends->calls()[i].a[2], ref(0x80252970)) << "toward B3";
        EXPECT_EQ(blends->calls()[i].stack[1], 15u);
    }
    EXPECT_EQ(vectors->calls().back().a[1], ref(0x8025297C)) << "B4";
    EXPECT_EQ(state(fig), a20::func_80246CDC_112CB1C);
}

// The turn from 4096 by 182 a frame stops at the first heading below 1821,
// as the oracle runs it; the blend to B6 ends on its 30th frame with D1.
TEST_F(Flag116Event, TheFiguresTurnStopsAt1730AndTheBlendEndsWithItsView) {
    const uint32_t fig = figure(kFigureTemplate, a20::func_80246760_112C5A0);
    go(fig, a20::func_80246F44_112CD84);
    mem().u16(first_state(fig) + 0x12, 4096);
    // The blend has to start at 0 here for its end to fall on the 30th frame.
    blend_count.clear();
    // Twelve steps give 4096 - 12 x 182 = 1912, still not below 1821, so a thirteenth follows and
    // gives 1730. From there on the heading stays.
    const int16_t golden[16] = {3914, 3732, 3550, 3368, 3186, 3004, 2822, 2640,
                               2458, 2276, 2094, 1912, 1730, 1730, 1730, 1730};  // the oracle's
    for (int i = 0; i < 16; ++i) {
        run(vram::main_frame);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(first_state(fig) + 0x12)), golden[i]) << i + 1;
    }
    EXPECT_EQ(count(0x80258A00), 0u);
    // Fourteen more frames make 30, the length of the blend. The heading must not move while the
    // blend runs on.
    for (int i = 16; i < 30; ++i) run(vram::main_frame);
    ASSERT_EQ(state(fig), a20::func_802470E0_112CF20);
    EXPECT_EQ(static_cast<int16_t>(mem().u16(first_state(fig) + 0x12)), 1730);
    ASSERT_EQ(count(0x80258A00), 1u);
    const auto v = value;
    expect_row(last(0x80258A00),
               {0x80258A00, 1232, 0, 1, 0.0f, {v(0x80258BB4), -87.5f, v(0x80258BB8)}, 0.0f,
                {v(0x80258BBC), v(0x80258BC0), v(0x80258BC4)}},
               fig, "D1");
    EXPECT_EQ(f32(0x801BBDDC), -87.5f) << "staged";
    EXPECT_EQ(vectors->calls().back().a[1], ref(0x802529A0)) << "B6";
    EXPECT_EQ(mem().u16(fig + 0x90), 0u);
}

// The eye counts as near while its z is below 500, with 500.0 itself already far. The sign is
// kept, so -40 is near.
TEST_F(Flag116Event, Sound437IsSkippedWhileTheEyeIsAt500OrFartherAnd1639AlwaysPlays) {
    struct Case {
        float eye_z;
        size_t plays;
    };
    for (const Case c : {Case{499.9f, 1}, Case{500.0f, 0}, Case{-40.0f, 1}, Case{800.0f, 0}}) {
        const uint32_t fig = figure(kFigureTemplate, a20::func_80246760_112C5A0);
        mem().f32(kEyeZ, c.eye_z);
        go(fig, a20::func_80246920_112C760);
        // The earlier frames of this figure may have left blend steps behind, which would shorten
        // the 10 frames expected below.
        blend_count.clear();
        const size_t before = sounds_of(437), b1639 = sounds_of(1639);
        EXPECT_EQ(frames_in(fig, a20::func_80246920_112C760), 10u);
        EXPECT_EQ(sounds_of(437) - before, c.plays) << c.eye_z;
        run(vram::main_frame);  // 0x80246760 at its first end
        EXPECT_EQ(sounds_of(1639) - b1639, 1u) << c.eye_z;
        run(vram::object_destroy, fig);
    }
}

// Fixes the order of the figure's last frame. The event waits for flag 115 to end the scene, so
// the flag may be set only when both figures are gone.
TEST_F(Flag116Event, TheFigureDestroysItselfThenTheCompanionThenSetsTheFlag) {
    const uint32_t fig = figure(kFigureTemplate, a20::func_80246760_112C5A0);
    const uint32_t comp = figure(kCompanionTemplate, a20::func_8024723C_112D07C);
    // The figures were placed without the event, so the words through which the routine finds them
    // have to be filled here.
    mem().u32(kFigureWord, fig).u32(kCompanionWord, comp);
    go(fig, a20::func_802470E0_112CF20);
    mem().u16(fig + 0x90, 0);
    struct Destroyed {
        uint32_t object;
        bool flag_set;
    };
    std::vector<Destroyed> order;
    // Flag 115 is bit 3 of byte 14 of the flags: 115 / 8 = 14 with a remainder of 3.
    const uint32_t flag_byte = game::event_flags::kFirst + 115 / 8;
    // Stands in for the real destruction: it notes the object and whether the flag was already set
    // at that moment. Nothing is really removed, so the order can be read afterwards.
    fake(vram::object_destroy).does([&](uint8_t* r, vuderu_context* c) {
        order.push_back({static_cast<uint32_t>(c->r4), (game::load_u8(r, flag_byte) & (1u << (115 % 8))) != 0});
    });
    // Counter values 0 to 39. The next frame reads 40 and acts.
    for (int i = 0; i < 40; ++i) run(vram::main_frame);
    EXPECT_TRUE(order.empty()) << "not before the counter reads 40";
    run(vram::main_frame);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].object, fig);
    EXPECT_EQ(order[1].object, comp);
    EXPECT_FALSE(order[0].flag_set);
    EXPECT_FALSE(order[1].flag_set);
    EXPECT_TRUE(flag(115)) << "after both";
}

// A 0 in the companion's word: the steps through it are skipped (the event's
// hand-over to its closing blend, its lift, its destruction).
TEST_F(Flag116Event, AMissingCompanionIsSkippedAndTheSceneGoesOn) {
    const uint32_t o = event();
    const uint32_t fig = mem().u32(kFigureWord);
    mem().u32(kCompanionWord, 0);
    go(o, a20::func_80245BCC_112BA0C);
    mem().u16(kEventCode, 4);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_80245C60_112BAA0);
    go(o, a20::func_802461CC_112C00C);
    // Counter 30 is the first frame of the lift. One frame at speed 10 raises the structure from
    // -125 to -115.
    mem().u16(o + 0x3C, 30).f32(o + 0x44, 10.0f);
    run(vram::main_frame);
    EXPECT_EQ(f32(o + 0x98), -115.0f) << "the structure lifted";
    go(fig, a20::func_802470E0_112CF20);
    mem().u16(fig + 0x90, 40);
    // Cleared first, so that finding it set at the end is the figure's doing and not a remainder
    // of the event's states.
    run(vram::event_flag_clear, 115);
    run(vram::main_frame);
    EXPECT_FALSE(under(o, fig)) << "destroyed";
    EXPECT_TRUE(flag(115));
}

// An event object without its parts: the states skip the parts and go on.
TEST_F(Flag116Event, WithoutItsPartsTheStatesSkipThemAndGoOn) {
    const uint32_t o = place(kFlag116, 0, 0, 0, 0, 722);
    // No frame has run since the object was placed, so its set-up has not made any parts when the
    // state is entered.
    go(o, a20::func_80246020_112BE60);
    // Counter 15 skips the wait, so the slide's own arithmetic starts at once and has to end by
    // the speed alone.
    mem().u16(o + 0x3C, 15).f32(o + 0x40, 4.0f);
    EXPECT_LT(frames_in(o, a20::func_80246020_112BE60, 100), 100u);
    EXPECT_EQ(state(o), a20::func_802461CC_112C00C);
    EXPECT_LT(frames_in(o, a20::func_802461CC_112C00C, 100), 100u);
    EXPECT_EQ(state(o), a20::func_80246388_112C1C8);
    go(o, a20::func_80245BCC_112BA0C);
    // Without part 5 there is nothing to scale, yet one frame must still raise the factor by 0.1,
    // from 0.5 to 0.6.
    mem().f32(o + 0xA0, 0.5f);
    run(vram::main_frame);
    EXPECT_EQ(f32(o + 0xA0), 0.6f) << "the factor still raised";
}

}  // namespace flag_116_test

namespace flag_116_test {

// The cue is a flag and not an event in time, so one set before the companion exists is still
// taken on the first frame of its waiting state.
TEST_F(Flag116Event, TheCompanionWithFlag119AlreadySetOpensAtOnce) {
    run(vram::event_flag_set, 119);
    const uint32_t comp = figure(kCompanionTemplate, a20::func_8024723C_112D07C);
    run(vram::main_frame);
    EXPECT_EQ(state(comp), a20::func_80247284_112D0C4);
    EXPECT_FALSE(flag(119));
    run(vram::main_frame);
    EXPECT_EQ(state(comp), a20::func_802472D4_112D114) << "the opening's end";
    EXPECT_EQ(resets->count(), 1u);
}

// The cue wins over a blend or animation end in the same frame: the figure
// ends the frame in its closing blend.
TEST_F(Flag116Event, TheCueWinsOverAnEndInTheSameFrame) {
    struct Case {
        uint32_t routine;
        uint32_t reference;  // stored at the end all the same (0: none)
    };
    // The first two states store their next reference when the blend or animation ends, and the
    // cue then still decides the state. The other two store nothing on this frame.
    for (const Case c : {Case{a20::func_80247498_112D2D8, 0x802529C4}, Case{a20::func_8024763C_112D47C, 0x802529B8},
                         Case{a20::func_80247380_112D1C0, 0}, Case{a20::func_80247568_112D3A8, 0}}) {
        const uint32_t comp = figure(kCompanionTemplate, a20::func_8024723C_112D07C);
        go(comp, c.routine);
        // Two runs already counted, so the end in this frame is the third, the one that would
        // leave the A1 loop if there were no cue.
        mem().u16(comp + 0x92, 2);
        blend_count[header(comp)] = 9;  // the 10-frame blend ends in this frame
        run(vram::event_flag_set, 119);
        const size_t v = vectors->count();
        run(vram::main_frame);
        EXPECT_EQ(state(comp), a20::func_8024770C_112D54C) << std::hex << c.routine;
        EXPECT_FALSE(flag(119));
        if (c.reference != 0) {
            ASSERT_EQ(vectors->count(), v + 1);
            EXPECT_EQ(vectors->calls().back().a[1], ref(c.reference));
        }
        run(vram::object_destroy, comp);
    }
    // 0x8024770C has no cue check.
    const uint32_t comp = figure(kCompanionTemplate, a20::func_8024723C_112D07C);
    go(comp, a20::func_8024770C_112D54C);
    run(vram::event_flag_set, 119);
    // Gives the closing blend its full 10 frames, with the cue set all the while and not taken.
    blend_count.clear();
    EXPECT_EQ(frames_in(comp, a20::func_8024770C_112D54C), 10u);
    EXPECT_EQ(vectors->calls().back().a[1], ref(0x802529D0)) << "A3";
    EXPECT_TRUE(flag(119));
    for (int i = 0; i < 5; ++i) run(vram::main_frame);
    EXPECT_EQ(state(comp), a20::func_802477B0_112D5F0) << "for ever";
}

TEST_F(Flag116Event, TheCompanionRunsA1ThreeTimesBeforeA2WithSound438OncePerRun) {
    const uint32_t comp = figure(kCompanionTemplate, a20::func_8024723C_112D07C);
    go(comp, a20::func_802472D4_112D114);
    blend_count.clear();
    EXPECT_EQ(frames_in(comp, a20::func_802472D4_112D114), 10u);
    ASSERT_EQ(state(comp), a20::func_80247380_112D1C0);
    EXPECT_EQ(vectors_of(0x802529B8), 1u);
    // The fake ends an animation on each frame, so three frames are three runs. The first two ends
    // restart A1, which with the setting before the loop makes three references.
    EXPECT_EQ(frames_in(comp, a20::func_80247380_112D1C0), 3u) << "three ends";
    EXPECT_EQ(vectors_of(0x802529B8), 3u) << "restarted twice";
    EXPECT_EQ(state(comp), a20::func_80247498_112D2D8);
    // Long runs: the sound counter reads 19 once per run.
    for (const float eye_z : {-40.0f, 600.0f}) {
        go(comp, a20::func_80247380_112D1C0);
        // Both counters start at 0: +0x92 counts the finished runs and +0x3C the frames for the
        // sound.
        mem().u16(comp + 0x92, 0).u16(comp + 0x3C, 0).f32(kEyeZ, eye_z);
        held.insert(header(comp));
        const size_t before = sounds_of(438);
        // Two runs of 25 held frames and one ending frame each. A third end would leave the state,
        // so the test stops at two.
        for (int run_ = 0; run_ < 2; ++run_) {
            for (int i = 0; i < 25; ++i) run(vram::main_frame);
            held.clear();
            run(vram::main_frame);  // the run's end: the counter back to 0
            held.insert(header(comp));
        }
        EXPECT_EQ(sounds_of(438) - before, eye_z < 500.0f ? 2u : 0u) << eye_z;
        // The ending frame puts the counter to 0 and then still counts itself, which leaves 1.
        EXPECT_EQ(mem().u16(comp + 0x3C), 1u) << "counted whatever the eye";
        held.clear();
    }
}

// Unlike the A1 loop, this state stops its sound counter while the eye is far. The sounds
// therefore wait for the camera and keep their spacing when it comes near.
TEST_F(Flag116Event, TheSecondIdleCountsItsSoundsOnlyWhileTheEyeIsNear) {
    const uint32_t comp = figure(kCompanionTemplate, a20::func_8024723C_112D07C);
    go(comp, a20::func_80247568_112D3A8);
    mem().u16(comp + 0x3C, 0);
    // Holds the animation, so that the state lasts through both stretches of frames.
    held.insert(header(comp));
    mem().f32(kEyeZ, 600.0f);
    for (int i = 0; i < 100; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u16(comp + 0x3C), 0u) << "stands still";
    EXPECT_EQ(sounds_of(439), 0u);
    mem().f32(kEyeZ, 100.0f);
    std::vector<int> at;
    for (int i = 0; i < 80; ++i) {
        const size_t s = sounds_of(439);
        run(vram::main_frame);
        if (sounds_of(439) > s) at.push_back(i);
    }
    // The counter was still at 0 when the eye came near, so the loop's frame numbers are the
    // counter values at which sound 439 is played.
    EXPECT_EQ(at, (std::vector<int>{42, 54, 72}));
    held.clear();
    run(vram::main_frame);
    EXPECT_EQ(state(comp), a20::func_8024763C_112D47C);
}

}  // namespace flag_116_test

namespace flag_116_test {

// The event's counted states as (frame -> calls), the figures out of the way:
// within a frame camera moves by call site (C5 every frame of the pan,
// counted apart), sounds, grouped sounds, requests by code, flags set.
TEST_F(Flag116Event, TheCountedStatesMakeTheirCallsOnTheirFrames) {
    const uint32_t o = event();
    // With the figures gone and their words 0, the sounds and flags logged below come from the
    // event alone. The event skips its steps through the companion.
    for (uint32_t word : {kFigureWord, kCompanionWord}) {
        run(vram::object_destroy, mem().u32(word));
        mem().u32(word, 0);
    }
    std::vector<std::string> flags_set;
    const uint32_t first = game::event_flags::kFirst;
    // Sets the flag as the real routine would, because states test it later, and also logs it.
    fake(vram::event_flag_set).does([&](uint8_t* r, vuderu_context* c) {
        const uint32_t n = static_cast<uint32_t>(c->r4);
        game::store_u8(r, first + n / 8, static_cast<uint8_t>(game::load_u8(r, first + n / 8) | (1u << (n % 8))));
        flags_set.push_back("flag " + std::to_string(n));
    });
    hold_player();
    field_held();
    go(o, a20::func_80245758_112B598);
    mem().u16(o + 0x3C, 0);
    std::vector<std::pair<int, std::string>> seen;
    size_t c5 = 0;
    const std::map<int, uint32_t> codes_at = {{460, 4}, {470, 4}, {505, 4}};
    for (int frame = 0; frame < 600; ++frame) {
        if (codes_at.count(frame) != 0) mem().u16(kEventCode, static_cast<uint16_t>(codes_at.at(frame)));
        if (frame == 590) run(vram::event_flag_set, 115);  // the first figure's answer
        // Sizes taken just before the frame, so what lies beyond them afterwards was added by this
        // frame. The flag set by hand above comes earlier and is therefore not listed.
        const size_t r = requests->calls.size(), s = sounds->count(), g = grouped->count(), a = action_log.size(),
                     f = flags_set.size();
        run(vram::main_frame);
        // The entries of one frame are listed by kind: camera moves, sounds, grouped sounds,
        // requests, flags. Their order in the list does not tell the order of the calls.
        for (size_t i = r; i < requests->calls.size(); ++i) {
            if (requests->calls[i].site == 0x80258880) {
                ++c5;
                continue;
            }
            char site[24];
            std::snprintf(site, sizeof site, "camera %08X", requests->calls[i].site);
            seen.emplace_back(frame, site);
        }
        for (size_t i = s; i < sounds->count(); ++i) seen.emplace_back(frame, "sound " + std::to_string(sounds->calls()[i].a[0]));
        for (size_t i = g; i < grouped->count(); ++i)
            seen.emplace_back(frame, "grouped " + std::to_string(grouped->calls()[i].a[0]));
        for (size_t i = a; i < action_log.size(); ++i) seen.emplace_back(frame, "request " + std::to_string(action_log[i].code));
        for (size_t i = f; i < flags_set.size(); ++i) seen.emplace_back(frame, flags_set[i]);
        // Stops where the slide begins, so its calls are not collected.
        if (state(o) == a20::func_80246020_112BE60) break;
    }
    // Frame numbers add up the states before. C4 at 110 ends the placement, the next state takes
    // frames 111 to 271, and the pan starts at 272: its 30 is frame 302 and its 180 is 452. After
    // code 4 at 470 the counter starts at 471, so 5, 20 and 32 are frames 476, 491 and 503. After
    // code 4 at 505 it starts at 506, so 30 is 536 and 90 is 596.
    const std::vector<std::pair<int, std::string>> expected = {
        {50, "camera 80258800"}, {50, "sound 437"},   {50, "grouped 124"},      {50, "flag 119"},     // C3
        {110, "camera 80258840"},                                                                      // C4
        {302, "flag 115"},                                                                             // pan 30
        {452, "camera 802588C0"}, {452, "sound 1639"}, {452, "request 4"},                             // pan 180: C6, P3
        {460, "request 5"},                                                                            // code 4: P4
        {466, "flag 119"},                                                                             // 5
        {476, "request 4"},                                                                            // 5: P5
        {491, "sound 440"},       {503, "sound 440"},                                                  // 20, 32
        {505, "camera 80258900"}, {505, "sound 437"},                                                  // code 4: C7
        {536, "request 5"},       {536, "flag 115"},                                                   // 30: P6
        {596, "camera 80258940"},  // C8: the answer (set at 590) taken from the counter's 90 on
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(c5, 181u) << "C5 on each frame of the pan";
    EXPECT_EQ(state(o), a20::func_80246020_112BE60);
}

}  // namespace flag_116_test

namespace flag_116_test {

// Host guards of the figures: a 0 in the first figure's word skips its own
// destruction (the companion and the flag follow); without a camera view part
// the eye counts as far, so the sounds heard only near are not played.
TEST_F(Flag116Event, AMissingFigureWordOrCameraViewIsSkipped) {
    const uint32_t fig = figure(kFigureTemplate, a20::func_80246760_112C5A0);
    const uint32_t comp = figure(kCompanionTemplate, a20::func_8024723C_112D07C);
    mem().u32(kFigureWord, 0).u32(kCompanionWord, comp);
    go(fig, a20::func_802470E0_112CF20);
    // Counter 40 makes the next frame the one that destroys the figures.
    mem().u16(fig + 0x90, 40);
    run(vram::main_frame);
    EXPECT_TRUE(under(area, fig)) << "its own word empty: not destroyed";
    EXPECT_FALSE(under(area, comp));
    EXPECT_TRUE(flag(115));
    hold_player();
    mem().u32(gs::at(gs::camera_view_part), 0);
    go(fig, a20::func_80246920_112C760);
    blend_count.clear();
    const size_t before = sounds_of(437);
    // The state keeps its length without a camera view. Only the sound is left out.
    EXPECT_EQ(frames_in(fig, a20::func_80246920_112C760), 10u);
    EXPECT_EQ(sounds_of(437), before);
}

}  // namespace flag_116_test
