#pragma once
// The modules' kind-248 actors on an area fixture `Base`: the actor's creation
// (a slot record of the opponent side and a root part at the placement point,
// the ready routine installed once made; refused while the test says no slot
// is free), and a model whose blends last the frames they are asked for once
// armed and whose animations end after `animation_frames` animate calls;
// attachment point 6 a fixed point (others as the test sets them). Other
// kinds' actors are made as the field area makes them.
#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "game/vram/shared.h"
#include "tests/game/area_modules/area_fixture.h"

namespace gametest::area_modules {

template <class Base>
class Kind248Models : public Base {
protected:
    static constexpr uint32_t kSlots = 0x801BD980;  // the opponent side's slot records
    static constexpr float kPoint6[3] = {12.5f, 40.0f, -30.25f};
    using Base::Base;
    using Base::fake;
    using Base::fake_at;
    using Base::mem;

    void SetUp() override {
        Base::SetUp();
        const uint32_t full = this->part_template(62, 0x4B323438, 1, 0x8000, 0);
        const auto other = fake_at(vram::create_kind_actor_default)->action();
        creations = &fake(vram::create_kind_actor_default).does([this, full, other](uint8_t* r, vuderu_context* c) {
            if ((c->r5 & 0xFFFF) != 248) return other(r, c);
            c->r2 = 0;
            if (!slot_free) return;
            const uint32_t o = static_cast<uint32_t>(c->r4);
            const uint32_t slot = kSlots + 224 * (made++ % 20);  // objects of finished cases are destroyed
            for (uint32_t i = 0; i < 224; i += 4) game::store_u32(r, slot + i, 0);
            game::store_u32(r, o + 0x5C, slot);
            const uint32_t rec = game::load_u32(r, game::call(r, c, vram::part_create, o, full) + 0x2C);
            const uint32_t placement = game::load_u32(r, o + 0x38);
            for (uint32_t i = 0; i < 3; ++i)
                game::store_f32(r, rec + 4 + 4 * i,
                                static_cast<float>(game::load_s16(r, placement + 6 + 2 * i)) / 10.0f);
            game::call(r, c, vram::object_set_state, o, game::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10));
            c->r2 = o;
        });
        blends = &fake(vram::model_blend_step).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t slot = static_cast<uint32_t>(c->r5);
            const uint32_t frames = game::load_u32(r, static_cast<uint32_t>(c->r29) + 0x14);
            blended.push_back(static_cast<uint32_t>(c->r6));
            uint32_t& n = blend_frames[slot];
            if (game::load_u16(r, slot + 0x78) != 0) {  // armed: a new blend starts
                game::store_u16(r, slot + 0x78, 0);
                n = frames;
                animated[slot] = 0;
            }
            c->r2 = n > 0 ? 1 : 0;
            if (n > 0) --n;
        });
        fake(vram::model_animate).does([this](uint8_t*, vuderu_context* c) {
            c->r2 = ++animated[static_cast<uint32_t>(c->r5)] >= animation_frames ? 1 : 0;
        });
        fake(vram::model_point_world_position).does([this](uint8_t* r, vuderu_context* c) {
            const auto it = points.find(static_cast<uint32_t>(c->r7) & 0xFFFF);
            for (uint32_t i = 0; i < 3; ++i)
                game::store_f32(r, static_cast<uint32_t>(c->r4) + 4 * i, it != points.end() ? it->second[i] : kPoint6[i]);
        });
    }
    // The creation calls for kind 248.
    size_t tries() const {
        return static_cast<size_t>(std::count_if(creations->calls().begin(), creations->calls().end(),
                                                 [](const gametest::FakeCall& c) { return c.a[1] == 248; }));
    }
    uint32_t slot(uint32_t o) { return mem().u32(o + 0x5C); }

    std::map<uint32_t, std::array<float, 3>> points;  // attachment points other than kPoint6
    bool slot_free = true;
    uint32_t made = 0, animation_frames = 8;
    std::map<uint32_t, uint32_t> blend_frames, animated;
    std::vector<uint32_t> blended;  // the first word of the animation reference of every blend step
    Fake *creations{}, *blends{};
};

}  // namespace gametest::area_modules
