// Effects in the event scene's run (the real frame, object pass and library, from the
// synthetic dump of the event-scene fixture): scene 118's two burst scripts throw 30
// debris pieces when actor 0's slot 0 reaches its step 17 and again at 1,149,999 us,
// and release 60 bubbles at 6 s, each piece and bubble an object under the support
// object whose set-up makes its part and whose running state moves it frame by frame;
// and a scene-module section whose steps call every other spawner through the lookup,
// each effect then set up and running in the same object pass.
//
// Stand-ins: actor 0's slot 0 runs a script of pass steps with a timed step 3 (at
// 0.5 s), so that its step 17 comes; actor 3's slot 0 stands at step 2 as the
// support-cast set-up leaves it; the kind routines (model and texture entries) only
// log, as no kind table is planted; the templates and constants are planted in file
// 25's data. The support object is file 100's actor-3 driver object, which its run
// state keeps in the effects' parent word.
#include "game/scene_118/bursts.h"
#include "game/script_library/effect_records.h"
#include "tests/game/script_library/event_scene_fixture.h"

namespace event_scene_effects_test {

using namespace event_scene_test;  // NOLINT: the run's fixture and its constants
namespace fx = sl::fx;
namespace st = game::steps;

// Actor 0's stand-in: on to its step 17 once 0.5 s have passed.
inline constexpr auto kMarkerScript = st::script(
    st::pass_steps(0x801EE000, 0, 3), st::step(0x801EE030, 3, st::at_time(500'000)),
    st::pass_steps(0x801EE040, 4, 13), st::end_step(0x801EE110, 17));

constexpr uint32_t kPartTemplateShape[] = {0x51, 10, (1u << 16) | 12, 0x801DD400};
constexpr float kBurstStart[] = {12.0f, -20.0f, 40.0f, -5.0f, 2.0f};  // the words 0x801EDD44..0x801EDD54

class EffectRun : public EventSceneTest {
protected:
    // Object templates of file 25 (type words from 0x46580000) with their first states.
    std::vector<std::pair<uint32_t, uint32_t>> object_templates_;
    std::vector<uint32_t> part_templates_;

    void SetUp() override {
        EventSceneTest::SetUp();
        anim_ = &neighbour(gv::set_part_animation);
        entry_ = &neighbour(gv::kind_entry_address);
    }
    void add_to_dump(FileBytes& f25, FileBytes& f44) override {
        for (std::size_t n = 0; n < object_templates_.size(); ++n)
            f25.words(object_templates_[n].first, {type(n), 4, 0, object_templates_[n].second, 0});
        for (uint32_t t : part_templates_)
            for (uint32_t i = 0; i < 4; ++i) f25.word(t + 4 * i, kPartTemplateShape[i]);
        f25.word(fx::kBubbleRiseScale, std::bit_cast<uint32_t>(0.4f));
        f25.word(fx::kBubbleAcceleration, std::bit_cast<uint32_t>(2.5f));
        f25.word(fx::kDebrisScale, std::bit_cast<uint32_t>(0.2f));
        for (uint32_t i = 0; i < 5; ++i) f44.word(0x801EDD44 + 4 * i, std::bit_cast<uint32_t>(kBurstStart[i]));
    }
    static uint32_t type(std::size_t n) { return 0x46580000u + static_cast<uint32_t>(n); }
    template <const auto* S>
    static void map_script() {
        for (const auto& row : game::steps::script_routines<S>)
            vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    }
    // Into the run: the director running, the support object, actor 3 at its step 2.
    void start() {
        mem().u16(gs(game::gs::area_number), kArea).u8(gs(game::gs::transition_type), 5).u16(gs(game::gs::area_flags), 1);
        run(gv::object_create, object_template(1, 0x53545254, 5, 0, gv::start_area));
        ASSERT_GT(frames_until([&] { return director() != 0 && director_state() == v::event_scene_run_state; }, 40), 0);
        map_script<&kMarkerScript>();
        support_ = run(gv::object_find, kDriverType + 1);
        ASSERT_NE(support_, 0u);
        mem().u32(record(3) + sl::actor::slot_at(0) + sl::actor::slot_step, 2);
    }
    // The support object's children made from template n.
    std::vector<uint32_t> of_type(std::size_t n) {
        std::vector<uint32_t> out;
        for (uint32_t o : children(support_))
            if (mem().u32(o + 0x10) == type(n)) out.push_back(o);
        return out;
    }
    uint32_t record_of(uint32_t o) {
        const uint32_t part = mem().u32(o + 0x24);
        return part == 0 ? 0 : mem().u32(part + 0x30);
    }

    Fake* anim_ = nullptr;
    Fake* entry_ = nullptr;
    uint32_t support_ = 0;
};

// ---- scene 118's bursts ----------------------------------------------------------
class BurstRun : public EffectRun {
protected:
    BurstRun() {
        scripts_ = {{0u, step_table<&kMarkerScript>()},
                    {6u, step_table<&game::scene_118::bubble_burst_script>()},
                    {8u, step_table<&game::scene_118::debris_burst_script>()}};
        object_templates_ = {{0x801DA738, v::bubble_setup_state}, {0x801DA760, v::debris_piece_setup_state}};
        part_templates_ = {0x801DA9F0, 0x801DA9E0};
    }
    static constexpr std::size_t kBubble = 0, kDebris = 1;
};

TEST_F(BurstRun, DebrisAtStep17AndAt1149999UsThenSixtyBubblesAtSixSeconds) {
    start();
    // The first burst when actor 0's slot 0 reaches step 17 (0.5 s, then a pass step a frame).
    ASSERT_GT(frames_until([&] { return !of_type(kDebris).empty(); }, 60), 0);
    EXPECT_EQ(mem().u32(fx::kSupportObjectWord), support_) << "actor 3's run state keeps its object there";
    EXPECT_GE(scene_us(), 500'000u + 13 * kFrameUs);
    EXPECT_LT(scene_us(), 500'000u + 15 * kFrameUs);
    auto pieces = of_type(kDebris);
    ASSERT_EQ(pieces.size(), 30u);
    uint32_t first = 0;
    for (uint32_t o : pieces) {
        EXPECT_EQ(f32(o + 0x90), kBurstStart[0]) << "one start for all";
        EXPECT_EQ(f32(o + 0x94), kBurstStart[1]);
        EXPECT_EQ(f32(o + 0xA0), 10.5f);
        EXPECT_EQ(mem().u16(o + 0xB2), 30u);
        EXPECT_NEAR(f32(o + 0x98), 30.2f, 2.5f);
        EXPECT_NEAR(f32(o + 0x9C), -37.7f, 2.5f);
        if (mem().u32(o + 0x98) == 0x41EC3031u) first = o;  // the first piece from seed 1 (MIPS)
    }
    ASSERT_NE(first, 0u) << "the burst reseeded before it";
    EXPECT_EQ(mem().u32(first + 0x9C), 0xC20F3B3Bu);
    EXPECT_EQ(mem().u32(first + 0xA4), 0x3D96FD64u);
    // Set up in the next frame, then on its arc: x from the start toward the end over 30 frames.
    frame();
    EXPECT_EQ(mem().u32(first + 0x1C), v::debris_piece_run_state);
    const uint32_t r = record_of(first);
    ASSERT_NE(r, 0u);
    EXPECT_EQ(mem().u32(r + 0x24) & 0x300, 0x300u);
    EXPECT_EQ(mem().u32(r + 0x48), 0xFFFF647Fu);
    for (int n = 0; n < 15; ++n) frame();
    const float t = static_cast<float>(mem().u16(first + 0xB0) - 1);
    EXPECT_FLOAT_EQ(f32(r + 0x04), kBurstStart[0] + (f32(first + 0x98) - kBurstStart[0]) * t / 30.0f);
    EXPECT_GT(f32(r + 0x08), 10.5f) << "above its base mid-flight";
    // The second burst at 1,149,999 us from the second start.
    ASSERT_GT(frames_until([&] { return of_type(kDebris).size() == 60; }, 60), 0);
    EXPECT_GE(scene_us(), 1'149'999u);
    EXPECT_LT(scene_us(), 1'170'000u);
    std::size_t second = 0;
    for (uint32_t o : of_type(kDebris)) second += f32(o + 0x90) == kBurstStart[2] && f32(o + 0xA0) == kBurstStart[4];
    EXPECT_EQ(second, 30u);
    EXPECT_TRUE(of_type(kBubble).empty());
    // Sixty bubbles at 6 s, in pairs around (0, 8, 0), rising and fading, gone after 92 frames.
    ASSERT_GT(frames_until([&] { return !of_type(kBubble).empty(); }, 330), 0);
    EXPECT_GE(scene_us(), 6'000'000u);
    auto bubbles = of_type(kBubble);
    ASSERT_EQ(bubbles.size(), 60u);
    for (uint32_t o : bubbles) {
        EXPECT_EQ(f32(o + 0x94), 8.0f);
        EXPECT_LE(std::abs(f32(o + 0x90)), 7.5f);
        EXPECT_LE(std::abs(f32(o + 0x98)), 7.5f);
        EXPECT_EQ(mem().u16(o + 0xB2), 90u);
    }
    frame();
    const uint32_t b = record_of(bubbles[0]);
    ASSERT_NE(b, 0u);
    EXPECT_EQ(mem().u32(bubbles[0] + 0x1C), v::bubble_run_state);
    for (int n = 0; n < 45; ++n) frame();
    EXPECT_GT(f32(b + 0x08), 8.0f);
    EXPECT_LT(mem().u8(b + 0x4B), 255u);
    const int left = frames_until([&] { return of_type(kBubble).empty(); }, 100);
    EXPECT_GE(left, 92 - 47) << "drawn for 91 frames";
    EXPECT_LE(left, 92 - 45);
}

// ---- every other spawner from a scene module's steps ----------------------------------------
// A section of the scene module (in file 44's free space): its steps call the spawners
// and the words their effects need through the lookup, one group a step.
constexpr uint32_t kIndexA = 0x801EFF00, kIndexB = 0x801EFF04, kFollowed = 0x801EFE00;
constexpr uint32_t kGetAnchor = 0x801EF800, kGetP1 = 0x801EF810, kGetP2 = 0x801EF820, kIdle = 0x801EF830;
constexpr uint32_t fw(float f) { return std::bit_cast<uint32_t>(f); }
namespace fxv = sl::vram;
inline constexpr auto kSection = st::script(
    st::step(0x801EF000, 0, st::service(fxv::sparkles_enable, {}),
             st::service_f(fxv::spawn_sparkle, 2, {1.0f, 2.0f, 3.0f, 1.0f, 1.0f, 1.0f, 8}),
             st::service_f(fxv::spawn_ember, 2, {1.0f, 2.0f, 3.0f, 1.0f, 1.0f, 1.0f, 5, 30}),
             st::service(fxv::spawn_point_sprite, {74, 12, 77, 200, 200, 200, 67, 0x801D8E60u, 360}),
             st::service_f(fxv::spawn_shared_point_sprite, 2, {1.5f, 2.0f, 3.0f, 200, 200, 200, 255, 0x801D8E60u, 60}),
             st::service(fxv::spawn_follow_sprite, {kFollowed, 0, 2, 0, 255, 255, 255, 255, 255, 0, 0, 255, 0x801D8E60u, 60})),
    st::step(0x801EF100, 1, st::service(fxv::screen_fade_start, {0, 0, 0, 0, 0, 0, 0, 255, 30}),
             st::service(fxv::spawn_effect_model, {0, fw(1.0f), fw(2.0f), fw(3.0f), 0, 0, 45, fw(1.0f), fw(1.0f), 255, 255,
                                                   255, 255, 0, 0, 30}),
             st::service_f(fxv::spawn_sinking_model, 2, {0.0f, 5.0f, 0.0f, 0.0f, 90.0f, 0.0f, 40}),
             st::service_f(fxv::spawn_effect_model_b, 2, {0.0f, 6.0f, -17.0f, 0, 0, 0, 0.5f, 1.0f, 255, 255, 120, 244, 0,
                                                          0, 0x801D8FA0u, 2})),
    st::step(0x801EF200, 2, st::service_f(fxv::spawn_flipbook_sprite_a, 2, {1.0f, 2.0f, 3.0f, 1.0f, 1.0f, 1.0f, 1.0f, 20}),
             st::service_f(fxv::spawn_flipbook_sprite_b, 2, {1.0f, 2.0f, 3.0f, 1.0f, 1.0f, 1.0f, 0.5f, 20}),
             st::service_f(fxv::spawn_flipbook_sprite_c, 2, {1.0f, 2.0f, 3.0f, 1.0f, 1.0f, 1.0f, 1.0f, 20}),
             st::service(fxv::spawn_flame_sprite, {0, fw(1.0f), fw(2.0f), fw(3.0f), fw(1.0f), fw(1.0f), 20})),
    st::step(0x801EF300, 3, st::service(fxv::tracked_effects_a_reset, {}), st::service(fxv::tracked_effects_b_reset, {}),
             st::service(fxv::spawn_tracked_effect_a, {kIndexA, fw(1.0f), fw(2.0f), fw(3.0f), fw(90.0f), 0, 0, fw(1.0f),
                                                       fw(1.0f), 0, 1}),
             st::service(fxv::spawn_tracked_effect_b, {kIndexB, fw(1.0f), fw(2.0f), fw(3.0f), 0, 0, 0, fw(1.0f), fw(1.0f)}),
             st::service_f(fxv::spawn_shaking_effect, 2, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 30}),
             st::service(fxv::spawn_effect_pair, {})),
    st::step(0x801EF400, 4, st::service_f(fxv::snowfall_start, 2, {0.0f, 50.0f, 0.0f, 40.0f, 0.7f, 1.25f, 0.5f, 0.25f}),
             st::service(fxv::spawn_link_strip, {0, kGetAnchor, kIdle, kGetP1, kGetP2, 0.0f, 1.0f, 0.0f, 0.0f}),
             st::service(fxv::spawn_screen_capture, {})),
    st::end_step(0x801EF500, 5));

class SpawnerSection : public EffectRun {
protected:
    // (object template, first state, running state it reaches, part template, count)
    struct Family {
        const char* name;
        uint32_t tmpl, first, running, part;
        std::size_t count;
    };
    std::vector<Family> families_ = {
        {"sparkle", 0x801DA53C, fxv::sparkle_setup_state, fxv::sparkle_run_state, 0x801DA550, 1},
        {"ember", 0x801DA580, fxv::ember_setup_state, fxv::ember_run_state, 0x801DA594, 1},
        {"point sprite", 0x801DA23C, fxv::point_sprite_setup_state, fxv::point_sprite_run_state, 0, 1},
        {"shared-point sprite", 0x801DA270, fxv::shared_point_sprite_setup_state, fxv::shared_point_sprite_run_state, 0, 1},
        {"follow sprite", 0x801DA28C, fxv::follow_sprite_setup_state, fxv::follow_sprite_run_state, 0, 1},
        {"screen fade", 0x801DA2BC, fxv::screen_fade_setup_state, fxv::screen_fade_draw_state, 0x801DA2D0, 1},
        {"effect model", 0x801DA2E0, fxv::effect_model_setup_state, fxv::effect_model_run_state, 0x801DA2F4, 1},
        {"sinking model", 0x801DA354, fxv::sinking_model_setup_state, fxv::sinking_model_run_state, 0, 1},
        {"flame model", 0x801DA368, fxv::effect_model_b_setup_state, fxv::effect_model_b_run_state, 0, 1},
        {"flipbook sprite a", 0x801DA6B0, fxv::flipbook_sprite_b_setup_state, fxv::flipbook_sprite_b_run_state, 0x801DA950, 1},
        {"flipbook sprite b", 0x801DA6C4, fxv::flipbook_sprite_b_setup_state, fxv::flipbook_sprite_b_run_state, 0, 1},
        {"flipbook sprite c", 0x801DA6D8, fxv::flipbook_sprite_c_setup_state, fxv::flipbook_sprite_c_run_state, 0x801DA9B0, 1},
        {"flame sprite", 0x801DA704, fxv::flame_sprite_setup_state, fxv::flame_sprite_run_state, 0x801DAA50, 1},
        {"tracked effect a", 0x801DA684, fxv::tracked_effect_a_setup_state, fxv::tracked_effect_a_run_state, 0x801DA818, 1},
        {"tracked effect b", 0x801DA69C, fxv::tracked_effect_b_setup_state, fxv::tracked_effect_b_run_state, 0x801DA840, 1},
        {"shaking effect", 0x801DA660, kIdle, kIdle, 0, 1},
        {"effect pair, first", 0x801DA61C, kIdle, kIdle, 0, 1},
        {"effect pair, second", 0x801DA630, kIdle, kIdle, 0, 1},
        {"snow flake", 0x801DA724, fxv::snow_flake_setup_state, fxv::snow_flake_fall_state, 0, 60},
        {"link strip", 0x801DA4C0, fxv::link_strip_setup_state, fxv::link_strip_run_state, 0x801DA4D4, 1},
        {"screen capture", 0x801DA518, fxv::screen_capture_build_state, fxv::screen_capture_fade_state, 0x801DA52C, 1},
    };

    SpawnerSection() {
        scripts_ = {{7u, step_table<&kSection>()}};
        for (const Family& f : families_) {
            object_templates_.push_back({f.tmpl, f.first});
            if (f.part != 0) part_templates_.push_back(f.part);
        }
    }
    void add_to_dump(FileBytes& f25, FileBytes& f44) override {
        EffectRun::add_to_dump(f25, f44);
        f25.word(fx::kEffectModelParams, 10);  // the effect model's part template's second word
        f25.word(fx::kSnowFloor, fw(-100.0f));
        f25.word(fx::kSinkingScale, fw(1.0f));
        f25.word(fx::kStripScale, fw(0.1f));
        f25.word(fx::kCaptureStep, fw(8.0f));
    }
};

TEST_F(SpawnerSection, EverySpawnerCalledFromTheScenesStepsMakesAnEffectThatRuns) {
    start();
    // The support file's two sprite part templates and the followed part, planted after the load.
    for (uint32_t t : {0x8038D89Cu, 0x8038D88Cu})
        for (uint32_t i = 0; i < 4; ++i) mem().u32(t + 4 * i, kPartTemplateShape[i]);
    // The effects' parent word too: the section's first step spawns in the cue's frame,
    // before actor 3's run state has stored its object there (from the next frame on).
    mem().u32(fx::kSupportObjectWord, support_);
    mem().fill(kFollowed, 0x100, 0).u32(kFollowed + 0x30, kFollowed + 0x80).f32(kFollowed + 0x80 + 8, 5.0f);
    neighbour(kIdle);
    neighbour(kGetAnchor, support_);
    neighbour(kGetP1, kFollowed + 0x84);
    neighbour(kGetP2, kFollowed + 0x84);
    mem().fill(kIndexA, 8, 0xFF);
    map_script<&kSection>();
    ASSERT_GT(frames_until([&] { return slot_step(7, 0) == 5; }, 20), 0) << "the section ran to its end step";
    for (int n = 0; n < 3; ++n) frame();
    for (std::size_t n = 0; n < families_.size(); ++n) {
        const Family& f = families_[n];
        SCOPED_TRACE(f.name);
        const auto made = of_type(n);
        ASSERT_EQ(made.size(), f.count);
        for (uint32_t o : made) {
            EXPECT_EQ(mem().u32(o + 0x1C), f.running);
            if (f.first != kIdle) {
                EXPECT_NE(record_of(o), 0u) << "its part was made";
            }
        }
    }
    EXPECT_EQ(mem().u32(kIndexA), 0u);
    EXPECT_EQ(mem().u32(kIndexB), 0u);
    EXPECT_EQ(mem().u32(fx::kFadeRunning), 1u);
    EXPECT_EQ(run(fxv::screen_capture_done), 0u);
    EXPECT_EQ(f32(fx::kSnowRecord + 4), 50.0f);
    EXPECT_EQ(mem().u32(fx::kPairActive), 1u);
    // The follow sprite stands on its part, two units to the side.
    EXPECT_EQ(f32(record_of(of_type(4)[0]) + 0x08), 7.0f);
}

}  // namespace event_scene_effects_test
