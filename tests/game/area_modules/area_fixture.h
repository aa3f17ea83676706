#pragma once
// An area module in its field area: Field I's synthetic field area entered for
// an area of the module's group, so that the code-set loader loads files 9-11
// and then the module from a synthetic dump into the slot at 0x802408F0 (its
// image and memory extent given by the test, so module variables behind the
// image lie inside it), the module's rows mapped as the port's file map maps a
// loaded file; the player (object, root part, slot record) and the camera view
// part are the field area's. The area object creates the module's objects from
// templates in the module's data; the camera requests are recorded.
#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <vector>

#include "game/area_modules/area_kit.h"
#include "game/code_files.h"
#include "game/records/kernel_records.h"
#include "game/sdk_math/math_records.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_math.h"
#include "runtime/overlays.h"
#include "tests/game/field_control/field_area_fixture.h"

namespace gametest::area_modules {

using gametest::Fake;

namespace am = game::area_modules;
namespace vram = game::vram;
namespace gs = game::gs;
using gametest::field_area::FieldAreaTest;

class AreaTest : public FieldAreaTest {
protected:
    static constexpr uint32_t kSlot = am::kSlot;
    static constexpr uint32_t kPlacements = 0x80370000;  // placement records, 0x20 bytes each

    // The module file `file` (13 + group) for area `area`: an image of `image_size`
    // bytes from the slot, `extent` bytes of memory.
    AreaTest(uint16_t file, uint16_t area, uint32_t image_size, uint32_t extent) : file_(file) {
        code_set_area = area;
        code_set_scene = 4;
        image.assign(image_size, 0);
        more_files.assign(file - 11, gametest::FileSpec{std::vector<uint8_t>(0x40, 0), 0x100});
        extent_ = extent;
    }
    void SetUp() override {
        more_files[file_ - 12] = {image, extent_};
        FieldAreaTest::SetUp();
        map_module(file_);
        fake(kScript);  // the area object: it made the module's objects before the first frame
        // The main segment's compact-part template the modules make parts from.
        mem().words(am::kPartTemplate, {0x434F4D50, 0x100, (1u << 16) | 12u, 0x80370F00}).fill(0x80370F00, 0x40, 0);
        for (uint32_t parent : {gs::parent_class1, gs::parent_class346}) mem().u32(gs::at(parent), area);
    }
    // What the port's file map does when another module is loaded into the
    // slot: the addresses of the area modules' rows forgotten, then the new one's.
    static void swap_module(uint32_t file) {
        for (uint32_t other = 13; other <= 22; ++other)
            for (auto part : game::code_file_rows(other))
                for (const auto& row : part) vuderu::overlays::remove_runtime_function(static_cast<int32_t>(row.vram));
        map_module(file);
    }
    // What the port's file map does when a module is loaded into the slot.
    static void map_module(uint32_t file) {
        for (auto part : game::code_file_rows(file))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    }

    // The frame's request-flags step as the game's (the frame fixture fakes it as
    // a neighbour): kind loads that waited in one frame may go on in the next.
    static void real_request_flags_step() {
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram::frame_request_flags_step),
                                               main_routine(vram::frame_request_flags_step));
    }
    // The main segment's own routine at `vram`, whatever a fixture put there.
    static vuderu_func* main_routine(uint32_t at) {
        for (auto part : game::code_file_rows(8))
            for (const auto& row : part)
                if (row.vram == at) return row.func;
        return nullptr;
    }

    // The program's area changes. The running area object hands over to the
    // transition dispatcher, as its running state does once a change is
    // pending (the object pass's current object, the word the dispatcher
    // reads, is then the area object); new area objects come from the area
    // template.
    static constexpr uint32_t kModeObject = 0x8008D5D4, kAreaTemplate = 0x80164E58;
    void hand_over() {
        mem().words(kAreaTemplate, {0x41524541, 0x100, 0, kScript, 0});
        mem().u32(kModeObject, area);
        run(vram::func_80124D48_101D518, area);
    }
    // What the new area object's own states do before the area runs (the
    // game-state reset, the set-up script, the spawns, the wait for the player,
    // which ends the pending change), stood in for: the object idles, it is
    // the parent of the area's classes, the change is no longer pending.
    void area_runs(uint32_t fresh) {
        run(vram::object_set_state, fresh, kScript);
        area = fresh;
        for (uint32_t parent : {gs::parent_class1, gs::parent_class346}) mem().u32(gs::at(parent), area);
        mem().u8(gs::at(gs::change_pending), 0);
    }
    // start_area run on the object the dispatcher gave it to (the code set of
    // the requested area from the dump, the area-group screen's file, the
    // scene module, new object pools, the area object); then the area object
    // it made runs, the area's set-up makes the player and the camera again in
    // the new pools, and the port maps the module now in the slot. The
    // fixture's own records (templates, the player's and camera's parts,
    // placements, kind headers) lie where the start makes its heap: they are
    // planted again after it clears it, below the scene module's buffer.
    static constexpr uint32_t kKeptFrom = 0x80300000, kKeptTo = 0x80372000;
    void start_area(uint32_t file) {
        ASSERT_EQ(state(area), vram::start_area);
        const std::vector<uint8_t> kept = mem().bytes(kKeptFrom, kKeptTo - kKeptFrom);
        run(vram::start_area, area);
        mem().bytes(kKeptFrom, kept);
        swap_module(file);
        area_runs(mem().u32(kModeObject));
        make_player_and_camera();
    }

    void image_u32(uint32_t at, uint32_t v) {
        for (uint32_t i = 0; i < 4; ++i) image[at - kSlot + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    }
    void image_f32(uint32_t at, float v) { image_u32(at, std::bit_cast<uint32_t>(v)); }
    void image_f64(uint32_t at, double v) {
        const uint64_t bits = std::bit_cast<uint64_t>(v);
        image_u32(at, static_cast<uint32_t>(bits >> 32));
        image_u32(at + 4, static_cast<uint32_t>(bits));
    }
    void image_template(uint32_t at, uint32_t type, uint32_t state) {
        const uint32_t t[5] = {type, 0x100, 0, state, 0};
        for (uint32_t i = 0; i < 5; ++i) image_u32(at + 4 * i, t[i]);
    }

    // An object of the module made under the area object from the module's
    // template at `tmpl`, placed by placement record `n` at tenths (x, y, z),
    // of kind `kind`.
    uint32_t place(uint32_t tmpl, uint32_t n, int16_t x, int16_t y, int16_t z, uint16_t kind) {
        return place_under(area, tmpl, n, x, y, z, kind);
    }
    // The same under `parent`.
    uint32_t place_under(uint32_t parent, uint32_t tmpl, uint32_t n, int16_t x, int16_t y, int16_t z, uint16_t kind) {
        const uint32_t rec = kPlacements + 0x20 * n;
        mem().fill(rec, 0x20, 0).u16(rec + 2, kind).u16(rec + 6, static_cast<uint16_t>(x))
            .u16(rec + 8, static_cast<uint16_t>(y)).u16(rec + 10, static_cast<uint16_t>(z));
        const uint32_t o = run(vram::object_create_child, parent, tmpl);
        mem().u32(o + 0x38, rec).u16(o + 0x36, kind);
        return o;
    }
    // The collision objects' parent under the area object, its planted floor
    // and wall linked as its children.
    void hang_collision_parent() {
        uint32_t prev = 0;
        for (uint32_t o = mem().u32(kParent + 0x08); o != 0; prev = o, o = mem().u32(o))
            mem().u32(o + 0x04, prev).u32(o + 0x0C, kParent);
        const uint32_t first = mem().u32(area + 0x08);
        mem().u32(kParent, first).u32(kParent + 0x04, 0).u32(kParent + 0x0C, area).u32(kParent + 0x14, 0);
        if (first != 0) mem().u32(first + 0x04, kParent);
        mem().u32(area + 0x08, kParent);
    }
    // A kind whose header's first word names its first file id.
    void plant_kind(uint16_t kind, uint16_t first_file) {
        const uint32_t header = 0x80370800 + 0x10 * kind % 0x400, files = header + 8;
        mem().u32(0x80171CEC + 4 * kind, header).u32(header, files).u16(files, first_file);
    }
    uint32_t compact(uint32_t object, uint32_t index) {
        uint32_t p = mem().u32(object + 0x24);
        for (uint32_t i = 0; i < index && p != 0; ++i) p = mem().u32(p + 0x10);
        return p == 0 ? 0 : mem().u32(p + 0x30);
    }
    uint32_t part(uint32_t object, uint32_t index) {
        uint32_t p = mem().u32(object + 0x24);
        for (uint32_t i = 0; i < index && p != 0; ++i) p = mem().u32(p + 0x10);
        return p;
    }
    // The boot segment's constants of float_sin, float_cos and float_wrap (one
    // period, 2 pi).
    void plant_float_math() {
        namespace data = game::math_data;
        const auto f64 = [&](uint32_t at, double d) {
            const uint64_t b = std::bit_cast<uint64_t>(d);
            mem().u32(at, static_cast<uint32_t>(b >> 32)).u32(at + 4, static_cast<uint32_t>(b));
        };
        const double poly[4] = {-0.16666666666666666, 0.008333333333333333, -0.0001984126984126984, 2.7557319223985893e-06};
        for (int k = 0; k < 4; ++k) f64(data::sin_poly + 8 * k, poly[k]), f64(data::cos_poly + 8 * k, poly[k]);
        for (uint32_t base : {data::sin_inv_pi, data::cos_inv_pi}) {
            f64(base, 0.3183098861837907);
            f64(base + 8, 3.1415926218032837);
            f64(base + 16, 3.178650954705639e-08);
        }
        mem().f32(data::sin_huge, 0.0f).f32(data::cos_huge, 0.0f).u32(data::trig_nan, 0x7FBFFFFF);
        f64(0x8004C848, 6.283185307179586);
        f64(0x8004C850, 6.283185307179586);
    }
    // The first argument of each call of a recorder (the sound ids).
    std::vector<uint32_t> ids(const Fake* f) const {
        std::vector<uint32_t> out;
        for (const auto& c : f->calls()) out.push_back(c.a[0]);
        return out;
    }
    bool flag(uint32_t n) { return run(vram::event_flag_test, n) != 0; }
    // The camera requests from the call site `site`: how many, the last one.
    size_t count(uint32_t site) {
        return static_cast<size_t>(std::count_if(requests->calls.begin(), requests->calls.end(),
                                                 [site](const gametest::CameraRequest& r) { return r.site == site; }));
    }
    const gametest::CameraRequest& last(uint32_t site) {
        for (auto it = requests->calls.rbegin(); it != requests->calls.rend(); ++it)
            if (it->site == site) return *it;
        static const gametest::CameraRequest none{};
        ADD_FAILURE() << "no request from " << std::hex << site;
        return none;
    }
    // The player's root part state record.
    uint32_t player_state() { return mem().u32(mem().u32(gs::at(gs::player_root_part)) + 0x2C); }
    // The field as the player leaves it after a claim: able to take requests.
    void field_held() { mem().u16(gs::at(gs::field_mode), 2).u16(gs::at(gs::field_sub_mode), 2); }

    float fx(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    uint32_t state(uint32_t o) { return mem().u32(o + 0x1C); }
    // Frames until `o` leaves `routine` (at most `limit`).
    uint32_t frames_in(uint32_t o, uint32_t routine, uint32_t limit = 1000) {
        uint32_t n = 0;
        while (state(o) == routine && n < limit) {
            run(vram::main_frame);
            ++n;
        }
        return n;
    }
    bool under(uint32_t parent, uint32_t o) {
        const auto c = children(parent);
        return std::find(c.begin(), c.end(), o) != c.end();
    }
    bool alive(uint32_t o) { return mem().u32(o + 0x10) != 0 && mem().u32(o + 0x1C) != 0; }

    std::vector<uint8_t> image;

private:
    uint16_t file_;
    uint32_t extent_ = 0;
};

// A camera move's row: a0, a1, the mode byte, the motion kind, speeds and points.
struct CameraRow {
    uint32_t site, number;
    uint8_t mode, kind;
    float eye_speed;
    std::array<float, 3> eye;
    float look_speed;
    std::array<float, 3> look;
};

// The camera request `r` as the row `c` gives it, from `owner`, with 0.0,
// 35.0, -1, -1 after the points.
inline void expect_row(const gametest::CameraRequest& r, const CameraRow& c, uint32_t owner, const std::string& at) {
    EXPECT_EQ(r.owner, owner) << at;
    EXPECT_EQ(r.site, c.site) << at;
    EXPECT_EQ(r.number, c.number) << at;
    EXPECT_EQ(r.kind, c.mode) << at << ": the mode byte";
    EXPECT_EQ(r.mode, c.kind) << at << ": the motion kind";
    EXPECT_EQ(r.eye_speed, c.eye_speed) << at;
    EXPECT_EQ(r.look_speed, c.look_speed) << at;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(r.eye[k], c.eye[k]) << at << " eye " << k;
        EXPECT_EQ(r.look[k], c.look[k]) << at << " look " << k;
    }
    EXPECT_EQ(r.fov_step, 0.0f) << at;
    EXPECT_EQ(r.fov, 35.0f) << at;
    EXPECT_EQ(r.roll_step, -1) << at;
    EXPECT_EQ(r.roll, -1) << at;
}

}  // namespace gametest::area_modules
