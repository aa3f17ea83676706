// Camera objects: the follow and offset cameras' start by move mode, stepped
// moves carried frame by frame to the steady state (real move request and
// steps), the wait states of other chains, the camera-zone move, and the fixed
// camera's frame.
#include <array>

#include <map>

#include "tests/game/camera_fixture.h"
#include "tests/game/listing_check.h"

namespace {

using namespace game;
using gametest::bitsf;
using gametest::fbits;

// Handed to every state routine as its second argument; the blend check below verifies that it is
// passed on unchanged.
constexpr uint32_t kObjectsGathered = 0x8008DA88;
constexpr uint32_t kObject = 0x80301000;
constexpr uint32_t kObjectsRoot = 0x80304000, kObjectsRootState = 0x80304100;

// What each start routine must do: the part template it hands to part_create, the state it settles
// in, and the state it waits in while a stepped move is running.
struct Start {
    uint32_t routine, part_template, steady, wait;
};
constexpr Start kStarts[] = {{vram::follow_camera_start, 0x80163B1C, 0x801154A4, 0x8011547C},
                             {vram::offset_camera_start, 0x80163BFC, 0x80115C64, 0x80115C3C}};

class CameraObjects : public gametest::CameraTest {
protected:
    // Builds a complete small scene: a zeroed object, a player with a position, a camera and its
    // request set 0. Tests change single words of it afterwards, so the base set-up has to come
    // first and the scene second.
    void SetUp() override {
        CameraTest::SetUp();
        mem().fill(kObject, 0xB4, 0);
        // Mimics a successful part_create by storing the new part at +0x24 of the object and
        // returning it in r2. With part_fails set it returns 0 and stores nothing. The flag is
        // read at the time of the call, so a test may set it after SetUp.
        parts = &fake(vram::part_create).does([this](uint8_t* r, vuderu_context* c) {
            if (part_fails) {
                c->r2 = 0;
                return;
            }
            vuderu::store_u32(r, static_cast<uint32_t>(c->r4) + 0x24, kViewPart);
            c->r2 = kViewPart;
        });
        gather = &fake(vram::object_gather_parts);
        // The start routines and the fixed camera copy these two into the slot at +0x24 and +0x28,
        // where the tests look for 10 and 5000.
        mem().f32(gs(gs::near_clip), 10.0f).f32(gs(gs::far_clip), 5000.0f);
        // The player's position is reached through two pointers: root part, then its state at
        // +0x2C, then x, y and z from +4 on. The player stands at (3, 0, 4).
        mem().u32(gs(gs::player_root_part), kObjectsRoot).u32(kObjectsRoot + 0x2C, kObjectsRootState);
        mem().f32(kObjectsRootState + 4, 3.0f).f32(kObjectsRootState + 8, 0.0f).f32(kObjectsRootState + 12, 4.0f);
        const float eye[3] = {0, 10, -50}, look[3] = {0, 5, 0}, up[3] = {0, 1, 0};
        place_camera(eye, look, up, 45.0f);
        // Slot 0: the camera's present view, as the mode manager leaves it.
        for (int i = 0; i < 3; ++i) {
            // Components lie 12 bytes apart, with the words of the separate sets next to each
            // other inside a component. These writes fill set 0; set 1, the move's target, starts
            // 4 bytes further on.
            mem().f32(gs(gs::req_eye_x + 12 * i), eye[i]).f32(gs(gs::req_look_x + 12 * i), look[i]);
        }
        mem().f32(gs(gs::req_fov), 45.0f).u16(gs(gs::req_roll), 0xFFFF);
    }
    // A move of the eye 10 units along +x at 1 unit a frame, owned by the object.
    uint32_t request_move(uint32_t mode, float speed = 1.0f) {
        // The look-at and the field of view are requested where they already are, so the eye alone
        // travels: 10 steps at the default speed.
        return run_args(vram::camera_move_request,
                        {0x80260000, 1, kObject, 5, mode, fbits(speed), fbits(10.0f), fbits(10.0f), fbits(-50.0f),
                         fbits(speed), fbits(0.0f), fbits(5.0f), fbits(0.0f), fbits(0.0f), fbits(45.0f), 0xFFFFFFFF,
                         0xFFFFFFFF});
    }
    uint32_t state() { return mem().u32(kObject + 0x1C); }
    // Runs the object's state routine until it installs `until` (at most `limit` frames).
    int run_until(uint32_t until, int limit = 100) {
        // Returns the number of frames run. If the state never comes, that is simply the limit, so
        // callers compare the count or check state() as well.
        int frames = 0;
        while (state() != until && frames < limit) {
            run(state(), kObject, kObjectsGathered);
            ++frames;
        }
        return frames;
    }

    bool part_fails = false;
    gametest::Fake *parts = nullptr, *gather = nullptr;
};

// The apply, release and step routines are fakes here, which leaves just the choice each start
// routine makes by mode: mode 2 goes to the step wrapper, modes 0, 1 and 3 go to the steady state,
// and mode 1 also releases the request.
TEST_F(CameraObjects, StartRoutinesByMoveMode) {
    auto& apply = fake(vram::camera_apply_slot);
    auto& release = fake(vram::func_8011A7FC_1012FCC);
    auto& step = fake(vram::func_8011AA0C_10131DC);
    for (const Start& s : kStarts) {
        for (uint8_t mode : {0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << std::hex << s.routine << " mode " << int(mode));
            // Reset on each pass, so that a value left by the pass before cannot satisfy the
            // checks.
            mem().u32(kObject + 0x1C, 0).u8(gs(gs::req_mode), mode).u32(kSlot + 0x24, 0).u32(gs(gs::camera_object), 0);
            // The fakes keep counting through all eight passes, so each pass compares with the
            // counts taken just before its run.
            const size_t applies = apply.count(), releases = release.count(), steps = step.count();
            run(s.routine, kObject, kObjectsGathered);
            EXPECT_EQ(parts->calls().back().a[1], s.part_template);
            EXPECT_EQ(gather->calls().back().a[0], kObject);
            EXPECT_EQ(mem().u32(gs(gs::camera_object)), kObject);
            EXPECT_EQ(mem().u32(gs(gs::camera_object_copy)), kObject);
            EXPECT_EQ(mem().u32(gs(gs::camera_view_part)), kViewPart);
            ASSERT_EQ(apply.count(), applies + 1) << "slot 0 only: the target is not applied";
            EXPECT_EQ(apply.calls().back().a[0], 0u);
            EXPECT_EQ(f32(kSlot + 0x24), 10.0f);
            EXPECT_EQ(f32(kSlot + 0x28), 5000.0f);
            EXPECT_EQ(release.count(), releases + (mode == 1));
            EXPECT_EQ(step.count(), steps + (mode == 2));
            if (mode == 2) {
                EXPECT_EQ(step.calls().back().a[0], kObject);
                // In mode 2 the wrapper decides between the two states. The fake sets neither, so
                // the arguments are checked and not the object's state.
                EXPECT_EQ(step.calls().back().a[1], s.wait);
                EXPECT_EQ(step.calls().back().a[2], s.steady);
            } else {
                EXPECT_EQ(state(), s.steady);
            }
        }
    }
}

// The part pool used up: reported; the camera keeps its owner and view part.
TEST_F(CameraObjects, StartWithoutAPartLeavesTheOwnerWords) {
    part_fails = true;
    // An address other than kObject: had the routine claimed the camera before noticing the
    // failure, this value would be overwritten.
    mem().u32(gs(gs::camera_object), 0x80309000).u32(gs(gs::camera_object_copy), 0x80309000);
    for (const Start& s : kStarts) {
        run(s.routine, kObject, kObjectsGathered);
        EXPECT_EQ(mem().u32(gs(gs::camera_object)), 0x80309000u);
        EXPECT_EQ(mem().u32(gs(gs::camera_object_copy)), 0x80309000u);
        EXPECT_EQ(mem().u32(gs(gs::camera_view_part)), kViewPart);
        EXPECT_EQ(state(), 0u) << "stays in its start state";
    }
}

// A stepped move through each start routine to its steady state, with the real
// move request and steps; a move that ends in the first step goes straight there.
TEST_F(CameraObjects, SteppedMovesReachTheSteadyState) {
    // This version really installs the state at +0x1C, because run_until follows that word from
    // frame to frame.
    fake(vram::object_set_state).does([](uint8_t* r, vuderu_context* c) {
        vuderu::store_u32(r, static_cast<uint32_t>(c->r4) + 0x1C, static_cast<uint32_t>(c->r5));
    });
    for (const Start& s : kStarts) {
        SCOPED_TRACE(testing::Message() << std::hex << s.routine);
        const float eye[3] = {0, 10, -50}, look[3] = {0, 5, 0};
        place_camera(eye, look, nullptr, 45.0f);
        // Frees the block by hand. A finished move keeps its owner and busy values until the owner
        // asks again, and nobody does so here, so without this the next request would be answered
        // as the old move's.
        mem().u32(gs(gs::req_owner), 0).u8(gs(gs::req_busy), 0);
        ASSERT_EQ(request_move(2), 1u);
        run(s.routine, kObject, kObjectsGathered);
        EXPECT_EQ(state(), s.wait);
        EXPECT_EQ(f32(kSlot + 0x30), 1.0f) << "one step in the start frame";
        const int frames = run_until(s.steady);
        EXPECT_EQ(state(), s.steady);
        // The start routine has already taken the first of the ten steps, which leaves nine for
        // the wait state.
        EXPECT_EQ(frames, 9);
        EXPECT_EQ(f32(kSlot + 0x30), 10.0f);
        EXPECT_EQ(mem().u8(gs(gs::req_accepted)), 0u);
        // A move shorter than one step: the steady state at once.
        place_camera(eye, look, nullptr, 45.0f);
        mem().u32(gs(gs::req_owner), 0).u8(gs(gs::req_busy), 0);
        // 20 units a frame over a distance of 10: the first step arrives, and the wait state is
        // never left installed.
        ASSERT_EQ(request_move(2, 20.0f), 1u);
        run(s.routine, kObject, kObjectsGathered);
        EXPECT_EQ(state(), s.steady);
    }
    // The move-wait states of two other chains.
    struct Wait {
        uint32_t routine, steady;
    };
    auto& saved = fake(0x801152B8);
    for (const Wait& w : {Wait{vram::func_8011570C_100DEDC, 0x80115734}, Wait{vram::func_80114980_100D150, 0x801149C4}}) {
        SCOPED_TRACE(testing::Message() << std::hex << w.routine);
        const float eye[3] = {0, 10, -50}, look[3] = {0, 5, 0};
        place_camera(eye, look, nullptr, 45.0f);
        mem().u32(gs(gs::req_owner), 0).u8(gs(gs::req_busy), 0);
        ASSERT_EQ(request_move(2), 1u);
        mem().u32(kObject + 0x1C, w.routine);
        const size_t saves = saved.count();
        // The wait state is planted directly, without a start routine, so all ten steps are its
        // own.
        EXPECT_EQ(run_until(w.steady), 10);
        EXPECT_EQ(f32(kSlot + 0x30), 10.0f);
        EXPECT_EQ(saved.count(), saves + (w.routine == vram::func_80114980_100D150 ? 1 : 0))
            << "the camera editor's chain saves the angles once, at the end";
    }
}

TEST_F(CameraObjects, WaitStatesOfOtherChains) {
    // The model blend: two frames running, then the camera saved and the aim look.
    auto& blend = fake(0x80117DA0).returns({1, 1, 0});
    auto& save = fake(0x80117E58);
    mem().u32(kObject + 0x1C, vram::func_801190F4_10118C4);
    // The blend answers 1, 1 and 0, so the state stays for two frames and moves on in the third.
    EXPECT_EQ(run_until(0x8011913C), 3);
    EXPECT_EQ(save.count(), 1u);
    EXPECT_EQ(blend.calls()[0].a[0], kObject);
    EXPECT_EQ(blend.calls()[0].a[1], kObjectsGathered);
    // C-down held for 10 frames: the state stays; released, the next one.
    mem().u32(kObject + 0x1C, vram::func_80119B80_1012350);
    for (int f = 0; f < 10; ++f) {
        // Bit 0x0004 is C-down. On odd frames another button is pressed as well, to show that the
        // wait looks at this one bit alone.
        mem().u16(gs(gs::player_pad) + 2, static_cast<uint16_t>(0x0004 | (f & 1 ? 0x8000 : 0)));
        run(state(), kObject, kObjectsGathered);
        EXPECT_EQ(state(), vram::func_80119B80_1012350);
    }
    // Every bit set except C-down: the state must go on although other buttons are held.
    mem().u16(gs(gs::player_pad) + 2, 0xFFFB);
    run(state(), kObject, kObjectsGathered);
    EXPECT_EQ(state(), vram::camera_handover_finish);
}

// The camera-zone move on a planted zone table: group g's table at
// 0x80164DAC + 4 (g - 1), room tables, zone records and their key records.
class CameraZones : public CameraObjects {
protected:
    void SetUp() override {
        CameraObjects::SetUp();
        // Hands out table space 0x40 bytes at a time, enough for 8 room words or 4 zone words.
        // Five groups take 5 * 9 * 0x40 = 0xB40 bytes, well short of the zone records at
        // 0x80480000.
        uint32_t next = kTables;
        // Groups, rooms and zones are numbered from 1 while the tables start at entry 0, hence the
        // - 1 in each address.
        for (uint32_t g = 1; g <= 5; ++g) {
            const uint32_t rooms = next;
            next += 0x40;
            mem().u32(0x80164DAC + 4 * (g - 1), rooms);
            for (uint32_t r = 1; r <= 8; ++r) {
                const uint32_t zones = next;
                next += 0x40;
                mem().u32(rooms + 4 * (r - 1), zones);
                for (uint32_t k = 1; k <= 4; ++k) {
                    const uint32_t z = zone(g, r, k);
                    // The zone record holds the key pointer at +0x14, the kind at +0x18 and the
                    // used flag at +0x19. Flags start at 1, so a re-armed zone shows up as a 0.
                    mem().fill(z, 0x1C, 0).u32(z + 0x14, key(g, r, k)).u8(z + 0x18, 1).u8(z + 0x19, 1);
                    mem().u32(zones + 4 * (k - 1), z);
                    const uint32_t kr = key(g, r, k);
                    // Byte 1 of the key becomes the request's kind and byte 2 its mode; the float
                    // at +4 is the eye speed.
                    mem().u8(kr, static_cast<uint8_t>(k)).u8(kr + 1, 3).u8(kr + 2, 2).f32(kr + 4, 2.0f);
                    // Nine consecutive values in argument order: eye, look-at speed, look-at,
                    // field of view step and field of view. Group 2, room 3 gets 230 to 238, so a
                    // swapped argument is noticed by its number.
                    for (uint32_t i = 0; i < 9; ++i) mem().f32(kr + 8 + 4 * i, static_cast<float>(100 * g + 10 * r + i));
                }
            }
        }
        set_state = &fake(vram::object_set_state).does([](uint8_t* r, vuderu_context* c) {
            vuderu::store_u32(r, static_cast<uint32_t>(c->r4) + 0x1C, static_cast<uint32_t>(c->r5));
        });
    }
    // A zone record takes 0x1C bytes of its 0x20 and a key record 0x2C of its 0x40, so neighbours
    // do not overlap. The key address must stay in step with the pointer written at zone +0x14.
    static uint32_t zone(uint32_t g, uint32_t r, uint32_t k) { return 0x80480000 + 0x1000 * g + 0x100 * r + 0x20 * k; }
    static uint32_t key(uint32_t g, uint32_t r, uint32_t k) { return 0x80490000 + 0x1000 * g + 0x100 * r + 0x40 * k; }
    // Puts the object in the state as if the scanner had just found the zone: the zone pointer,
    // the three number bytes and the state routine. All three must name the same zone, since the
    // move uses both the record and the numbers.
    void enter(uint32_t g, uint32_t r, uint32_t k) {
        mem().u32(0x801BBBC4, zone(g, r, k)).u8(gs(0x254), g).u8(gs(0x255), r).u8(gs(0x256), k);
        mem().u32(kObject + 0x1C, vram::camera_zone_move);
    }
    void frame() { run(vram::camera_zone_move, kObject, kObjectsGathered); }

    static constexpr uint32_t kTables = 0x80470000;
    gametest::Fake* set_state = nullptr;
};

TEST_F(CameraZones, RequestRepeatedUntilTheMoveIsOver) {
    // Refused twice, moving once, then over, which makes four requests for four frames.
    auto& requests = fake_camera_move_request({2, 2, 1, 0});
    enter(2, 3, 1);
    for (int f = 0; f < 3; ++f) {
        frame();
        EXPECT_EQ(state(), vram::camera_zone_move) << "refused or moving: asked again next frame";
    }
    frame();
    ASSERT_EQ(requests.calls.size(), 4u);
    const auto& r = requests.calls.back();
    EXPECT_EQ(r.owner, kObject);
    EXPECT_EQ(r.kind, 3u);
    EXPECT_EQ(r.mode, 2u);
    EXPECT_EQ(r.eye_speed, 2.0f);
    EXPECT_EQ(r.eye[0], 230.0f);
    EXPECT_EQ(r.eye[2], 232.0f);
    EXPECT_EQ(r.look_speed, 233.0f);
    EXPECT_EQ(r.look[0], 234.0f);
    EXPECT_EQ(r.look[2], 236.0f);
    EXPECT_EQ(r.fov_step, 237.0f);
    EXPECT_EQ(r.fov, 238.0f);
    // The key records carry no roll, and the request passes -1 for both roll values.
    EXPECT_EQ(r.roll_step, -1);
    EXPECT_EQ(r.roll, -1);
    EXPECT_EQ(state(), 0x8011B520u) << "back to the scanner";
    EXPECT_EQ(mem().u8(gs(gs::view_yaw_hold)), 30u);
    EXPECT_EQ(mem().u8(gs(gs::camera_handover)), 2u);
    EXPECT_EQ(mem().u8(zone(2, 3, 1) + 0x19), 1u) << "kind 1: the used flag is not touched";
}

TEST_F(CameraZones, UsedFlagsAndCompanionZones) {
    struct Case {
        uint8_t g, r, k;
        // The first goes into the zone record at +0x18, the second into byte 1 of the key record.
        uint8_t kind, key_mode;
        std::array<uint8_t, 3> rearmed;  // zone cleared (g, r, k), or 0
        bool bytes_cleared;
    };
    // Four zones re-arm the next zone of their own room, and it works in one direction: 3/1/1
    // clears the flag of 3/1/2, but 3/1/2 clears none. 4/2/3 shows that the room counts too, and
    // 2/2/2, with key byte 1 set to 2, is the case that zeroes the three number bytes.
    const Case cases[] = {
        {3, 1, 1, 1, 3, {3, 1, 2}, false}, {4, 1, 3, 1, 3, {4, 1, 4}, false}, {4, 8, 3, 1, 3, {4, 8, 4}, false},
        {5, 1, 1, 1, 3, {5, 1, 2}, false}, {3, 1, 2, 1, 3, {0, 0, 0}, false}, {4, 2, 3, 2, 3, {0, 0, 0}, false},
        {2, 2, 2, 2, 2, {0, 0, 0}, true},
    };
    // Answers 0 from the first call on, so each case finishes in a single frame.
    fake_camera_move_request({0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.g) << "/" << int(c.r) << "/" << int(c.k));
        for (uint32_t g = 1; g <= 5; ++g)
            for (uint32_t r = 1; r <= 8; ++r)
                for (uint32_t k = 1; k <= 4; ++k) mem().u8(zone(g, r, k) + 0x19, 1);
        // The case's own flag starts at 0 while the others are 1, so marking it used and re-arming
        // a companion change flags in opposite directions.
        mem().u8(zone(c.g, c.r, c.k) + 0x18, c.kind).u8(zone(c.g, c.r, c.k) + 0x19, 0);
        mem().u8(key(c.g, c.r, c.k) + 1, c.key_mode);
        enter(c.g, c.r, c.k);
        frame();
        for (uint32_t g = 1; g <= 5; ++g)
            for (uint32_t r = 1; r <= 8; ++r)
                for (uint32_t k = 1; k <= 4; ++k) {
                    if (g == c.g && r == c.r && k == c.k) continue;
                    const bool rearmed = g == c.rearmed[0] && r == c.rearmed[1] && k == c.rearmed[2];
                    ASSERT_EQ(mem().u8(zone(g, r, k) + 0x19), rearmed ? 0u : 1u) << g << "/" << r << "/" << k;
                }
        EXPECT_EQ(mem().u8(zone(c.g, c.r, c.k) + 0x19), c.kind == 2 ? 1u : 0u) << "kind 2 is marked used";
        const std::array<uint8_t, 3> bytes{mem().u8(gs(0x254)), mem().u8(gs(0x255)), mem().u8(gs(0x256))};
        EXPECT_EQ(bytes, c.bytes_cleared ? (std::array<uint8_t, 3>{0, 0, 0}) : (std::array<uint8_t, 3>{c.g, c.r, c.k}));
    }
}

TEST_F(CameraZones, PlayerFollowingZoneAndAMoveOfKind2MarkedUsed) {
    auto& requests = fake_camera_move_request({1, 1, 0});
    enter(4, 8, 1);
    mem().u8(zone(4, 8, 1) + 0x18, 2).u8(zone(4, 8, 1) + 0x19, 0);
    for (int f = 0; f < 3; ++f) {
        // A new x before each frame shows that the position is read anew for every request. The
        // key record's own values would be 480 for the eye and 484 for the look-at.
        mem().f32(kObjectsRootState + 4, 50.0f + static_cast<float>(f));
        frame();
        EXPECT_EQ(requests.calls.back().eye[0], 50.0f + static_cast<float>(f)) << "the eye follows the player's x";
        EXPECT_EQ(requests.calls.back().look[0], 50.0f + static_cast<float>(f));
    }
    EXPECT_EQ(mem().u8(zone(4, 8, 1) + 0x19), 1u);
    EXPECT_EQ(state(), 0x8011B520u);
}

// A zone word or key word of 0, or outside RDRAM: reported, nothing asked.
TEST_F(CameraZones, BadZonePointersAreNotFollowed) {
    auto& requests = fake_camera_move_request({0});
    // A null word, a value that is no RDRAM address, and the first address past 8 MB of RDRAM.
    // Each is tried as the zone word and then, behind a valid zone, as the key word.
    for (uint32_t bad : {0u, 0x12345678u, 0x80800000u}) {
        enter(2, 1, 1);
        mem().u32(0x801BBBC4, bad);
        frame();
        mem().u32(0x801BBBC4, zone(2, 1, 1)).u32(zone(2, 1, 1) + 0x14, bad);
        frame();
        // The key pointer is put back so that the next round starts with the zone word as its sole
        // bad pointer.
        mem().u32(zone(2, 1, 1) + 0x14, key(2, 1, 1));
    }
    EXPECT_EQ(requests.calls.size(), 0u);
    EXPECT_EQ(state(), vram::camera_zone_move);
    // A broken group table: the companion zone is not re-armed, the move still ends.
    mem().u32(0x80164DB4, 0);
    // The word just cleared is group 3's entry, 0x80164DAC + 4 * 2. Zone 3/1/1 is chosen because
    // it has a companion, so the routine has reason to look into that table.
    enter(3, 1, 1);
    frame();
    EXPECT_EQ(state(), 0x8011B520u);
}

// The fixed camera: near and far every frame, pending moves by kind, the
// heading from the player's movement and the saved position (frozen in scene 16).
TEST_F(CameraObjects, FixedCameraFrame) {
    auto& apply = fake(vram::camera_apply_slot);
    auto& release = fake(vram::func_8011A7FC_1012FCC);
    auto& step = fake(vram::func_8011AA0C_10131DC);
    auto& heading = fake(vram::view_heading_update);
    struct Case {
        uint8_t pending, kind;
        uint16_t scene;
        bool goes_on;
    };
    // The mode 2 row is the one that does not go on: the frame is left to the step wrapper, and
    // neither heading nor saved position is updated.
    const Case cases[] = {{0, 0, 1, true}, {1, 1, 1, true}, {1, 2, 1, false}, {1, 3, 1, true}, {0, 0, 16, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.pending) << " kind " << int(c.kind) << " scene " << c.scene);
        mem().u8(gs(gs::req_accepted), c.pending).u8(gs(gs::req_mode), c.kind).u16(gs(gs::scene_id), c.scene);
        mem().u32(kSlot + 0x24, 0).u32(kSlot + 0x28, 0);
        // Negative, unlike the player's (3, 0, 4), so that an old saved position and a new one can
        // be told apart.
        mem().f32(0x801637AC, -1.0f).f32(0x801637B0, -2.0f).f32(0x801637B4, -3.0f);
        const size_t a = apply.count(), r = release.count(), s = step.count(), h = heading.count();
        run(vram::fixed_camera_state, kObject, kObjectsGathered);
        EXPECT_EQ(f32(kSlot + 0x24), 10.0f);
        EXPECT_EQ(f32(kSlot + 0x28), 5000.0f);
        EXPECT_EQ(apply.count() - a, c.kind == 1 ? 1u : 0u);
        EXPECT_EQ(release.count() - r, c.kind == 1 ? 1u : 0u);
        EXPECT_EQ(step.count() - s, c.kind == 2 ? 1u : 0u);
        if (c.kind == 1) {
            // Slot 1, the requested target; the follow and offset starts apply slot 0 instead.
            EXPECT_EQ(apply.calls().back().a[0], 1u);
        }
        if (c.kind == 2) {
            EXPECT_EQ(step.calls().back().a[0], kObject);
            // The wait state comes first and the state to return to second, the same order as in
            // the start routines.
            EXPECT_EQ(step.calls().back().a[1], vram::func_8010E76C_1006F3C);
            EXPECT_EQ(step.calls().back().a[2], vram::fixed_camera_state);
        }
        if (c.kind == 3) {
            EXPECT_EQ(mem().u8(gs(gs::req_accepted)) | mem().u8(gs(gs::req_mode)), 0u) << "dropped";
        }
        ASSERT_EQ(heading.count() - h, c.goes_on ? 1u : 0u);
        if (c.goes_on) {
            // The heading update gets the position saved by an earlier frame, so the present one
            // must be stored after that call; the other way round the movement would always be
            // zero.
            EXPECT_EQ(heading.calls().back().f12, -1.0f) << "the saved x";
            EXPECT_EQ(heading.calls().back().f14, -3.0f) << "the saved z";
        }
        // Scene 16 still updates the heading but leaves the saved position as it is.
        const bool saves = c.goes_on && c.scene != 16;
        EXPECT_EQ(f32(0x801637AC), saves ? 3.0f : -1.0f);
        EXPECT_EQ(f32(0x801637B4), saves ? 4.0f : -3.0f);
    }
}

// The fixed camera's heading over frames with the real heading update: the
// view heading follows the camera's view direction while the hold byte is 0.
TEST_F(CameraObjects, FixedCameraHeadingWithTheRealUpdate) {
    f64(camera::kHeadingMove, 2.0);
    mem().u8(gs(gs::view_yaw_hold), 0).u16(gs(gs::scene_id), 1);
    const float eye[3] = {0, 10, -50}, look[3] = {30, 5, 0};
    place_camera(eye, look, nullptr, 45.0f);
    run(vram::fixed_camera_state, kObject, kObjectsGathered);
    ctx().f12.fl = 50.0f;
    // The view runs from (0, 10, -50) to (30, 5, 0): z difference 50 in f12, x difference 30 in
    // f14. The height is not part of the angle.
    ctx().f14.fl = 30.0f;
    const uint32_t expected = run(vram::angle_atan2);
    EXPECT_EQ(mem().u16(gs(gs::view_yaw)), expected);
    EXPECT_EQ(f32(0x801637AC), 3.0f);
}

}  // namespace

namespace {

// The routines of the camera objects, the mode manager, the fixed camera and
// the encounter cameras at their addresses, each address registered once (also
// those the camera controllers name differently: the follow and offset starts,
// the fixed camera's state, the two move-wait states, the manager and its empty
// routine).
TEST(CameraListing, EveryRoutineAtItsAddressOnce) {
    // The last row's two steps are the steady states that kStarts gives as bare addresses,
    // 0x801154A4 and 0x80115C64, so a change to one place has to be made in the other too.
    const gametest::Listed rows[] = {
        LISTED(follow_camera_start, 0x80115390),     LISTED(offset_camera_start, 0x80115B50),
        LISTED(func_8011570C_100DEDC, 0x8011570C),   LISTED(func_80114980_100D150, 0x80114980),
        LISTED(func_801190F4_10118C4, 0x801190F4),   LISTED(func_80119B80_1012350, 0x80119B80),
        LISTED(camera_zone_move, 0x8011B7A0),        LISTED(func_8010DD4C_100651C, 0x8010DD4C),
        LISTED(object_idle_routine, 0x8010E668),     LISTED(fixed_camera_state, 0x8010E794),
        LISTED(encounter_camera_update, 0x801166C8), LISTED(encounter_orbit_camera_state, 0x80113AB4),
        LISTED(current_actor_action_index, 0x80114758), LISTED(camera_switcher_init, 0x8010DCF0),
        LISTED(tracking_camera_step, 0x801154A4),    LISTED(offset_camera_step, 0x80115C64),
    };
    gametest::expect_registered_once(game::kMainFile, rows);
}

}  // namespace
