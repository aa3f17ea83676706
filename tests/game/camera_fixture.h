#pragma once
// The main segment's angle tables and the camera as the camera routines see
// them: the synthetic tables of oracle/angle_tables.h (the same values the MIPS
// oracle computes), small thresholds of our own at the data addresses, and a
// camera view part whose state record is the camera slot.
#include <bit>
#include <cstring>

#include "game/collision/camera.h"
#include "tests/game/main_fixture.h"
#include "tests/game/oracle/angle_tables.h"

namespace gametest {

inline uint32_t fbits(float f) { return std::bit_cast<uint32_t>(f); }
inline float bitsf(uint32_t u) { return std::bit_cast<float>(u); }

inline void put_f64(RdramImage& mem, uint32_t addr, double v) {
    const uint64_t b = std::bit_cast<uint64_t>(v);
    mem.u32(addr, static_cast<uint32_t>(b >> 32)).u32(addr + 4, static_cast<uint32_t>(b));
}

// The angle tables of oracle/angle_tables.h and the small thresholds the camera
// routines read, at their game addresses.
inline void plant_camera_angle_data(RdramImage& mem) {
    for (uint32_t i = 0; i <= 2048; ++i) {
        mem.f32(0x80044930 + 4 * i, at_boot_sine(i));
        mem.u16(0x80046934 + 2 * i, static_cast<uint16_t>(at_boot_atan(i)));
    }
    for (uint32_t k = 0; k <= 256; ++k) mem.f32(0x801763A0 + 8 * k, at_sin1024(k)).f32(0x801763A4 + 8 * k, at_cos1024(k));
    for (uint32_t r = 0; r <= 8192; ++r) mem.u8(0x80176BA8 + r, at_fine(r));
    for (uint32_t j = 0; j < 32; ++j) mem.u16(0x80178BAC + 2 * j, at_threshold(j));
    for (uint32_t i = 0; i <= 512; ++i) mem.f32(0x80043860 + 4 * i, at_octant(i));
    put_f64(mem, 0x8004C820, AT_PI / 2);
    mem.f32(0x8004C828, static_cast<float>(AT_PI / 4));
    put_f64(mem, 0x8004C830, AT_PI);
    put_f64(mem, 0x8004C838, -AT_PI);
    put_f64(mem, 0x8004C840, 0.0);
    put_f64(mem, 0x8018D680, 1e-6);
    put_f64(mem, 0x8018D688, AT_PI);
    mem.f32(0x8018D698, static_cast<float>(AT_PI / 2));
    put_f64(mem, 0x8018D6B0, 1e-4);
    put_f64(mem, 0x8018D6B8, 1e-4);
    for (uint32_t a : {0x8018D6C0u, 0x8018D6C8u, 0x8018D6D0u}) put_f64(mem, a, 1e-5);
    namespace cam = game::camera;
    put_f64(mem, cam::kMinViewLength, 1.0);
    put_f64(mem, cam::kFovLimit, 180.0);
    put_f64(mem, cam::kHeadingMove, 2.0);
    for (uint32_t a : {cam::kMinEyeSpeed, cam::kMinLookFrames, cam::kMinLookSpeed, cam::kMinEyeFrames}) put_f64(mem, a, 0.01);
}

class CameraTest : public MainTest {
protected:
    static constexpr uint32_t kViewPart = 0x80300000, kSlot = 0x80300100;

    void SetUp() override {
        plant_angle_data();
        mem().u32(gs(game::gs::camera_view_part), kViewPart).u32(kViewPart + 0x2C, kSlot);
    }

    void f64(uint32_t addr, double v) {
        const uint64_t b = std::bit_cast<uint64_t>(v);
        mem().u32(addr, static_cast<uint32_t>(b >> 32)).u32(addr + 4, static_cast<uint32_t>(b));
    }
    float f32(uint32_t addr) { return bitsf(mem().u32(addr)); }

    void plant_angle_data() { plant_camera_angle_data(mem()); }

    // The camera: eye, look-at, up vector and field of view.
    void place_camera(const float eye[3], const float look[3], const float up[3] = nullptr, float fov = 45.0f) {
        for (uint32_t i = 0; i < 3; ++i) {
            mem().f32(kSlot + 0x30 + 4 * i, eye[i]).f32(kSlot + 0x3C + 4 * i, look[i]);
            if (up) mem().f32(kSlot + 0x48 + 4 * i, up[i]);
        }
        mem().f32(kSlot + 0x1C, fov);
    }
    std::array<uint32_t, 3> slot_bits(uint32_t offset) {
        return {mem().u32(kSlot + offset), mem().u32(kSlot + offset + 4), mem().u32(kSlot + offset + 8)};
    }

    // A word of the emulated stack below the caller's frame, for outputs.
    static constexpr uint32_t kScratch = 0x80200000;
};

}  // namespace gametest
