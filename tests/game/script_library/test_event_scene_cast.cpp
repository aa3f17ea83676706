// Scene 118's run with its cast: a script of actor 6 (steps standing in for
// the scene module's, calling the library through the lookup) registers the
// kind-45 and kind-328 controllers' words for cast indexes 0 and 1, creates
// both controllers from their templates in the library's data under the cast
// manager, enables the updates, requests animations, a transition and the
// kind-45 loop and fade, and waits on the controllers' queries; the
// controllers run frame by frame in the kernel's object pass on the fake kind
// actor.
#include "tests/game/script_library/event_scene_fixture.h"

#include "game/records/game_state.h"
#include "game/script_library/cast_controllers.h"
#include "game/vram/state.h"

namespace event_scene_cast_test {

using namespace event_scene_test;
using sl::Cast;
using sl::controller;

constexpr uint32_t kSteps = 0x80470000;  // the cast script's step routines, 0x10 apart
constexpr uint32_t kAnimA = 0x00120034, kAnimB = 0x00560078, kAnimT = 0x009A00BC, kAnimC = 0x00DE00F0;
constexpr uint32_t kControllerType = 0x43415354;

// A scene step standing in for the scene module's: a0 and a1 are the run
// command's arguments; v0 the next step.
class CastScriptTest : public EventSceneTest {
protected:
    void step_routine(uint32_t vram, std::function<uint32_t(uint8_t*, vuderu_context*)> body) {
        neighbour(vram, [body](uint8_t* r, vuderu_context* c) { c->r2 = body(r, c); });
    }
};

class EventSceneCast : public CastScriptTest {
protected:
    const sl::Controller& k45 = controller(Cast::k45);
    const sl::Controller& k328 = controller(Cast::k328);

    EventSceneCast() {
        scripts_.push_back({6u, {kSteps, kSteps + 0x10, kSteps + 0x20, kSteps + 0x30, kSteps + 0x40}});
    }

    // The controllers' templates, kind 45's attachment template, loop table and
    // its time scale, and the model fade's scale in the library's data.
    void add_to_dump(FileBytes& f25, FileBytes&) override {
        for (const auto* k : {&k45, &k328}) f25.words(k->object_template, {kControllerType, 0x80, 0, k->create, 0});
        f25.words(k45.attachment.part_template, {0x41545441, 0x10, 0, 0});
        const auto& loop = k45.loops[0];
        for (uint32_t i = 0; i < 15; ++i)
            f25.words(loop.table + 8 * i, {std::bit_cast<uint32_t>(0.25f * static_cast<float>(i + 1)), i % 3});
        for (uint32_t scale : {loop.scale, 0x801DD228u}) {
            const uint64_t million = std::bit_cast<uint64_t>(1'000'000.0);
            f25.words(scale, {static_cast<uint32_t>(million >> 32), static_cast<uint32_t>(million)});
        }
    }

    void SetUp() override {
        EventSceneTest::SetUp();
        fake_kind_actors();
        plant_kind(45, 1045, 2045);
        plant_kind(1129, 2129, 3129);
        plant_cast_script();
    }

    // Actor 6's steps.
    void plant_cast_script() {
        using game::call;
        using game::call_args;
        const auto step = [this](uint32_t n, std::function<uint32_t(uint8_t*, vuderu_context*)> body) {
            step_routine(kSteps + 0x10 * n, std::move(body));
        };
        // 0: once the cast manager runs: both controllers' words registered, kind
        // 45's attachment on, both made under the manager, updates on.
        step(0, [this](uint8_t* r, vuderu_context* c) -> uint32_t {
            const uint32_t cast = vuderu::load_u32(r, sl::cast::kManagerObject);
            if (cast == 0) return 0;
            uint32_t index = 0;
            for (const auto* k : {&k45, &k328}) {
                call(r, c, v::cast_set_anim_request_slot, index, k->request);
                call(r, c, v::cast_set_transition_request_slot, index++, k->transition);
            }
            call(r, c, v::cast_k45_set_attachment, 1u);
            call(r, c, v::cast_k45_set_attachment_variant, 1u);
            for (const auto* k : {&k45, &k328}) call(r, c, gv::object_create_child, cast, k->object_template);
            call(r, c, v::cast_enable_updates);
            return 1;
        });
        // 1: an animation for each.
        step(1, [](uint8_t* r, vuderu_context* c) -> uint32_t {
            call_args(r, c, v::cast_request_anim, {0, kAnimA, 0, 0, std::bit_cast<uint32_t>(1.0f)});
            call_args(r, c, v::cast_request_anim, {1, kAnimB, 0, 0, std::bit_cast<uint32_t>(1.0f)});
            return 2;
        });
        // 2: once both have played theirs: kind 328 blends into a transition, kind 45 loops and fades.
        step(2, [](uint8_t* r, vuderu_context* c) -> uint32_t {
            if (call(r, c, v::cast_k45_anim_done) == 0 || call(r, c, v::cast_k328_anim_done) == 0) return 2;
            call_args(r, c, v::cast_request_anim_transition, {1, kAnimT, 0, 0, std::bit_cast<uint32_t>(4.0f)});
            call(r, c, v::cast_k45_set_anim_loop, 1u);
            call_args(r, c, v::cast_k45_fade_start, {1, 5, std::bit_cast<uint32_t>(1.0f), 0xFF, 0, 0, 0});
            return 3;
        });
        // 3: after the transition, kind 45's next animation.
        step(3, [](uint8_t* r, vuderu_context* c) -> uint32_t {
            if (call(r, c, v::cast_k328_transition_pending) != 0) return 3;
            call_args(r, c, v::cast_request_anim, {0, kAnimC, 3, 0, std::bit_cast<uint32_t>(1.0f)});
            return 4;
        });
        step(4, [](uint8_t*, vuderu_context*) -> uint32_t { return 4; });
    }
    uint32_t cast_step() { return static_cast<uint32_t>(slot_step(6, 0)); }
};

TEST_F(EventSceneCast, TheScenesStepsMakeAndDriveItsKind45AndKind328Controllers) {
    mem().u16(gs(game::gs::area_number), kArea).u8(gs(game::gs::transition_type), 5).u16(gs(game::gs::area_flags), 1);
    run(gv::object_create, object_template(1, 0x53545254, 5, 0, gv::start_area));
    ASSERT_GT(frames_until([&] { return director() != 0; }, 30), 0);
    ASSERT_GT(frames_until([&] { return cast_step() >= 1; }, 20), 0) << "actor 6's script ran its first step";
    const uint32_t a45 = mem().u32(k45.actor), a328 = mem().u32(k328.actor);
    ASSERT_NE(a45, 0u) << "the kind-45 controller's create routine ran in the object pass";
    ASSERT_NE(a328, 0u);
    EXPECT_EQ(mem().u32(a45 + 0x0C), mem().u32(sl::cast::kManagerObject)) << "a child of the cast manager";
    ASSERT_EQ(made_actors_.size(), 2u);
    EXPECT_EQ(made_actors_[0].kind, 45u);
    EXPECT_EQ(made_actors_[1].kind, 328u);
    // The requests are applied and played in the object pass; then the transition, loop and fade.
    ASSERT_GT(frames_until([&] { return cast_step() >= 3; }, 20), 0);
    EXPECT_EQ(mem().u32(a45 + 0x1C), v::cast_k45_update);
    EXPECT_EQ(mem().u32(a328 + 0x1C), v::cast_k328_update);
    const uint32_t part = mem().u32(k45.attachment.part);
    ASSERT_NE(part, 0u) << "the attachment made at the set-up";
    EXPECT_EQ(mem().u32(mem().u32(part + 0x2C) + 0x28), entry_marker(1129, 0));
    EXPECT_EQ(mem().u32(actor_state(a328, 1) + 0x5C), kAnimB);
    EXPECT_EQ(mem().u32(k45.loops[0].word), 1u);
    EXPECT_EQ(mem().u32(k45.fade.word), 1u);
    ASSERT_GT(frames_until([&] { return cast_step() == 4; }, 10), 0) << "the blend ended";
    EXPECT_EQ(blend_fake_->count(), 4u) << "four frames of blending";
    EXPECT_EQ(blend_fake_->calls()[0].a[2], kAnimT);
    ASSERT_GT(frames_until([&] { return run(v::cast_k45_anim_done) == 1; }, 10), 0);
    EXPECT_EQ(run(v::cast_k45_current_anim_is, kAnimC, 3), 1u);
    // The loop steps on the scene clock and the fade ends by its timer.
    const size_t before = entries_set_.size();
    ASSERT_GT(frames_until([&] { return mem().u32(k45.fade.word) == 0; }, 90), 0) << "the fade ended";
    EXPECT_EQ(run(v::cast_k45_fade_done), 1u);
    EXPECT_GT(entries_set_.size(), before) << "the loop set entries";
    EXPECT_EQ(entries_set_.back().object, a45);
    EXPECT_LT(mem().u8(actor_state(a45, 3) + 0x4B), 16u) << "faded nearly to the end alpha";
}

// Every controller in one run: a script of actor 8 sets the words scenes set
// before creation, then, eight controllers at a time (the kernel's 250 part
// state records hold about that many actors), makes them under the cast
// manager, requests an animation of each once they are made, starts their loops and fades and
// calls their setters and switches through the lookup, lets them run for
// thirty frames in the object pass, and destroys them for the next eight.
class EventSceneWholeCast : public CastScriptTest {
protected:
    static constexpr uint32_t kWhole = 0x80471000;  // the script's step routines, 0x10 apart
    static constexpr uint32_t kBatch = 8, kBatches = 3, kHold = 30;
    static constexpr uint32_t kEnd = 3 * kBatches;

    EventSceneWholeCast() {
        std::vector<uint32_t> steps;
        for (uint32_t n = 0; n <= kEnd; ++n) steps.push_back(kWhole + 0x10 * n);
        scripts_.push_back({8u, steps});
    }
    static const sl::Controller& at(uint32_t i) { return controller(static_cast<Cast>(i)); }

    void add_to_dump(FileBytes& f25, FileBytes&) override {
        const uint64_t million = std::bit_cast<uint64_t>(1'000'000.0);
        const auto f64 = [&](uint32_t a) { f25.words(a, {static_cast<uint32_t>(million >> 32), static_cast<uint32_t>(million)}); };
        for (uint32_t i = 0; i < sl::kCastControllers; ++i) {
            const auto& k = at(i);
            f25.words(k.object_template, {kControllerType + 1 + i, 0x80, 0, k.create, 0});
            if (k.attachment.flag != 0) f25.words(k.attachment.part_template, {0x41545441, 0x10, 0, 0});
            for (const auto& l : k.loops)
                if (l.set != 0) f64(l.scale);
        }
        f64(0x801DD228);
    }

    void SetUp() override {
        EventSceneTest::SetUp();
        fake_kind_actors();
        kind_actor.parts = 13;
        for (uint32_t k : {40u, 45u, 48u, 49u, 50u, 52u, 54u, 55u, 56u, 87u, 280u, 320u, 609u, 610u, 1081u, 1129u})
            plant_kind(k, static_cast<uint16_t>(1000 + k), static_cast<uint16_t>(2000 + k));
        for (uint32_t s : {sl::cast_uses::kFadeStepA, sl::cast_uses::kBobMotionInit, sl::cast_uses::kBobMotionStep})
            neighbour(s);
        neighbour(gv::func_80129554_1021D24, 1);
        for (uint32_t b = 0; b < kBatches; ++b) plant_batch(b);
        step_routine(kWhole + 0x10 * kEnd, [](uint8_t*, vuderu_context*) { return kEnd; });
    }

    // The fade starts and the switches that act on a made actor, by controller.
    static constexpr std::pair<Cast, uint32_t> kFadeStarts[] = {
        {Cast::k41, v::cast_k41_fade_start},   {Cast::k45, v::cast_k45_fade_start},
        {Cast::k48, v::cast_k48_fade_start},   {Cast::k284, v::cast_k284_fade_start},
        {Cast::k43, v::cast_k43_fade_start},   {Cast::k328, v::cast_k328_fade_start},
        {Cast::k48b, v::cast_k48b_fade_start}, {Cast::k44, v::cast_k44_fade_start},
        {Cast::k285, v::cast_k285_fade_start}, {Cast::k286, v::cast_k286_fade_start}};
    static constexpr std::pair<Cast, uint32_t> kSwitches[] = {
        {Cast::k41, v::cast_k41_set_fade_lists}, {Cast::k87, v::cast_k87_hide_part19},
        {Cast::k87b, v::cast_k87b_hide_items},   {Cast::k328, v::cast_k328_set_bobbing},
        {Cast::k322, v::cast_k322_set_pose},     {Cast::k286, v::cast_k286_special}};

    void plant_batch(uint32_t b) {
        using game::call;
        using game::call_args;
        const uint32_t first = kBatch * b, last = kBatch * (b + 1);
        const auto step = [this](uint32_t n, std::function<uint32_t(uint8_t*, vuderu_context*)> body) {
            step_routine(kWhole + 0x10 * n, std::move(body));
        };
        // Made: the previous eight destroyed, the words set before creation, these
        // eight made and registered for the cast indexes, an animation each.
        step(3 * b, [this, b, first, last](uint8_t* r, vuderu_context* c) -> uint32_t {
            const uint32_t cast = vuderu::load_u32(r, sl::cast::kManagerObject);
            if (cast == 0) return 3 * b;
            for (const auto& m : made_actors_) call(r, c, gv::object_destroy, m.object);
            for (uint32_t s : {v::cast_k45_set_attachment, v::cast_k284_set_attachment, v::cast_k87_set_attachment,
                               v::cast_k321_set_attachment, v::cast_k49_set_attachment, v::cast_k50_set_attachment,
                               v::cast_k283_set_attachment, v::cast_k52_set_attachment, v::cast_k87_set_items,
                               v::cast_k87b_set_items, v::cast_k328_use_kind_47})
                call(r, c, s, 1u);
            for (uint32_t i = first; i < last; ++i) {
                call(r, c, gv::object_create_child, cast, at(i).object_template);
                call(r, c, v::cast_set_anim_request_slot, i - first, at(i).request);
                call(r, c, v::cast_set_transition_request_slot, i - first, at(i).transition);
            }
            call(r, c, v::cast_enable_updates);
            hold_ = 0;
            requested_ = false;
            return 3 * b + 1;
        });
        // Driven (the controllers made): an animation each; once all eight took
        // their requests, loops, fades, setters and switches.
        step(3 * b + 1, [this, b, first, last](uint8_t* r, vuderu_context* c) -> uint32_t {
            if (!requested_) {
                for (uint32_t i = first; i < last; ++i)
                    call_args(r, c, v::cast_request_anim, {i - first, 0x100 + i, 0, 0, std::bit_cast<uint32_t>(1.0f)});
                requested_ = true;
            }
            for (uint32_t i = first; i < last; ++i)
                if (vuderu::load_u32(r, at(i).request) != 0) return 3 * b + 1;
            const auto mine = [&](Cast x) { return static_cast<uint32_t>(x) >= first && static_cast<uint32_t>(x) < last; };
            for (uint32_t i = first; i < last; ++i)
                for (const auto& l : at(i).loops)
                    if (l.set != 0) call(r, c, l.set, 1u);
            for (const auto& [x, start] : kFadeStarts)
                if (mine(x)) call_args(r, c, start, {1, 6, std::bit_cast<uint32_t>(0.25f), 0xFF, 0x40, 0, 0});
            for (const auto& [x, on] : kSwitches)
                if (mine(x)) call(r, c, on, 1u);
            for (uint32_t s : {v::cast_k41_set_alt_entries, v::cast_k41_set_item, v::cast_k45_set_item,
                               v::cast_k45_set_attachment_list, v::cast_k87b_set_action, v::cast_k43_set_action,
                               v::cast_k44_set_action, v::cast_k285_set_flag_a, v::cast_k285_set_flag_b,
                               v::cast_k49_set_attachment_variant, v::cast_k45_set_attachment_alpha})
                call(r, c, s, 1u);
            return 3 * b + 2;
        });
        // Held for thirty frames.
        step(3 * b + 2, [this, b](uint8_t*, vuderu_context*) -> uint32_t { return ++hold_ < kHold ? 3 * b + 2 : 3 * b + 3; });
    }
    uint32_t script_step() { return static_cast<uint32_t>(slot_step(8, 0)); }

    uint32_t hold_ = 0;
    bool requested_ = false;
};

TEST_F(EventSceneWholeCast, EveryControllerIsMadeAndDrivenThroughTheLookupInOneRun) {
    mem().u16(gs(game::gs::area_number), kArea).u8(gs(game::gs::transition_type), 5).u16(gs(game::gs::area_flags), 1);
    run(gv::object_create, object_template(1, 0x53545254, 5, 0, gv::start_area));
    ASSERT_GT(frames_until([&] { return director() != 0; }, 30), 0);
    for (uint32_t b = 0; b < kBatches; ++b) {
        ASSERT_GT(frames_until([&] { return script_step() == 3 * b + 2; }, 30), 0) << "batch " << b << " driven";
        ASSERT_GT(frames_until([&] { return hold_ == kHold - 1; }, 40), 0);
        ASSERT_EQ(made_actors_.size(), kBatch * (b + 1));
        for (uint32_t i = kBatch * b; i < kBatch * (b + 1); ++i) {
            const auto& k = at(i);
            SCOPED_TRACE(testing::Message() << "controller of kind " << k.kind << ", row " << i);
            const uint32_t o = made_actors_[i].object;
            EXPECT_EQ(mem().u32(o + 0x1C), k.update) << "in its update state";
            EXPECT_EQ(mem().u32(actor_state(o, 1) + 0x5C), 0x100 + i) << "its request applied to its parts";
            EXPECT_EQ(mem().u32(k.finished), 1u) << "and played to its end";
            if (k.attachment.flag != 0) {
                EXPECT_NE(mem().u32(k.attachment.part), 0u) << "its attachment";
            }
            for (const auto& l : k.loops) {
                if (l.set != 0) {
                    EXPECT_EQ(mem().u32(l.word), 1u) << "its loop runs";
                }
            }
            if (k.fade.word != 0 && k.fade.step != sl::cast_uses::kFadeStepA) {
                EXPECT_EQ(mem().u32(k.fade.word), 0u) << "its quarter-second fade has ended";
            }
            if (k.action != 0) {
                EXPECT_EQ(mem().u32(k.action), 0u) << "its action ran to completion";
            }
        }
    }
    EXPECT_EQ(made_actors_[static_cast<uint32_t>(Cast::k328)].kind, 47u) << "kind 328 made as kind 47";
    EXPECT_GT(entries_set_.size(), 2 * sl::kCastControllers) << "the waits and loops set entries";
    ASSERT_GT(frames_until([&] { return script_step() == kEnd; }, 40), 0);
}
}  // namespace event_scene_cast_test
