#pragma once
// Moving objects over the module fixture: the module's moving-object template
// and two empty handler tables, the particle part template (a compact part whose
// set-up only shows it), the asset services recorded, `random_number` answering
// scripted draws (then n / 2) and recording each n, `spawn_param_object`
// recording every argument, the real sine and cosine over the angle tables, and
// the module's constants planted where a test sets them.
#include <bit>
#include <algorithm>
#include <deque>

#include "game/kernel/part_kinds.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/state.h"
#include "tests/game/scene_module/module_fixture.h"
#include "tests/game/trig_tables.h"

namespace gametest {

// One `spawn_param_object` call, every argument.
struct ParticleCall {
    float x, y, z, vx, vy, vz, gravity;
    uint8_t colour1[3], colour2[3], alpha;
    int8_t step;
    float size;
    uint8_t kind, flags;
};
// One `spawn_moving_object_class4` call.
struct MovingCall {
    float x, y, z, vx, vy, vz;
    uint32_t type;
};

class MovingTest : public SceneModuleTest {
protected:
    std::deque<int32_t> draws;      // random_number's answers in turn, then n / 2
    std::vector<uint32_t> draw_ns;  // the n of every draw
    std::vector<ParticleCall> particles;
    std::vector<MovingCall> movings;

    MovingTest() {
        plant_trig_tables(mem());
        spawner_ = get_function(static_cast<int32_t>(sm::vram::spawn_moving_object_class4));
        mem().words(sm::kMovingTemplate, {0x70000070, 0x100, 0, sm::vram::moving_object_start, 0});
        mem().fill(sm::kStartHandlers, 8 * sm::kHandlerCount, 0);
        mem().words(sm::kParticlePartTemplate, {0x503, 5, (0x8000u << 16) | 12, 0});
        fake(game::kernel::kPartKinds[12].setup).does([](uint8_t* r, vuderu_context* c) {
            vuderu::store_u8(r, static_cast<uint32_t>(c->r4) + game::kernel::part::visible, 1);
        });
        part_anim = &fake(game::vram::set_part_animation);
        kind_entry = &fake(game::vram::kind_entry_address);
        entry_ptr = &fake(game::vram::set_part_entry_pointer);
        model_anim = &fake(game::vram::set_model_animation);
        fake(game::vram::random_number).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t n = static_cast<uint32_t>(c->r4);
            draw_ns.push_back(n);
            int32_t v = static_cast<int32_t>(n / 2);
            if (!draws.empty()) v = draws.front(), draws.pop_front();
            c->r2 = static_cast<uint64_t>(static_cast<int64_t>(v));
        });
    }

    // Every particle spawn recorded (nothing created).
    void record_particles() {
        fake(game::vram::spawn_param_object).does([this](uint8_t* r, vuderu_context* c) {
            auto st = [&](unsigned n) { return vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 4 * n); };
            auto fl = [](uint32_t w) { return std::bit_cast<float>(w); };
            ParticleCall p{c->f12.fl, c->f14.fl, fl(static_cast<uint32_t>(c->r6)), fl(static_cast<uint32_t>(c->r7)),
                           fl(st(4)), fl(st(5)), fl(st(6)),
                           {static_cast<uint8_t>(st(7)), static_cast<uint8_t>(st(8)), static_cast<uint8_t>(st(9))},
                           {static_cast<uint8_t>(st(10)), static_cast<uint8_t>(st(11)), static_cast<uint8_t>(st(12))},
                           static_cast<uint8_t>(st(13)), static_cast<int8_t>(st(14)), fl(st(15)),
                           static_cast<uint8_t>(st(16)), static_cast<uint8_t>(st(17))};
            particles.push_back(p);
            c->r2 = 1;
        });
    }
    // Every moving-object spawn recorded (nothing created).
    void record_movings() {
        fake(sm::vram::spawn_moving_object_class4).does([this](uint8_t* r, vuderu_context* c) {
            auto st = [&](unsigned n) { return vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 4 * n); };
            auto fl = [](uint32_t w) { return std::bit_cast<float>(w); };
            movings.push_back({c->f12.fl, c->f14.fl, fl(static_cast<uint32_t>(c->r6)), fl(static_cast<uint32_t>(c->r7)),
                               fl(st(4)), fl(st(5)), st(6)});
            c->r2 = 1;
        });
    }

    // A moving object made by the real spawner, its type's start not yet run.
    uint32_t spawn(uint32_t type, float x = 0, float y = 0, float z = 0, float vx = 0, float vy = 0, float vz = 0) {
        const std::vector<uint32_t> before = children(mem().u32(sm::kClass4Parent));
        // The real spawner, also where a test records the spawns handlers make.
        auto reg = [](uint32_t w) { return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(w))); };
        const uint64_t saved = ctx().r29;
        const uint32_t sp = kStackTop - 0x40;
        ctx().r29 = reg(sp);
        mem().words(sp + 0x10, {game::f32_bits(vy), game::f32_bits(vz), type});
        ctx().f12.fl = x;
        ctx().f14.fl = y;
        ctx().r6 = reg(game::f32_bits(z));
        ctx().r7 = reg(game::f32_bits(vx));
        spawner_(rdram(), &ctx());
        ctx().r29 = saved;
        if (static_cast<uint32_t>(ctx().r2) != 1) return 0;
        for (uint32_t k : children(mem().u32(sm::kClass4Parent)))
            if (std::find(before.begin(), before.end(), k) == before.end()) return k;
        return 0;
    }
    // A moving object with one part (or `parts` parts) and their compact records, as a start handler leaves it.
    uint32_t with_parts(uint32_t object, uint32_t parts = 1) {
        for (uint32_t i = 0; i < parts; ++i) run(game::vram::part_create, object, sm::kParticlePartTemplate);
        run(game::vram::object_gather_parts, object);
        return object;
    }
    // Part i's compact record.
    // Part i's compact record; a blank scratch record when the object (ended) has no such part.
    uint32_t rec(uint32_t object, uint32_t i = 0) {
        uint32_t p = mem().u32(object + 0x24);
        for (uint32_t k = 0; k < i && p != 0; ++k) p = mem().u32(p + game::kernel::part::owner_next);
        if (p == 0) {
            mem().fill(kNoRecord, 0x50, 0);
            return kNoRecord;
        }
        return mem().u32(p + 0x30);
    }
    static constexpr uint32_t kNoRecord = 0x807F0000;
    // One frame of a handler, the gathered-part table filled for its object as the pass does.
    void frame(uint32_t handler, uint32_t object) {
        run(game::vram::object_gather_parts, object);
        run(handler, object, sm::kGathered);
    }
    bool alive(uint32_t object) {
        for (uint32_t o : children(mem().u32(sm::kClass4Parent)))
            if (o == object) return true;
        return false;
    }
    void f64c(uint32_t at, double v) {
        const uint64_t b = std::bit_cast<uint64_t>(v);
        mem().u32(at, static_cast<uint32_t>(b >> 32)).u32(at + 4, static_cast<uint32_t>(b));
    }
    void f32c(uint32_t at, float v) { mem().f32(at, v); }

    Fake* part_anim = nullptr;
    Fake* kind_entry = nullptr;
    Fake* entry_ptr = nullptr;
    Fake* model_anim = nullptr;

private:
    vuderu_func* spawner_ = nullptr;
};

}  // namespace gametest
