#pragma once
// The player in a field area end to end: Field I's synthetic field area (code
// files 9-11 through the code-set loader, a floor and a wall in the collision
// area, the player made by the object pass, the field camera following) with
// code file 10's own player state and an image of its data (doubles, stored
// references). The main object's frame input fills the player's pad record
// from a demo script of 6-byte records; the model steps its frames and ends an
// animation that does not loop from its eighth frame on; a blend ends after its
// frame count and its reference then plays; the area object's script may claim
// the field control at a frame.
#include <bit>
#include <vector>

#include "game/field_player/field_player.h"
#include "game/field_player/handler_steps.h"
#include "game/field_player/player_field.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "tests/game/field_control/field_area_fixture.h"

namespace gametest::field_area {

namespace fp = game::field_player;

// A frame record of the demo script: held and newly pressed buttons, the stick.
struct PadFrame {
    uint16_t held = 0, pressed = 0;
    int8_t x = 0, y = 0;
};

class PlayerAreaTest : public FieldAreaTest {
protected:
    static constexpr uint32_t kDemo = 0x80360000, kPad = fp::pad::kSideRecord;

    PlayerAreaTest() {
        real_player_state = true;
        // Code file 10's image: its data doubles and stored animation references
        // (synthetic values: each reference plays a distinct id).
        file10.assign(0x8021AFB0 - 0x801E4AA0, 0);
        namespace d = fp::steps::data;
        for (auto [at, v] : {std::pair{d::kStopDivisor, 2.0}, {d::kStopDivisorSlow, 4.0}, {d::kStopDivisorFast, 8.0},
                             {d::kJumpWallHeight, 14.0}, {d::kJumpHangDepth, 19.0}, {d::kJumpDrag, 0.75},
                             {d::kFallControlX, 0.25}, {d::kFallControlZ, 0.5}, {d::kFallWallHeight, 15.0},
                             {d::kFallHangDepth, 20.0}, {d::kDropWallHeight, 13.0}, {d::kDropHangDepth, 18.0},
                             {d::kDropDamp, 0.5}})
            image_f64(at, v);
        // The slide's accelerations along x and z, friction, stopping speed and tilt.
        for (auto [at, v] : {std::pair{0x802186D0u, 0.35}, {0x802186D8u, 0.45}, {0x802186E0u, 0.9}, {0x802186E8u, 0.01},
                             {0x802186F0u, 2.75}, {0x802186F8u, 1.5}})
            image_f64(at, v);
        for (auto [at, id] : {std::pair{fp::ref::stand, 0x1680041u}, {fp::ref::start, 0x168003Eu},
                              {fp::ref::medium, 0x168003Fu}, {fp::ref::idle, 0x1680054u}}) {
            image_u32(at, id);
            image_u32(at + 8, std::bit_cast<uint32_t>(1.0f));
        }
        // The aiming stance: its references (raise, lowering played backward, the
        // three aim poses held), the entry sound's volume scales, the level shot's
        // speed, the muzzle heights; the projectile's object template.
        for (auto [at, id, flags] : {std::tuple{0x80216C14u, 0x1680048u, 0u}, {0x80216C20u, 0x1680048u, 2u},
                                     {0x80216C2Cu, 0x1680049u, 1u}, {0x80216C38u, 0x168004Au, 1u}, {0x80216C44u, 0x168004Bu, 1u}}) {
            image_u32(at, id);
            image_u32(at + 4, flags);
            image_u32(at + 8, std::bit_cast<uint32_t>(1.0f));
        }
        for (uint32_t at : {0x802187A0u, 0x802187A4u}) image_u32(at, std::bit_cast<uint32_t>(1.0f));
        image_u32(0x802187B0, std::bit_cast<uint32_t>(4.0f));
        for (uint32_t i = 0; i < 24; ++i) image_u32(0x80216C50 + 4 * i, std::bit_cast<uint32_t>(6.0f));
        const uint32_t projectile[] = {0x50524F4A, 0x200, 0, game::field::vram::field_projectile_launch_state, 0};
        for (uint32_t i = 0; i < 5; ++i) image_u32(0x802172B8 + 4 * i, projectile[i]);
    }
    void image_u32(uint32_t at, uint32_t v) {
        for (uint32_t i = 0; i < 4; ++i) file10[at - 0x801E4AA0 + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    }
    void image_f64(uint32_t at, double v) {
        const uint64_t bits = std::bit_cast<uint64_t>(v);
        image_u32(at, static_cast<uint32_t>(bits >> 32));
        image_u32(at + 4, static_cast<uint32_t>(bits));
    }
    void SetUp() override {
        FieldAreaTest::SetUp();
        mem().u32(player + fp::obj::pad, kPad);  // the side pad record, as the kind actor's creation gives it
        // The main object: its frame input fills the pad records each frame, the
        // player's from the demo script while a demo plays.
        mem().u8(gs::at(gs::demo_mode), 2).u8(gs::at(gs::demo_variant), 0).u32(gs::at(gs::demo_script), kDemo)
            .u16(gs::at(gs::demo_record_index), 0).u16(gs::at(gs::scene_id), 4);
        caption = &fake(vram::text_print);  // the demo's caption
        // The model's step: the frame advances; an animation that does not loop
        // ends (step result 1) from its eighth frame on.
        fake(vram::model_animate).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t header = static_cast<uint32_t>(c->r5);
            const uint32_t id = game::load_u32(r, header + fp::model::anim_id);
            played = id == played_id ? played + 1 : 1;
            played_id = id;
            game::store_u16(r, header + fp::model::anim_frame, static_cast<uint16_t>(played));
            c->r2 = played >= 8 && (game::load_u16(r, header + fp::model::anim_flags) & fp::model::kLooping) == 0;
        });
        // The model's blend: over after its frame count, then its reference plays.
        blends = &fake(vram::model_animate_blend).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t id = static_cast<uint32_t>(c->r6), count = game::load_u32(r, static_cast<uint32_t>(c->r29) + 0x14);
            blend_frames = id == blend_id ? blend_frames + 1 : 1;
            blend_id = id;
            c->r2 = 0;
            if (blend_frames < count) return;
            const uint32_t header = mem().u32(player + fp::obj::model_header);
            mem().u32(header + fp::model::anim_id, id).u16(header + fp::model::anim_frame, 0)
                .u16(header + fp::model::anim_flags, static_cast<uint16_t>(c->r7));
            blend_frames = blend_id = 0;
            c->r2 = 1;
        });
        main = run(vram::object_create, object_template(6, 0x4D41494E, 0x400, 0, vram::main_run));
        fake(kScript).does([this](uint8_t* r, vuderu_context* c) {
            if (claim_at == 0 || frame_number < claim_at || claimed) return;
            claimed = game::call(r, c, vram::field_mode_claim) == 1;
            if (claimed) game::call(r, c, fc::vram::field_submode_set, 2);
        });
    }
    // The demo script: `frames` as frame records, then a restart.
    void play(const std::vector<PadFrame>& frames) {
        uint32_t r = kDemo;
        for (const PadFrame& f : frames) {
            mem().u16(r, f.held).u16(r + 2, f.pressed).u8(r + 4, static_cast<uint8_t>(f.x)).u8(r + 5, static_cast<uint8_t>(f.y));
            r += 6;
        }
        mem().u16(r, 0x0C00).u16(r + 2, 0);
    }
    static std::vector<PadFrame> repeat(PadFrame f, size_t n) { return std::vector<PadFrame>(n, f); }
    void frames(size_t n) {
        for (size_t i = 0; i < n; ++i) {
            ++frame_number;
            run(vram::main_frame);
        }
    }
    gametest::FieldPoint at() { return {f32(kState + 4), f32(kState + 8), f32(kState + 12)}; }
    uint32_t state() { return mem().u32(player + fp::obj::state); }
    uint32_t anim() { return mem().u32(mem().u32(player + fp::obj::model_header) + fp::model::anim_id); }

    uint32_t main = 0, blend_id = 0, played_id = 0, played = 0;
    gametest::Fake* caption = nullptr;
    size_t frame_number = 0, claim_at = 0;
    bool claimed = false;
};

}  // namespace gametest::field_area
