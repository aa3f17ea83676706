#pragma once
// Scene 100's scripts under the step kit's fakes: file 26's rows mapped, the
// director, the cast manager's chain of controllers with their root parts and
// actor 3's and 5's driver pairs with their parts planted where the steps
// reach them; each script's step table by its rows.
#include <bit>
#include <vector>

#include "game/code_files.h"
#include "game/scene_100/scene_100.h"
#include "game/scene_steps/script.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_100_test {

namespace sv = game::step_services;

inline constexpr uint64_t kFrameUs = 16'667;
inline constexpr uint32_t kDirector = 0x80660000;
// The cast manager and four controllers, each with a root part and its state record.
inline constexpr uint32_t kCastManager = 0x80668000;
inline constexpr uint32_t controller(uint32_t n) { return 0x80668100 + 0x100 * n; }
inline constexpr uint32_t cast_record(uint32_t n) { return controller(n) + 0x80; }
// Driver objects with their parts (0x40 apart) and compact records (0x100 apart).
inline constexpr uint32_t kDriverObjects = 0x80670000, kDriverTables = 0x80670400, kDriverParts = 0x80671000,
                          kDriverRecords = 0x80674000;

template <const auto* S>
std::vector<uint32_t> table() {
    const auto& vrams = game::steps::script_vrams<S>;
    return {vrams.begin(), vrams.end()};
}

class Scene100Steps : public scenetest::SceneTest {
protected:
    Scene100Steps() {
        for (const auto part : game::code_file_rows(game::scene_100::kFile)) map(part);
        mem().u32(sv::kDirectorObjectWord, kDirector).u32(sv::kCastManagerObjectWord, kCastManager);
    }
    // The chain of `n` controllers under the cast manager, each with its root part.
    void plant_cast(uint32_t n) {
        mem().u32(kCastManager + 0x08, n ? controller(0) : 0);
        for (uint32_t i = 0; i < n; ++i)
            mem().u32(controller(i) + 0x08, i + 1 < n ? controller(i + 1) : 0)
                .u32(controller(i) + 0x24, controller(i) + 0x40)
                .u32(controller(i) + 0x40 + 0x2C, cast_record(i));
    }
    // Driver pair `pair` (object word, table word) with `parts` parts (at most 8).
    void plant_driver(uint32_t pair, uint32_t slot, uint32_t parts) {
        const uint32_t object = kDriverObjects + 0x100 * slot, table = kDriverTables + 0x40 * slot;
        mem().u32(pair, object).u32(pair + 4, table).u32(object + 0x24, parts ? part(slot, 0) : 0);
        for (uint32_t k = 0; k < parts; ++k)
            mem().u32(table + 4 * k, part(slot, k))
                .u32(part(slot, k) + 0x10, k + 1 < parts ? part(slot, k + 1) : 0)
                .u32(part(slot, k) + 0x2C, record(slot, k))
                .u32(part(slot, k) + 0x30, record(slot, k));
    }
    static constexpr uint32_t part(uint32_t slot, uint32_t k) { return kDriverParts + 0x400 * slot + 0x40 * k; }
    static constexpr uint32_t record(uint32_t slot, uint32_t k) { return kDriverRecords + 0x800 * slot + 0x100 * k; }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    // One frame of a script at `step`: its step's routine, then the clock moves on.
    int32_t frame(const std::vector<uint32_t>& t, int32_t step) {
        const int32_t next = run_step(t.at(static_cast<std::size_t>(step)));
        advance_us(kFrameUs);
        return next;
    }
    std::vector<uint32_t> args(const scenetest::ServiceCall& c, unsigned n) {
        std::vector<uint32_t> out;
        for (unsigned i = 0; i < n; ++i) out.push_back(i < 4 ? c.a[i] : c.stack[i - 4]);
        return out;
    }
};

}  // namespace scene_100_test
