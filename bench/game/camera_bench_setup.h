#pragma once
// The player camera's fixture for the benchmarks: the camera object with its
// view part and two markers, the player's actor and root part, the class-0
// parent, the tuning constants, an arctangent table, and the camera 75 back
// from a player standing on the grid of collision_area.h.
#include <bit>
#include <cmath>
#include <cstdint>

#include "game/collision/camera.h"
#include "game/collision/player_camera.h"
#include "game/records/kernel_records.h"
#include "game/vram/dlist.h"
#include "runtime/rdram.h"

namespace gamebench {

namespace pc = game::player_camera;

inline constexpr uint32_t kViewPart = 0x80300000, kSlot = 0x80300100, kObject = 0x80301000;
inline constexpr uint32_t kMarker1 = 0x80302000, kMarker2 = 0x80302200, kPlayer = 0x80303000, kModel = 0x80303100;
inline constexpr uint32_t kRoot = 0x80304000, kRootState = 0x80304100, kClass0 = 0x80305000;

inline void store_f64(uint8_t* r, uint32_t a, double v) {
    const uint64_t b = std::bit_cast<uint64_t>(v);
    vuderu::store_u32(r, a, static_cast<uint32_t>(b >> 32));
    vuderu::store_u32(r, a + 4, static_cast<uint32_t>(b));
}

// The player's root part at frame `frame` of a walk once round a circle of
// radius 500 in `frames` frames, heading along it.
inline void walk_circle(uint8_t* r, uint32_t frame, uint32_t frames) {
    const double t = frame * (2.0 * M_PI / frames);
    vuderu::store_f32(r, kRootState + 4, static_cast<float>(500.0 * std::cos(t)));
    vuderu::store_f32(r, kRootState + 8, 2.0f);
    vuderu::store_f32(r, kRootState + 12, static_cast<float>(500.0 * std::sin(t)));
    vuderu::store_u16(r, kRootState + 0x12, static_cast<uint16_t>(-static_cast<int>(t * 8192.0 / (2 * M_PI))));
}

inline void plant_camera(uint8_t* r) {
    namespace gs = game::gs;
    using vuderu::store_f32;
    using vuderu::store_u32;
    using vuderu::store_u8;
    for (uint32_t i = 0; i <= 2048; ++i)
        vuderu::store_u16(r, 0x80046934 + 2 * i,
                          static_cast<uint16_t>(std::lround(std::atan(i / 2048.0) * 8192.0 / (2.0 * M_PI))));
    store_u8(r, 0x80163570, 0xFF);
    store_u32(r, gs::at(gs::camera_view_part), kViewPart);
    store_u32(r, kViewPart + 0x2C, kSlot);
    const uint32_t table = game::kernel::kGatheredParts;
    store_u32(r, table, kViewPart);
    store_u32(r, table + 4, kMarker1);
    store_u32(r, table + 8, kMarker2);
    store_u32(r, kMarker1 + 0x30, kMarker1 + 0x100);
    store_u32(r, kMarker2 + 0x30, kMarker2 + 0x100);
    store_u32(r, gs::at(gs::player_object), kPlayer);
    store_u32(r, kPlayer + 0x5C, kModel);
    store_u32(r, kModel + 0x1C, 0x01680001);
    store_u32(r, gs::at(gs::player_root_part), kRoot);
    store_u32(r, kRoot + 0x2C, kRootState);
    store_u32(r, gs::at(gs::parent_class0), kClass0);
    store_u32(r, kClass0 + 0x24, 0x80306000);
    store_u8(r, gs::at(gs::support_switch), 1);
    store_f32(r, kSlot + 0x4C, 1.0f);
    store_u8(r, pc::kZoom, 1);
    store_f32(r, pc::kCloseDistance, 75.0f);
    store_f32(r, pc::kProbeDistance, 8.0f);
    const std::pair<uint32_t, double> tuning[] = {
        {pc::kFirstFrameLimit, 50.0}, {pc::kRecentreEndNormal, 0.5}, {pc::kLookDeadZone, 0.5},
        {pc::kDistanceTarget, 75.0},  {pc::kDistanceBehindObstacle, 40.0}, {pc::kHeadingLagMove, 0.5},
        {pc::kHideDistance, 8.0},     {pc::kAboveThreshold1, 0.5},   {pc::kAboveThreshold2, 1.0},
        {pc::kBelowThreshold1, 0.5},  {pc::kBelowThreshold2, 1.0}};
    for (const auto& [a, v] : tuning) store_f64(r, a, v);
    // The camera 75 back from a player standing on the grid.
    store_f32(r, kSlot + 0x30, -75.0f);
    store_f32(r, kSlot + 0x34, 25.0f);
    store_f32(r, kSlot + 0x40, 15.0f);
    for (uint32_t i = 0; i < 0x18; i += 4) vuderu::store_u32(r, kObject + 0x90 + i, vuderu::load_u32(r, kSlot + 0x30 + i));
}

}  // namespace gamebench
