#pragma once
// Cast controllers over the library's rows and the fake kind actor: a parent
// cast object, the kinds the controllers' entries, items and attachments name,
// each controller made from its template in the library's data with its request
// and transition words registered for a cast index, frames of the object pass
// on it, and the services of other parts of the library as logging stand-ins.
#include <algorithm>

#include "game/script_library/cast_controllers.h"
#include "tests/game/script_library/library_fixture.h"

namespace gametest {

class CastTest : public LibraryTest {
protected:
    static constexpr uint32_t kParentType = 0x43415354;
    static constexpr uint32_t kActionRoutine = 0x80129554;

    void SetUp() override {
        init_objects(60, 300, 8, 300, 20);
        fake_kind_actors();
        for (uint32_t k : {40u, 45u, 47u, 48u, 50u, 52u, 54u, 55u, 56u, 87u, 280u, 320u, 328u, 609u, 610u, 1081u, 1129u})
            plant_kind(k, static_cast<uint16_t>(1000 + k), static_cast<uint16_t>(2000 + k));
        for (uint32_t s : {sl::cast_uses::kFadeStepA, sl::cast_uses::kBobMotionInit, sl::cast_uses::kBobMotionStep})
            neighbour(s);
        action_ = &neighbour(kActionRoutine);
        put_f64(sl::clock::kTimerScale, 1'000'000.0);
        put_f64(0x801DD228, 1'000'000.0);  // the model fade's microseconds per second
        parent_ = run(game::vram::object_create, object_template(1, kParentType, 0x100));
        set_us(5'000'000);
        run(sl::vram::actor_timers_reset);
        run(sl::vram::part_animators_reset);
    }

    static const sl::Controller& row(sl::Cast c) { return sl::controller(c); }

    // The controller's template (its state routine the create routine) and
    // words registered for cast index `index`; the object made under the
    // parent and its create routine run once.
    uint32_t make(sl::Cast c, uint32_t index = 0) {
        const auto& k = row(c);
        mem().words(k.object_template, {0x43000000u + k.kind, 0x80, 0, k.create, 0});
        if (k.attachment.flag != 0) mem().words(k.attachment.part_template, {0x41545441, 0x10, 0, 0});
        run(sl::vram::cast_set_anim_request_slot, index, k.request);
        run(sl::vram::cast_set_transition_request_slot, index, k.transition);
        const uint32_t o = run(game::vram::object_create_child, parent_, k.object_template);
        object_frame(o);
        return o;
    }
    uint32_t state(uint32_t o) { return mem().u32(o + 0x1C); }
    // Frames until the object is in its update state (at most four).
    void settle(uint32_t o, sl::Cast c) {
        for (int n = 0; n < 4 && state(o) != row(c).update; ++n) object_frame(o);
        ASSERT_EQ(state(o), row(c).update);
    }
    void frames(uint32_t o, int n) {
        for (int i = 0; i < n; ++i) object_frame(o);
    }
    // A made, settled controller with updates enabled.
    uint32_t ready(sl::Cast c, uint32_t index = 0) {
        const uint32_t o = make(c, index);
        settle(o, c);
        run(sl::vram::cast_enable_updates);
        return o;
    }
    void request(uint32_t id, uint16_t frame = 0, float speed = 1.0f, uint32_t index = 0) {
        run_args(sl::vram::cast_request_anim, {index, id, frame, 0, f32_of(speed)});
    }
    void transition(uint32_t id, float frames, uint32_t index = 0) {
        run_args(sl::vram::cast_request_anim_transition, {index, id, 0, 0, f32_of(frames)});
    }
    uint32_t word(uint32_t at) { return mem().u32(at); }
    // The calls of the entry setters on `o`, as (kind, entry, +0x40 or +0x44).
    std::vector<std::array<uint32_t, 3>> entries_on(uint32_t o) {
        std::vector<std::array<uint32_t, 3>> out;
        for (const auto& e : entries_set_)
            if (e.object == o) out.push_back({e.kind, e.entry, e.offset});
        return out;
    }
    uint32_t calls_of(uint32_t vram) { return static_cast<uint32_t>(std::count(order().begin(), order().end(), vram)); }
    // A loop table of 16 steps: step i due at `(i + 1) * step_s` seconds with the given selectors.
    void plant_loop(const sl::Loop& l, std::initializer_list<int32_t> selectors, float step_s = 0.1f) {
        put_f64(l.scale, 1'000'000.0);
        uint32_t i = 0;
        for (int32_t s : selectors) {
            mem().f32(l.table + 8 * i, step_s * static_cast<float>(i + 1)).u32(l.table + 8 * i + 4, static_cast<uint32_t>(s));
            ++i;
        }
    }

    uint32_t parent_ = 0;
    Fake* action_ = nullptr;
};

}  // namespace gametest
