// The animation sounds of the field's actors: once per new animation word or
// frame, a sound chosen by the actor's kind is played at its position, unless
// the camera cannot see the actor or it stands on no ground.
#include "game/collision/camera_probes.h"
#include "game/field_control/field_records.h"
#include "game/field_effects/field_sounds.h"
#include "game/records/game_state.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/field_control.h"
#include "game/vram/field_effects.h"
#include "game/vram/state.h"

namespace game::field_effects {

namespace {
// Picks at most one sound for an actor each time its animation word or frame changes. The entry
// function records the new pair, drops actors that are out of sight or off the ground, turns the
// kind into a KindRule and lets SoundChoice carry it out. The sound id and scale sit on the
// emulated stack, because the routines called for some rules write them through their addresses;
// the others return an id that is stored afterwards. Id 0 means that no sound was chosen. Two
// animation words are handled before the ground test and the kind table.
constexpr uint32_t kLastWord = 0x6C, kLastFrame = 0x70;  // the actor object's record of the last evaluation
constexpr uint32_t kSlotReference = 0x1C, kSlotSide = 0x74;
constexpr uint32_t kRunTriggers = 0x801E1F58, kWalkerTriggers = 0x801E1F7C;  // sound trigger tables
constexpr uint32_t kKind46Scale = 0x801E3FA8;  // f32

// What a kind does (the kind table, in the order of its ranges).
enum class KindRule { silent, step, encounter_step, player_table, kind46, kind50, kind51, kind80, kind81, kind88,
                      variant0, variant1, variant2, kind248, point_sound };

// The ranges are tested from the top down, and each falls back to variant2, so an unlisted kind
// gets that rule. All 16 bits are compared: 0x4057 is listed by itself and gives step like 87, but
// 0x4058 gives variant2 although 88 has a rule of its own.
KindRule kind_rule(uint32_t k) {
    if (k >= 285) {
        if (k == 321 || k == 322) return KindRule::silent;
        if (k == 328) return KindRule::encounter_step;
        if (k == 0x4057) return KindRule::step;
        if (k == 0x80F8) return KindRule::point_sound;
        return KindRule::variant2;
    }
    if (k >= 249) return k == 283 || k == 284 ? KindRule::player_table : KindRule::variant2;
    if (k >= 90) {
        switch (k) {
        case 244: return KindRule::variant0;
        case 245: case 246: return KindRule::variant1;
        case 247: return KindRule::silent;
        case 248: return KindRule::kind248;
        default: return KindRule::variant2;
        }
    }
    if (k >= 55) {
        switch (k) {
        case 80: return KindRule::kind80;
        case 81: return KindRule::kind81;
        case 87: case 89: return KindRule::step;
        case 88: return KindRule::kind88;
        default: return KindRule::variant2;
        }
    }
    switch (k) {
    case 41: case 44: case 45: return KindRule::player_table;
    case 42: case 47: case 53: case 54: return KindRule::silent;
    case 43: case 49: return KindRule::encounter_step;
    case 46: return KindRule::kind46;
    case 48: return KindRule::step;
    case 50: return KindRule::kind50;
    case 51: case 52: return KindRule::kind51;
    default: return KindRule::variant2;
    }
}

// One evaluation: the actor, its reference, its position, and the sound and
// scale on the emulated stack where the selectors write them.
class SoundChoice {
public:
    // The last two arguments are emulated addresses, not values, so the caller's stack frame must
    // outlive this object.
    SoundChoice(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t reference, const camera::Vec& p,
                uint32_t sound, uint32_t scale)
        : rdram_(rdram), ctx_(ctx), object_(object), ref_(reference), p_(p), sound_(sound), scale_(scale) {}

    // Read from memory on every call, so it shows what a called routine has just written.
    uint32_t sound() const { return load_u16(rdram_, sound_); }
    float scale() const { return load_f32(rdram_, scale_); }
    // Const because it changes emulated memory and not the object; the id is cut to 16 bits.
    void set_sound(uint32_t id) const { store_u16(rdram_, sound_, static_cast<uint16_t>(id)); }
    uint32_t word() const { return load_u32(rdram_, ref_); }
    bool fires(std::initializer_list<uint32_t> frames) const {
        for (uint32_t n : frames)
            if (frame_fires(rdram_, ctx_, ref_, n)) return true;
        return false;
    }
    uint32_t encounter() const { return call(rdram_, ctx_, game::vram::get_encounter_flag); }

    void step() const { call(rdram_, ctx_, vram::step_sound_for_actor, object_, ref_, sound_, scale_); }
    void variant(uint32_t n) const {
        call_args(rdram_, ctx_, vram::actor_step_sound_variant, {object_, ref_, sound_, scale_, n});
    }
    // The position travels as raw float bits in integer arguments.
    void player_table() const {
        call_args(rdram_, ctx_, vram::player_anim_sound_table,
                  {ref_, sound_, scale_, camera::bits(p_[0]), camera::bits(p_[1]), camera::bits(p_[2])});
    }
    // Only returns the id, unlike step, variant and player_table, which are given the address of
    // the sound. The caller has to store it with set_sound.
    uint32_t table_sound(uint32_t table) const {
        return call(rdram_, ctx_, vram::anim_frame_table_sound, ref_, table) & 0xFFFF;
    }
    uint32_t point_sound(uint32_t flag) const {
        return call_args(rdram_, ctx_, vram::anim_step_sound_at_point,
                         {ref_, camera::bits(p_[0]), camera::bits(p_[1]), camera::bits(p_[2]), scale_, flag}) & 0xFFFF;
    }
    // Outside an encounter nothing is written, so the sound stays 0 and the actor is silent.
    void encounter_step() const {
        if (encounter() == 1) step();
    }

    void choose(KindRule rule) const;

private:
    uint8_t* rdram_;
    vuderu_context* ctx_;
    uint32_t object_, ref_;
    camera::Vec p_;
    uint32_t sound_, scale_;
};

void SoundChoice::choose(KindRule rule) const {
    switch (rule) {
    case KindRule::silent: return;
    case KindRule::step: return step();
    case KindRule::encounter_step: return encounter_step();
    case KindRule::player_table: {
        // The flag is read once and compared with both values; anything other than 0 or 1 chooses
        // no sound.
        const uint32_t e = encounter();
        if (e == 1) return step();
        if (e == 0) player_table();
        return;
    }
    case KindRule::kind46:
        // The surface sound depends on the latest ground query, so no other query may come between
        // that test and this rule. This word gets here only after a hit below or ahead, since the
        // one word let through without ground is 0x0168001F.
        if (word() == 0x019100CF && fires({15, 20, 24, 29})) {
            set_sound(last_surface_sound(rdram_, true));  // of the ground test's hit
            store_f32(rdram_, scale_, load_f32(rdram_, kKind46Scale));
            return;
        }
        return encounter_step();
    case KindRule::kind50:
        // The fixed id belongs to these four frames only; other frames of the same animation still
        // go through step.
        if (word() == 0x03200015 && fires({3, 6, 11, 15})) return set_sound(1668);
        return step();
    case KindRule::kind51:
        step();
        // step decides whether there is a sound and sets its scale; only the id is then replaced
        // according to the surface. Without the test for 0, every new frame would sound.
        if (sound() != 0) set_sound(call(rdram_, ctx_, vram::surface_set_b_at_object, object_) == 1 ? 1726 : 1724);
        return;
    case KindRule::kind80: {
        if (encounter() == 1) return variant(2);
        player_table();
        const uint32_t s = sound();
        // Ids 1650 to 1653, 1676 and 1677 are kept and any other nonzero id becomes 1620: 1651
        // stays, 1660 turns into 1620, and 0 stays silent.
        if (s != 0 && !(s >= 1650 && s <= 1653) && s != 1676 && s != 1677) set_sound(1620);
        return;
    }
    case KindRule::kind81:
        if (encounter() == 1) return variant(2);
        // The table result is stored even when it is 0, and that 0 is what brings in variant 2 as
        // the fallback.
        set_sound(table_sound(kRunTriggers));
        if (sound() == 0) variant(2);
        return;
    case KindRule::kind88:
        if (word() == 0x01910016 && fires({6, 10, 16, 21, 36})) return set_sound(1634);
        return step();
    case KindRule::variant0: return variant(0);
    case KindRule::variant1: return variant(1);
    case KindRule::variant2: return variant(2);
    case KindRule::kind248:
        if (load_u16(rdram_, gs::at(gs::area_number)) < 20) {
            set_sound(table_sound(kWalkerTriggers));
            // The table lookup is not given the scale, which is still the caller's 1.0 here, so
            // the result is 1.5.
            store_f32(rdram_, scale_, static_cast<float>(static_cast<double>(scale()) * 1.5));
        } else {
            set_sound(point_sound(0));
        }
        return;
    case KindRule::point_sound: return set_sound(point_sound(1));
    }
}

void play_at(uint8_t* rdram, vuderu_context* ctx, const camera::Vec& p, uint32_t sound, float scale) {
    sound_at(rdram, ctx, {p[0], p[1], p[2]}, sound, scale);
}

// False skips the line of sight test, so the sound can be heard even with something between the
// camera and the actor. Only sides 3 and 4 are tested at all, and three animation words, some
// kinds and scene 10 are exempt.
bool occlusion_tested(uint32_t word, uint32_t side, uint32_t kind, uint32_t scene) {
    if (word == 0x019100CF || word == 0x01910016 || word == 0x01910008) return false;
    if (side != 3 && side != 4) return false;
    // The mask drops the top bit, so 0x80F8 is exempt together with 248.
    if (kind == 50 || kind == 51 || kind == 52 || kind == 329 || (kind & 0x7FFF) == 248) return false;
    return scene != 10;
}

// The vertical span from 20 above to 10 below the point.
bool ground_below(uint8_t* rdram, vuderu_context* ctx, float x, float y, float z) {
    const float top = static_cast<float>(static_cast<double>(y) + 20.0);
    const float bottom = static_cast<float>(static_cast<double>(y) - 10.0);
    return camera::segment_query(rdram, ctx, field_control::vram::field_segment_blocked, {x, top, z}, {x, bottom, z}) != 0;
}
}  // namespace

// a0 actor object, a1 its slot record: the animation sound of this frame.
void actor_anim_sound_events(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), slot = arg1(ctx);
    if (load_u16(rdram, gs::at(gs::area_number)) >= 220) return;
    const uint32_t record = field_control::object_record(rdram, object, "actor_anim_sound_events", vram::actor_anim_sound_events);
    if (record == 0) return;
    const camera::Vec p = field_control::record_position(rdram, record);
    const uint32_t ref = slot + kSlotReference;
    const uint32_t word = load_u32(rdram, ref), frame = load_u16(rdram, ref + 4);
    // Both values must match to count as already handled; a new animation that starts on the same
    // frame number is still evaluated.
    if (load_u32(rdram, object + kLastWord) == word && load_u16(rdram, object + kLastFrame) == frame) return;
    // Stored before the sight and ground tests, so a sound suppressed by them is not tried again
    // while the actor stays on this frame.
    store_u32(rdram, object + kLastWord, word);
    store_u16(rdram, object + kLastFrame, static_cast<uint16_t>(frame));

    const uint32_t kind = load_u16(rdram, slot + kSlotKind);
    if (occlusion_tested(word, load_u8(rdram, slot + kSlotSide), kind, load_u16(rdram, gs::at(gs::scene_id)))) {
        const uint32_t view = load_u32(rdram, load_u32(rdram, gs::at(gs::camera_view_part)) + 0x2C);
        const camera::Vec eye = camera::load_vec(rdram, view + 0x30);
        // Aiming 1 above the actor's position keeps the end of the segment off the ground it
        // stands on, which could otherwise count as a hit.
        const camera::Vec at{p[0], static_cast<float>(static_cast<double>(p[1]) + 1.0), p[2]};
        if (camera::segment_query(rdram, ctx, game::vram::segment_hit_test_filter1, eye, at) != 0) return;
    }

    StackFrame frame_locals(ctx, 8);
    const uint32_t sound = frame_locals.addr(0), scale = frame_locals.addr(4);
    // These defaults are needed because a rule may write neither value: id 0 then means silence,
    // and scale 1.0 holds for rules that set only an id.
    store_u16(rdram, sound, 0);
    store_f32(rdram, scale, 1.0f);
    const SoundChoice choice(rdram, ctx, object, ref, p, sound, scale);
    // This word and the next skip the ground test and the kind table, so their sounds are the same
    // for every kind and play at scale 1.0.
    if (word == 0x0168000F) {
        if (choice.fires({12, 32})) choice.set_sound(1678);
        return play_at(rdram, ctx, p, choice.sound(), 1.0f);
    }
    if (word == 0x0168000D) {
        if (frame == 0) choice.set_sound(509);
        return play_at(rdram, ctx, p, choice.sound(), 1.0f);
    }
    // Without ground below, a second test is made 5 units ahead at the same height, so an actor
    // just short of an edge can still sound. If that fails too, or there is no player record to
    // give a heading, only the word 0x0168001F goes on.
    if (!ground_below(rdram, ctx, p[0], p[1], p[2])) {
        // Ahead along the player's heading, whatever the actor.
        const uint32_t player = field_control::player_root_record(rdram, "actor_anim_sound_events", vram::actor_anim_sound_events);
        bool ahead = false;
        if (player != 0) {
            const uint32_t h = load_u16(rdram, player + 0x12);
            const float x = static_cast<float>(static_cast<double>(p[0]) + 5.0 * camera::sin_of(rdram, ctx, h));
            const float z = static_cast<float>(static_cast<double>(p[2]) + 5.0 * camera::cos_of(rdram, ctx, h));
            ahead = ground_below(rdram, ctx, x, p[1], z);
        }
        if (!ahead && word != 0x0168001F) return;
    }
    choice.choose(kind_rule(kind));
    // Read after choose, since both values may have been changed through their stack addresses.
    if (choice.sound() != 0) play_at(rdram, ctx, p, choice.sound(), choice.scale());
}

}  // namespace game::field_effects
