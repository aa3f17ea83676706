#pragma once
// The main segment's routines over the kernel's object system: a game state
// builder that plants the record's fields, the class parents and the pools, and
// the addresses of routines that tests replace with fakes.
#include <bit>
#include <memory>

#include "game/collision/startup_records.h"
#include "game/main_section.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/state.h"
#include "tests/game/kernel_fixture.h"

namespace gametest {

// One call of `camera_move_request` as its caller passed it.
struct CameraRequest {
    uint32_t owner;
    uint8_t kind, mode;
    float eye_speed, eye[3], look_speed, look[3], fov_step, fov;
    int16_t roll_step, roll;
    uint32_t site = 0, number = 0;  // a0, a1: the call site's words
};

// The requests a stand-in for `camera_move_request` received, and its script.
struct CameraRequests {
    std::vector<CameraRequest> calls;
    std::vector<uint32_t> answers;  // in turn, the last one repeats (0 when none)
    // Set by a test: an immediate move (motion kind 1) not refused puts the
    // camera view part's eye and look-at on its targets at once.
    bool moves_view = false;
};

class MainTest : public KernelTest {
protected:
    // A game state field's address.
    static constexpr uint32_t gs(uint32_t offset) { return game::gs::at(offset); }

    // The class parents an area's set-up makes: one top-level object each,
    // recorded in the game state record.
    struct Parents {
        uint32_t area, class0, class1, class27, class346;
    };
    Parents plant_parents() {
        Parents p{};
        const std::pair<uint32_t*, uint32_t> rows[] = {{&p.area, game::gs::parent_area},
                                                       {&p.class0, game::gs::parent_class0},
                                                       {&p.class1, game::gs::parent_class1},
                                                       {&p.class27, game::gs::parent_class27},
                                                       {&p.class346, game::gs::parent_class346}};
        uint32_t n = 0;
        for (const auto& [out, offset] : rows) {
            *out = run(game::vram::object_create, object_template(60 + n, 0x70000000 + n, 0x1000 - n));
            mem().u32(gs(offset), *out);
            ++n;
        }
        return p;
    }

    // Pools, then parents: the state of a running area as far as spawning sees it.
    Parents plant_area(uint32_t objects = 120, uint32_t parts = 60, uint32_t compact = 40) {
        init_objects(objects, parts, 8, 40, compact);
        return plant_parents();
    }

    // A child of `parent` with a class byte, as a spawner leaves it.
    uint32_t child_in_class(uint32_t parent, uint8_t cls) {
        const uint32_t o = run(game::vram::object_create_child, parent, object_template(59, 0x71000000, 0x100));
        mem().u8(o + 0x34, cls);
        return o;
    }

    // A stand-in for `camera_move_request` that answers 0 (done), 1 (moving) or 2
    // (refused) as scripted and records every request. As the routine does, a
    // request that is not refused stores its camera kind (+0x2AE) and writes
    // target set 1 (eye, look-at, field-of-view step, field of view, roll step
    // and roll); a refused one changes nothing. Owner, busy and accepted bytes
    // are left to the test.
    CameraRequests& fake_camera_move_request(std::initializer_list<uint32_t> answers) {
        camera_requests_ = std::make_unique<CameraRequests>();
        camera_requests_->answers.assign(answers);
        CameraRequests* rec = camera_requests_.get();
        fake(game::vram::camera_move_request).does([rec](uint8_t* rdram, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            const auto word = [&](unsigned n) { return vuderu::load_u32(rdram, sp + 0x10 + 4 * (n - 4)); };
            const auto fl = [&](unsigned n) { return std::bit_cast<float>(word(n)); };
            CameraRequest r{static_cast<uint32_t>(c->r6), static_cast<uint8_t>(c->r7), static_cast<uint8_t>(word(4)),
                            fl(5), {fl(6), fl(7), fl(8)}, fl(9), {fl(10), fl(11), fl(12)}, fl(13), fl(14),
                            static_cast<int16_t>(word(15)), static_cast<int16_t>(word(16))};
            r.site = static_cast<uint32_t>(c->r4);
            r.number = static_cast<uint32_t>(c->r5);
            rec->calls.push_back(r);
            const std::size_t n = rec->calls.size();
            const uint32_t answer = rec->answers.empty() ? 0 : rec->answers[std::min(n, rec->answers.size()) - 1];
            if (answer != 2) {
                namespace gs = game::gs;
                vuderu::store_u8(rdram, gs::at(gs::req_kind), r.kind);
                for (unsigned i = 0; i < 3; ++i) {
                    vuderu::store_f32(rdram, gs::at(gs::req_eye_x + 12 * i) + 4, r.eye[i]);
                    vuderu::store_f32(rdram, gs::at(gs::req_look_x + 12 * i) + 4, r.look[i]);
                }
                vuderu::store_f32(rdram, gs::at(gs::req_fov_step), r.fov_step);
                vuderu::store_f32(rdram, gs::at(gs::req_fov) + 4, r.fov);
                vuderu::store_u16(rdram, gs::at(gs::req_roll_step), static_cast<uint16_t>(r.roll_step));
                vuderu::store_u16(rdram, gs::at(gs::req_roll) + 2, static_cast<uint16_t>(r.roll));
                const uint32_t view = vuderu::load_u32(rdram, gs::at(gs::camera_view_part));
                if (rec->moves_view && r.mode == 1 && view != 0)
                    for (unsigned i = 0; i < 3; ++i) {
                        const uint32_t s = vuderu::load_u32(rdram, view + 0x2C);
                        vuderu::store_f32(rdram, s + 0x30 + 4 * i, r.eye[i]);
                        vuderu::store_f32(rdram, s + 0x3C + 4 * i, r.look[i]);
                    }
            }
            c->r2 = answer;
        });
        return *camera_requests_;
    }

    // A kind's record in the kind table: its two file numbers at `files` and its
    // entry table at `entries`, with `resource_address` answering the files' load
    // addresses (0 for any other file).
    struct KindFiles {
        uint32_t kind, record, files, entries;
        uint16_t file_a;
        uint32_t load_a;
        uint16_t file_b = 0;
        uint32_t load_b = 0;
    };
    void plant_kind(const KindFiles& k) {
        mem().u32(0x80171CEC + 4 * k.kind, k.record);
        mem().words(k.record, {k.files, k.entries});
        mem().u16(k.files, k.file_a).u16(k.files + 2, k.file_b);
        fake(game::vram::resource_address).does([k](uint8_t*, vuderu_context* c) {
            const uint32_t f = static_cast<uint32_t>(c->r4) & 0xFFFF;
            const uint32_t at = f == k.file_a ? k.load_a : f == k.file_b ? k.load_b : 0;
            c->r2 = static_cast<int64_t>(static_cast<int32_t>(at));
        });
    }

    // Children of an object, in list order.
    std::vector<uint32_t> children(uint32_t parent) {
        std::vector<uint32_t> out;
        for (uint32_t o = mem().u32(parent + 0x08); o != 0; o = mem().u32(o + 0x00)) out.push_back(o);
        return out;
    }

private:
    std::unique_ptr<CameraRequests> camera_requests_;
};

}  // namespace gametest
