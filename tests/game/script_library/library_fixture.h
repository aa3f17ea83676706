#pragma once
// Code file 25 (the script library) mapped over the main segment: both parts of
// its rows at their addresses, the OS clock and pad 0 driven by the test, the
// runtime's 64-bit arithmetic, and fakes that log their calls in one order for
// the neighbours not written yet (file 100's support routines, the library's
// own routines of other groups). The library's actor records are faithful
// stand-ins where the written routines rely on them: record look-up, command
// precedence and copy.
#include <bit>
#include <functional>
#include <map>
#include <vector>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/script_library/library_records.h"
#include "game/script_library/script_library.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"
#include "game/vram/sdk.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "runtime/overlays.h"
#include "services/sdk_replacements.h"
#include "tests/game/game_clock.h"
#include "tests/game/main_fixture.h"

namespace gametest {

namespace sl = game::script_library;

class LibraryTest : public WithGameClock<MainTest> {
protected:
    // Where the stand-ins keep the nine actor script records (0x200 apart).
    static constexpr uint32_t kActorRecords = 0x80380000;

    LibraryTest() {
        map_library();
        install_game_clock();
        for (uint32_t a = 0; a < 9; ++a) mem().u32(sl::actor::kRecordTable + 4 * a, kActorRecords + 0x200 * a);
    }

    // Maps every part of code file 25's rows at their addresses (again after a fake replaced one).
    void map_library() {
        for (auto part : {sl::library_routines(), sl::effect_routines(), sl::cast_routines(),
                          sl::effect_objects_routines()})
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    }

    // ---- the OS clock (46.875 ticks a microsecond) ----
    // The fewest ticks that convert to `us` microseconds.
    static constexpr uint64_t ticks_of_us(uint64_t us) { return (us * 375 + 7) / 8; }
    void set_us(uint64_t us) { ticks_ = ticks_of_us(us); }
    void advance_us(uint64_t us) { ticks_ += ticks_of_us(us); }

    // ---- pad 0: held and newly pressed buttons ----
    void pad0(uint16_t held, uint16_t pressed) {
        mem().u16(sl::director_uses::kPad0Held, held).u16(sl::director_uses::kPad0Pressed, pressed);
    }

    // ---- neighbours: fakes that log their address in one call order ----
    // v0 = `result` (changed by `answer`) unless an action is given (it then sets what it needs).
    Fake& neighbour(uint32_t vram, uint32_t result = 0,
                    std::function<void(uint8_t*, vuderu_context*)> action = {}) {
        answers_[vram] = result;
        return fake(vram).does([this, vram, action](uint8_t* r, vuderu_context* c) {
            order_.push_back(vram);
            if (action) {
                action(r, c);
            } else {
                c->r2 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(answers_[vram])));
            }
        });
    }
    void answer(uint32_t vram, uint32_t result) { answers_[vram] = result; }
    Fake& neighbour(uint32_t vram, std::function<void(uint8_t*, vuderu_context*)> action) {
        return neighbour(vram, 0, std::move(action));
    }
    const std::vector<uint32_t>& order() const { return order_; }
    void clear_order() { order_.clear(); }

    // Stand-ins for the library's actor record routines, for tests that keep
    // the routine under test apart from them, as the records' contract gives them: the record of actor n, its start state, the
    // command's precedence (forced, else greater unsigned) and its copy.
    void fake_actor_records() {
        using namespace sl;
        neighbour(vram::actor_record, [](uint8_t* r, vuderu_context* c) {
            c->r2 = vuderu::load_u32(r, actor::kRecordTable + 4 * static_cast<uint32_t>(c->r4));
        });
        neighbour(vram::actor_record_init, [this](uint8_t*, vuderu_context* c) {
            init_actor(static_cast<uint32_t>(c->r4));
            c->r2 = 1;
        });
        neighbour(vram::actor_set_command, [this](uint8_t*, vuderu_context* c) {
            c->r2 = give_command(static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5),
                                 static_cast<uint32_t>(c->r6), static_cast<uint32_t>(c->r7));
        });
        neighbour(vram::actor_command_get, [this](uint8_t*, vuderu_context* c) {
            const uint32_t from = record(static_cast<uint32_t>(c->r4)) + actor::command;
            for (uint32_t i = 0; i < 12; i += 4) mem().u32(static_cast<uint32_t>(c->r5) + i, mem().u32(from + i));
            c->r2 = 1;
        });
    }
    uint32_t record(uint32_t n) { return mem().u32(sl::actor::kRecordTable + 4 * n); }
    void init_actor(uint32_t n) {
        const uint32_t r = record(n);
        mem().u32(r + sl::actor::index, n);
        for (uint32_t s = 0; s < sl::actor::kSlots; ++s)
            mem().words(r + sl::actor::slot_at(s), {n, 0, 0});
        mem().u32(r + sl::actor::command, sl::command::kIdle).u16(r + sl::actor::command + 4, 0).u32(r + sl::actor::command + 8, 0);
    }
    uint32_t give_command(uint32_t n, uint32_t word, uint32_t a, uint32_t b) {
        const uint32_t at = record(n) + sl::actor::command;
        if (word & sl::command::kForce) {
            mem().words(at, {word & 0x7FFF0000u, a, b});
            return 1;
        }
        if (word <= mem().u32(at)) return 0;
        mem().words(at, {word, a, b});
        return 1;
    }
    uint32_t command_word(uint32_t n) { return mem().u32(record(n) + sl::actor::command); }
    int32_t slot_step(uint32_t n, uint32_t slot) {
        return static_cast<int32_t>(mem().u32(record(n) + sl::actor::slot_at(slot) + sl::actor::slot_step));
    }

    // ---- a fake kind actor ----
    // `create_kind_actor_default` turns the object into an actor at once: it
    // installs the routine it was given (stack word 5) and, while
    // `kind_actor.model_ready`, builds the actor's model (`build_kind_model`).
    // `model_animate` plays each animation for `kind_actor.finish_frame` frames
    // (it reports the end on that frame and every later one; the model's
    // restart byte +0x76 begins the count again) and leaves the root position
    // (frame, 2 x frame, 3 x frame) at 0x801BC028; `model_animate_blend` ends
    // a blend on its stack word 6's frame; `model_point_world_position` writes
    // (point, model point marker, -point). The entry setters write
    // `entry_marker(kind, entry)` into the root state's +0x40 / +0x44.
    // `set_parts_vector*`, `object_gather_parts` and `part_create_child` are
    // the real ones.
    struct KindActorModel {
        uint32_t parts = 20;        // parts of each actor's model
        uint32_t finish_frame = 3;  // model_animate's frame that ends an animation
        bool model_ready = true;    // the model exists when the actor is made
    };
    struct MadeActor {
        uint32_t object, kind, flags, a3, next;
    };
    static constexpr uint32_t kActorModels = 0x80390000;  // model headers and per-part words, 0x200 apart
    static constexpr uint32_t kKindHeaders = 0x80398000;  // planted kind headers, 0x40 apart
    static constexpr uint32_t kRootPosition = 0x801BC028;
    static constexpr uint32_t entry_marker(uint32_t kind, uint32_t entry) { return 0x0E000000u | (kind << 8) | entry; }
    static constexpr float kPointMarker = 7.5f;

    void fake_kind_actors() {
        namespace gv = game::vram;
        fake(gv::create_kind_actor_default).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t o = static_cast<uint32_t>(c->r4);
            const uint32_t next = vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10);
            made_actors_.push_back({o, static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6),
                                    static_cast<uint32_t>(c->r7), next});
            game::call(r, c, gv::object_set_state, o, next);
            if (kind_actor.model_ready) build_kind_model(o);
            c->r2 = o;
        });
        fake(gv::model_animate).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t model = static_cast<uint32_t>(c->r5);
            if (vuderu::load_u8(r, model + 0x76) != 0) {
                vuderu::store_u8(r, model + 0x76, 0);
                anim_frames_[model] = 0;
            }
            const uint32_t f = ++anim_frames_[model];
            for (uint32_t k = 0; k < 3; ++k) mem().f32(kRootPosition + 4 * k, static_cast<float>(f * (k + 1)));
            c->r2 = f >= kind_actor.finish_frame ? 1 : 0;
        });
        blend_fake_ = &fake(gv::model_animate_blend).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t model = static_cast<uint32_t>(c->r5);
            const uint32_t frames = vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x14);
            const bool done = ++blend_frames_[model] >= frames;
            if (done) blend_frames_[model] = 0;
            c->r2 = done ? 1 : 0;
        });
        fake(gv::model_point_world_position).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t out = static_cast<uint32_t>(c->r4), p = static_cast<uint32_t>(c->r7);
            mem().f32(out, static_cast<float>(p)).f32(out + 4, kPointMarker).f32(out + 8, -static_cast<float>(p));
            c->r2 = out;
        });
        for (const auto& [setter, offset] : {std::pair{gv::set_root_part_entry_pointer, 0x40u},
                                             std::pair{gv::set_root_part_entry_pointer2, 0x44u}})
            fake(setter).does([this, offset](uint8_t* r, vuderu_context* c) {
                const uint32_t o = static_cast<uint32_t>(c->r4);
                entries_set_.push_back({o, static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6), offset});
                const uint32_t root = vuderu::load_u32(r, o + 0x24);
                if (root != 0)
                    mem().u32(vuderu::load_u32(r, root + 0x2C) + offset,
                              entry_marker(static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6)));
            });
    }

    // The actor's model: `kind_actor.parts` parts in the object's own list
    // (full state records), its model header at object +0x5C (per-part words
    // 0, the part count at +0x0C).
    void build_kind_model(uint32_t object) {
        const uint32_t header = kActorModels + 0x200 * static_cast<uint32_t>(models_built_++);
        mem().fill(header, 0x200, 0);
        mem().u32(header + 0x04, header + 0x100).u16(header + 0x0C, static_cast<uint16_t>(kind_actor.parts));
        const uint32_t t = part_template(40, 0x4B494E44, 0x10, 1, 0);
        for (uint32_t i = 0; i < kind_actor.parts; ++i) run(game::vram::part_create, object, t);
        mem().u32(object + 0x5C, header);
    }
    // The actor's part i (its own list's order) and its state record.
    uint32_t actor_part(uint32_t object, uint32_t i) {
        uint32_t p = mem().u32(object + 0x24);
        for (uint32_t n = 0; n < i && p != 0; ++n) p = mem().u32(p + game::kernel::part::owner_next);
        return p;
    }
    uint32_t actor_state(uint32_t object, uint32_t i) { return mem().u32(actor_part(object, i) + 0x2C); }
    // Kind k's header {file A, file B, entry array} with entries marked
    // entry_marker(k, n), n < `entries`.
    void plant_kind(uint32_t kind, uint16_t file_a, uint16_t file_b, uint32_t entries = 8) {
        const uint32_t h = kKindHeaders + 0x40 * static_cast<uint32_t>(kinds_planted_++);
        mem().u32(0x80171CEC + 4 * kind, h).u16(h, file_a).u16(h + 2, file_b).u32(h + 4, h + 8);
        for (uint32_t n = 0; n < entries; ++n) mem().u32(h + 8 + 4 * n, entry_marker(kind, n));
    }
    // One frame of an object's state routine as the object pass runs it: its
    // parts gathered, then the routine with the gathered-part table.
    void object_frame(uint32_t object) {
        run(game::vram::object_gather_parts, object);
        run(mem().u32(object + 0x1C), object, game::kernel::kGatheredParts);
    }

    struct EntrySet {
        uint32_t object, kind, entry, offset;
    };
    KindActorModel kind_actor;
    Fake* blend_fake_ = nullptr;
    std::vector<MadeActor> made_actors_;
    std::vector<EntrySet> entries_set_;

    uint64_t u64(uint32_t a) { return vuderu::load_u64(rdram(), a); }
    void put_u64(uint32_t a, uint64_t v) { vuderu::store_u64(rdram(), a, v); }
    void put_f64(uint32_t a, double v) { put_u64(a, std::bit_cast<uint64_t>(v)); }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    static uint32_t f32_of(float f) { return std::bit_cast<uint32_t>(f); }
    uint64_t result64() { return (static_cast<uint64_t>(static_cast<uint32_t>(ctx().r2)) << 32) | static_cast<uint32_t>(ctx().r3); }

private:
    std::map<uint32_t, uint32_t> anim_frames_, blend_frames_;
    int models_built_ = 0, kinds_planted_ = 0;
    std::vector<uint32_t> order_;
    std::map<uint32_t, uint32_t> answers_;
};

}  // namespace gametest
