#pragma once
// Sounds at points over the field fixture: a camera view part with its eye and
// look-at, the surface tables of one area, the ground probe answered by a fake
// that records its segments, and the sound driver's request queue read back.
#include <bit>
#include <vector>

#include "game/field_effects/field_sounds.h"
#include "game/records/game_state.h"
#include "game/sound/sound_data.h"
#include "game/vram/field_control.h"
#include "tests/game/field_effects/field_effects_fixture.h"

namespace gametest {

// The sound driver's request queue as it stands.
inline std::vector<uint32_t> sound_requests(RdramImage& m) {
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < m.u8(game::sound::request_count); ++i) out.push_back(m.u32(game::sound::request_queue + 4 * i));
    return out;
}

class FieldSoundTest : public FieldEffectsTest {
protected:
    static constexpr uint32_t kCameraPart = 0x80380000, kCameraState = 0x80380100;
    static constexpr uint16_t kArea = 7;
    static constexpr uint8_t kGroup = 2;

    FieldSoundTest() {
        mem().u32(game::gs::at(game::gs::camera_view_part), kCameraPart).u32(kCameraPart + 0x2C, kCameraState);
        eye(0, 0, 0);
        look(0, 0, 10);
        put_f64(mem(), fe::kVolumeK1, 4000.0);
        put_f64(mem(), fe::kVolumeK2, 5.0);
        put_f64(mem(), fe::kVolumeCeiling, 250.0);
        put_f64(mem(), fe::kPanAmplitude, 63.5);
        mem().u16(game::gs::at(game::gs::area_number), kArea).u8(fe::kAreaSurfaceGroups + kArea, kGroup);
        ground = &fake(game::field_control::vram::field_segment_blocked).returns({1});
    }
    void eye(float x, float y, float z) { mem().f32(kCameraState + 0x30, x).f32(kCameraState + 0x34, y).f32(kCameraState + 0x38, z); }
    void look(float x, float y, float z) { mem().f32(kCameraState + 0x3C, x).f32(kCameraState + 0x40, y).f32(kCameraState + 0x44, z); }
    // The ground under the next probe has surface sound `id` (entry 3 of the area's row).
    void surface(uint16_t id, uint16_t second = 0) {
        mem().u8(fe::kQuerySurface, 3).u16(fe::kSurfaceSounds + 16 * kGroup + 6, id).u16(fe::kSurfaceSounds + 16 * kGroup + 14, second);
    }
    std::vector<uint32_t> queued() { return sound_requests(mem()); }
    std::vector<uint32_t> queued_ids() {
        std::vector<uint32_t> out;
        for (uint32_t w : queued()) out.push_back(w & 0xFFFF);
        return out;
    }
    void clear_queue() { mem().u8(game::sound::request_count, 0); }
    // An object whose root part's state record holds the position.
    uint32_t object_at(uint32_t at, float x, float y, float z) {
        mem().u32(at + 0x24, at + 0x100).u32(at + 0x100 + 0x2C, at + 0x200);
        mem().f32(at + 0x204, x).f32(at + 0x208, y).f32(at + 0x20C, z);
        return at;
    }
    Fake* ground;
};

}  // namespace gametest
