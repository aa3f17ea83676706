// The moving objects' init routines: every member's parts, animations, images,
// record fields and colours against the members' tables, the extra steps that
// matter (hit points, shapes, colours by subtype or parameter, the faller's one
// part, the walking mine's roll, the random draws), the listing's rows, and a
// part that cannot be made ending the object before anything is written.
#include <map>
#include <optional>
#include <string>

#include "tests/game/field_objects/init_fixture.h"
#include "tests/game/listing_check.h"

namespace moving_object_inits_test {

using namespace gametest;
namespace fov = game::field_objects::vram;

enum R { set19, orb, setw };  // render: = 19 then |bits; |bits; = bits
// Where the part's record gets its position: left as made, the object's own, or the object's
// raised by 6.0 in y.
enum P { none, obj, raised };
// Which angles the record gets: none, all three of the object's, the heading only, the heading
// with the other two zeroed, or the heading and roll with the first zeroed.
enum T { tnone, tobj, th, tzhz, tzhr };
constexpr int K = -1;       // a colour byte left as made
constexpr uint32_t kMode = 0xC0DE0019;  // what the display-list stand-in answers
constexpr int kRoom = 1000;  // second colour: the room colour bytes

// What one part must look like after the init routine. Each field is compared with the part, its
// record or the recorded calls, and special values mean that a field is left as made or not
// checked.
struct PartRow {
    uint16_t kind, entry;
    R render;
    // The bits go into the record's word at 0x24 in the way render says, and list is the whole
    // word at 0x30.
    uint32_t bits, list;
    P place;
    T turn;
    // Addresses of the scale constants, not the scales themselves. An sx of 0 skips the scale
    // check, as for the turret puff, whose scale depends on a random draw.
    uint32_t sx, sy, sz;
    // Red, green, blue and alpha at 0x48 to 0x4B of the record. The second colour follows at 0x4C
    // to 0x4F.
    std::array<int, 4> first;
    std::array<int, 4> second;  // {kRoom, ...} for the room colour
    uint32_t priority;
    // Kind and entry of the image, for the parts that get one besides their animation.
    int image_kind = -1, image_entry = 0;  // -1: none
    bool pointer = false;                   // through set_part_entry_pointer
};
// One init routine with the flags and subtype its object must have before the routine runs, since
// some routines choose their parts or colours by them.
struct MemberRow {
    const char* name;
    uint32_t vram;
    uint8_t flags, subtype;
    // The order counts: row i is checked against table entry i and against the i-th part made.
    std::vector<PartRow> parts;  // in creation order
};

constexpr std::array<int, 4> kNone{K, K, K, K}, kR{kRoom, 0, 0, 0};
constexpr uint32_t AF90 = 0xC017AF90, B5A8 = 0xC017B5A8, B00 = 0xC0217B00, B60 = 0xC0217B60, C08 = 0xC0217C08,
                   CE0 = 0xC0217CE0;

// The members as their tables list them.
const std::vector<MemberRow>& members() {
    // Built once, on the first call, and then shared by the tests. The spitter's row has flags
    // 0x20 so that its fourth part is made. The last byte of the pulsing part's first colour,
    // 0x03, is the default parameter that renew writes.
    static const std::vector<MemberRow> rows = {
        {"hover_spitter_setup", 0x80206190, 0x20, 0,
         {{207, 0, set19, 0x400, kMode, none, tnone, 0x8021A7B4, 0x8021A7B4, 0x8021A7B4, kNone, kR, 0x80000900},
          {207, 1, set19, 0x400, kMode, none, tnone, 0x8021A7B8, 0x8021A7B8, 0x8021A7B8, kNone, kR, 0x80000900},
          {207, 5, orb, 0x100, B5A8, none, tnone, 0x8021A7BC, 0x8021A7BC, 0x8021A7C0, {255, 96, 32, 128}, kNone, 0x80000600},
          {226, 0, orb, 0x400, AF90, none, tnone, 0x8021A7C4, 0x8021A7C4, 0x8021A7C4, kNone, kR, 0x80000900}}},
        {"fuse_walker_setup", 0x80206598, 0, 0,
         {{207, 2, set19, 0x400, kMode, none, tnone, 0x8021A7C8, 0x8021A7C8, 0x8021A7C8, kNone, kR, 0x80000900},
          {207, 3, set19, 0x400, kMode, none, tnone, 0x8021A7CC, 0x8021A7CC, 0x8021A7CC, kNone, kR, 0x80000900}}},
        {"spit_shot_setup", 0x802067F4, 0, 0,
         {{207, 7, orb, 0x100, B5A8, none, tobj, 0x8021A7E0, 0x8021A7E0, 0x8021A7E4, {255, 0, 0, 255}, kNone, 0x80000600}}},
        {"red_puff_setup", 0x80206944, 0, 0,
         {{3, 2, orb, 0x100, B5A8, none, tobj, 0x8021A7E8, 0x8021A7E8, 0x8021A7EC, {255, 0, 0, 255}, kNone, 0x80000600, 1, 0}}},
        {"orange_puff_setup", 0x80206AB0, 0, 0,
         {{3, 2, orb, 0x100, B5A8, obj, tobj, 0x8021A7F0, 0x8021A7F0, 0x8021A7F4, {255, 100, 0, 255}, kNone, 0x80000600, 200, 0}}},
        {"proximity_mine_setup", 0x80206C50, 0, 0,
         {{210, 0, orb, 0x400, AF90, obj, th, 0x8021A7F8, 0x8021A7F8, 0x8021A7F8, kNone, kR, 0x80000600, 210, 3},
          {210, 1, orb, 0x400, AF90, obj, th, 0x8021A7FC, 0x8021A7FC, 0x8021A7FC, kNone, kR, 0x80000600}}},
        {"puffer_setup", 0x80206F14, 0, 0,
         {{212, 0, orb, 0x300, 0x80217A00, obj, th, 0x8021A800, 0x8021A800, 0x8021A800, {255, 255, 200, 0}, {255, 255, 255, 255}, 0x80000900}}},
        {"puff_turret_setup", 0x802070F4, 0, 0,
         {{218, 0, set19, 0x400, AF90, none, tnone, 0x8021A804, 0x8021A804, 0x8021A804, kNone, kR, 0x80000900}}},
        {"turret_puff_setup", 0x80207238, 0, 0,
         {{3, 4, setw, 0x60300, B00, obj, tnone, 0, 0, 0, {255, 230, 0, 0}, {255, 0, 0, K}, 0x80000300}}},
        {"hover_gunner_setup", 0x802073EC, 0, 17,
         {{215, 0, orb, 0x400, AF90, none, tnone, 0x8021A818, 0x8021A818, 0x8021A818, kNone, kR, 0x80000900},
          {215, 1, orb, 0x100, B60, none, tnone, 0x8021A81C, 0x8021A81C, 0x8021A81C, {0, 255, 0, 255}, kNone, 0x80000600}}},
        {"gunner_afterimage_setup", 0x80207654, 0, 0,
         {{215, 1, orb, 0x100, B60, obj, tobj, 0x8021A820, 0x8021A820, 0x8021A820, {255, 0, 0, 192}, kNone, 0x80000600}}},
        {"bolt_trail_setup", 0x80207814, 0, 0,
         {{208, 0, orb, 0x300, B00, obj, tobj, 0x8021A824, 0x8021A824, 0x8021A828, {255, 255, 255, 200}, {0, 0, 255, K}, 0x80000600}}},
        {"muzzle_flash_setup", 0x802079BC, 0, 0,
         {{3, 2, orb, 0x300, B00, obj, tobj, 0x8021A82C, 0x8021A82C, 0x8021A830, {255, 255, 255, 200}, {0, 0, 255, K}, 0x80000600, 1, 0}}},
        {"turret_cannon_setup", 0x80207B80, 0, 0,
         {{216, 1, orb, 0x400, AF90, obj, tzhz, 0x8021A834, 0x8021A834, 0x8021A834, kNone, kR, 0x80000900},
          {216, 0, orb, 0x400, AF90, raised, tzhz, 0x8021A838, 0x8021A838, 0x8021A838, kNone, kR, 0x80000900}}},
        {"homing_missile_setup", 0x80207E60, 0, 0,
         {{209, 0, orb, 0x400, AF90, obj, tnone, 0x8021A83C, 0x8021A83C, 0x8021A83C, kNone, kR, 0x80000900}}},
        {"breakable_faller_setup_a", 0x80207FF0, 0, 0,
         {{222, 0, orb, 0x400, AF90, none, tobj, 0x8021A840, 0x8021A840, 0x8021A840, kNone, kR, 0x80000900},
          {222, 1, orb, 0x100, B60, none, tobj, 0x8021A848, 0x8021A848, 0x8021A848, {255, 0, 0, 255}, kNone, 0x80000600}}},
        {"breakable_faller_setup_b", 0x8020829C, 0, 0,
         {{223, 0, orb, 0x400, AF90, none, tobj, 0x8021A84C, 0x8021A84C, 0x8021A84C, kNone, kR, 0x80000900},
          {223, 1, orb, 0x100, B60, none, tobj, 0x8021A854, 0x8021A854, 0x8021A854, {255, 0, 0, 255}, kNone, 0x80000600}}},
        {"breakable_faller_setup_c", 0x80208548, 0, 0,
         {{224, 0, orb, 0x400, AF90, none, tobj, 0x8021A858, 0x8021A858, 0x8021A858, kNone, kR, 0x80000900},
          {224, 1, orb, 0x100, B60, none, tobj, 0x8021A860, 0x8021A860, 0x8021A860, {255, 0, 0, 255}, kNone, 0x80000600}}},
        {"walking_mine_setup", 0x802087F4, 0, 0,
         {{225, 1, orb, 0x300, C08, obj, tzhr, 0x8021A868, 0x8021A868, 0x8021A868, {255, 0, 0, 255}, {128, 0, 0, K}, 0x80000400},
          {225, 0, orb, 0x300, C08, obj, tzhr, 0x8021A864, 0x8021A864, 0x8021A864, {255, 255, 255, 200}, {0, 0, 255, K}, 0x80000400}}},
        {"single_part_setup_a", 0x80208B18, 0, 0,
         {{226, 0, orb, 0x400, AF90, obj, tobj, 0x8021A86C, 0x8021A86C, 0x8021A86C, kNone, kR, 0x80000900}}},
        {"single_part_setup_b", 0x80208CA4, 0, 0,
         {{227, 0, orb, 0x400, AF90, obj, tobj, 0x8021A870, 0x8021A870, 0x8021A870, kNone, kR, 0x80000900}}},
        {"breakable_static_setup_a", 0x80208E30, 0, 0,
         {{228, 0, orb, 0x400, AF90, obj, tzhz, 0x8021A874, 0x8021A874, 0x8021A874, kNone, kR, 0x80000900}}},
        {"breakable_static_setup_b", 0x80209004, 0, 0,
         {{229, 0, orb, 0x400, AF90, obj, tzhz, 0x8021A878, 0x8021A878, 0x8021A878, kNone, kR, 0x80000900}}},
        {"breakable_static_setup_c", 0x802091D8, 0, 0,
         {{230, 0, orb, 0x400, AF90, obj, tzhz, 0x8021A87C, 0x8021A87C, 0x8021A87C, kNone, kR, 0x80000900}}},
        {"breakable_pulsing_setup", 0x802093AC, 0, 0,
         {{231, 0, orb, 0x400, AF90, obj, tobj, 0x8021A880, 0x8021A880, 0x8021A880, kNone, kR, 0x80000900},
          {231, 1, orb, 0x100, B60, obj, tobj, 0x8021A884, 0x8021A884, 0x8021A884, {0x10, 0x20, 0x30, 0x03}, kNone, 0x80000600}}},
        {"spinning_top_setup", 0x80212A50, 0, 0,
         {{217, 0, set19, 0x400, AF90, none, tnone, 0x8021ADB0, 0x8021ADB0, 0x8021ADB0, kNone, kR, 0x80000900},
          {217, 1, orb, 0x4100, 0xC0217DE8, none, tnone, 0x8021ADB4, 0x8021ADB8, 0x8021ADB4, {0, 64, 255, 0}, {0, 102, 205, 76}, 0x80000600, 217, 2, true}}},
        {"glow_projectile_setup_sound", 0x80212CF8, 0, 0,
         {{3, 0, orb, 0x60300, CE0, obj, tnone, 0x8021ADBC, 0x8021ADBC, 0x8021ADBC, {255, 255, 255, 220}, {102, 205, 76, K}, 0x80000600, 1207, 0, true}}},
        {"glow_projectile_setup", 0x80212EAC, 0, 0,
         {{3, 0, orb, 0x60300, CE0, obj, tnone, 0x8021ADC0, 0x8021ADC0, 0x8021ADC0, {255, 255, 255, 220}, {102, 205, 76, K}, 0x80000600, 1207, 0, true}}},
        {"blast_column_setup", 0x80213044, 0, 0,
         {{1202, 0, orb, 0x60300, CE0, obj, tnone, 0x8021ADC4, 0x8021ADC8, 0x8021ADC4, {255, 230, 0, 0}, {255, 0, 0, K}, 0x80000300},
          {1205, 0, orb, 0x300, CE0, obj, tnone, 0x8021ADCC, 0x8021ADCC, 0x8021ADCC, {255, 255, 255, 240}, {102, 205, 76, K}, 0x80000300, 1205, 1, true},
          {3, 3, orb, 0x300, CE0, obj, tnone, 0x8021ADD0, 0x8021ADD0, 0x8021ADD0, {255, 255, 255, 0}, {102, 205, 76, K}, 0x80000300}}},
        {"colour_sparkle_setup", 0x80213430, 0, 0,
         {{3, 0, orb, 0x60300, CE0, obj, tnone, 0x8021ADD4, 0x8021ADD4, 0x8021ADD4, {255, 255, 255, 0}, kNone, 0x80000600, 1207, 0, true}}},
    };
    return rows;
}

// Base for these tests. A test calls renew for an object with chosen flags, subtype and parameter,
// runs one init routine on it and compares the memory and the calls recorded by the fakes. Those
// records grow through a whole test, so a loop over several members remembers the counts before
// each run.
class MovingObjectInits : public InitTest {
protected:
    // A fresh object for the next member.
    void renew(uint8_t flags, uint8_t subtype, uint32_t param = 3) {
        // The old object is given back first, so going through the whole list doesn't use up the
        // pool.
        run(game::vram::object_destroy, object);
        object = run(game::vram::object_create, object_template(1, 0x4D4F5645, 0x100));
        place(1.5f, 2.5f, 3.5f, 0x111, 0x222, 0x333);
        // Written after the object is created and before any init routine runs, because the
        // routines read these fields to make their choices.
        mem().u8(object + mi::flags, flags).u8(object + mi::subtype, subtype).u32(object + mi::param, param);
    }
    // The part's record as it was made.
    std::vector<uint8_t> fresh;
    uint8_t fresh_u8(uint32_t off) { return fresh[off]; }
    // Puts the word together high byte first, in the order the emulated memory keeps it.
    uint32_t fresh_u32(uint32_t off) {
        return uint32_t{fresh[off]} << 24 | uint32_t{fresh[off + 1]} << 16 | uint32_t{fresh[off + 2]} << 8 | fresh[off + 3];
    }
    uint16_t fresh_u16(uint32_t off) { return static_cast<uint16_t>(fresh[off] << 8 | fresh[off + 1]); }
};

TEST_F(MovingObjectInits, EveryMemberMakesItsPartsAsItsTableLists) {
    for (const MemberRow& m : members()) {
        SCOPED_TRACE(m.name);
        renew(m.flags, m.subtype);
        // The calls of earlier members are still in the lists, so these counts mark where this
        // member's begin.
        const size_t anims = animations->count(), imgs = images->count(), ptrs = pointers->count();
        init(m.vram);
        ASSERT_EQ(parts().size(), m.parts.size());
        // Keyed by the part index each call passed, so the check doesn't depend on the order in
        // which the animations were set. A second call for the same index would replace the first.
        std::map<uint32_t, std::pair<uint32_t, uint32_t>> anim_of;  // part index: kind, entry
        for (size_t c = anims; c < animations->count(); ++c)
            anim_of[animations->calls()[c].a[1]] = {animations->calls()[c].a[2], animations->calls()[c].a[3]};
        for (size_t i = 0; i < m.parts.size(); ++i) {
            SCOPED_TRACE(i);
            const PartRow& p = m.parts[i];
            const uint32_t part = mem().u32(kTable + 4 * i), r = rec(static_cast<uint32_t>(i));
            // The table entry must be a part made through the fixture, since its first bytes are
            // needed below.
            ASSERT_TRUE(made.count(part));
            // The snapshot lets a field the routine should leave alone be compared with its value
            // at creation, whatever that was.
            fresh = made[part];
            EXPECT_EQ(part, parts()[i]) << "gathered in creation order";
            EXPECT_EQ(mem().u32(part + 0x24), p.priority);
            ASSERT_TRUE(anim_of.count(static_cast<uint32_t>(i)));
            EXPECT_EQ(anim_of[static_cast<uint32_t>(i)], (std::pair<uint32_t, uint32_t>{p.kind, p.entry}));
            // set19 replaces the word with 19 and the bits, so 0x400 gives 0x413. setw writes the
            // bits alone, and orb adds them to what the part was made with.
            const uint32_t render = p.render == set19 ? 19u | p.bits : p.render == setw ? p.bits : fresh_u32(0x24) | p.bits;
            EXPECT_EQ(mem().u32(r + 0x24), render);
            EXPECT_EQ(mem().u32(r + 0x30), p.list);
            // The position that renew gave the object. A raised part has 2.5 + 6.0 = 8.5 in y.
            const float xs[3] = {1.5f, p.place == raised ? 8.5f : 2.5f, 3.5f};
            for (uint32_t k = 0; k < 3; ++k)
                EXPECT_EQ(mem().u32(r + 4 + 4 * k), p.place == none ? fresh_u32(4 + 4 * k) : std::bit_cast<uint32_t>(xs[k])) << "position " << k;
            // From here to the end of the loop body this array hides the fixture's map of the same
            // name, which is why the snapshot is taken before it.
            const uint16_t made[3] = {fresh_u16(0x10), fresh_u16(0x12), fresh_u16(0x14)};
            const std::array<uint16_t, 3> angles = p.turn == tobj    ? std::array<uint16_t, 3>{0x111, 0x222, 0x333}
                                                   : p.turn == th    ? std::array<uint16_t, 3>{made[0], 0x222, made[2]}
                                                   : p.turn == tzhz  ? std::array<uint16_t, 3>{0, 0x222, 0}
                                                   : p.turn == tzhr  ? std::array<uint16_t, 3>{0, 0x222, 0x333}
                                                                     : std::array<uint16_t, 3>{made[0], made[1], made[2]};
            for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(mem().u16(r + 0x10 + 2 * k), angles[k]) << "angle " << k;
            if (p.sx != 0) {
                EXPECT_EQ(f32(r + 0x18), InitTest::scale_at(p.sx));
                EXPECT_EQ(f32(r + 0x1C), InitTest::scale_at(p.sy));
                EXPECT_EQ(f32(r + 0x20), InitTest::scale_at(p.sz));
            }
            for (uint32_t k = 0; k < 4; ++k)
                EXPECT_EQ(mem().u8(r + 0x48 + k), p.first[k] == K ? fresh_u8(0x48 + k) : p.first[k]) << "first colour " << k;
            for (uint32_t k = 0; k < 4; ++k) {
                // The room colour bytes are 0x11, 0x22, 0x33 and 0x44, so a swapped or repeated
                // byte would show.
                const int want = p.second[0] == kRoom ? 0x11 * (k + 1) : p.second[k];
                EXPECT_EQ(mem().u8(r + 0x4C + k), want == K ? fresh_u8(0x4C + k) : want) << "second colour " << k;
            }
        }
        // Images: through kind_entry_address into the record, or set_part_entry_pointer.
        size_t want_images = 0, want_pointers = 0;
        for (size_t i = 0; i < m.parts.size(); ++i) {
            const PartRow& p = m.parts[i];
            if (p.image_kind < 0) continue;
            if (p.pointer) {
                // The pointer calls are matched to the parts that need one in table order, and the
                // index moves on only when such a part is met.
                const FakeCall& c = pointers->calls()[ptrs + want_pointers++];
                EXPECT_EQ((std::vector<uint32_t>{c.a[0], c.a[1], c.a[2], c.a[3], c.stack[0]}),
                          (std::vector<uint32_t>{object, static_cast<uint32_t>(p.image_kind), static_cast<uint32_t>(p.image_entry),
                                                 static_cast<uint32_t>(i), 0}));
            } else {
                ++want_images;
                // The address carries the kind and entry that were asked for: kind 210, entry 3
                // gives 0xA000D203. A wrong request therefore shows in the stored word.
                EXPECT_EQ(mem().u32(rec(static_cast<uint32_t>(i)) + 0x40),
                          0xA0000000u | static_cast<uint32_t>(p.image_kind) << 8 | static_cast<uint32_t>(p.image_entry));
            }
        }
        // Compares the totals too, so a call for a part whose row lists no image is also caught.
        EXPECT_EQ(images->count() - imgs, want_images);
        EXPECT_EQ(pointers->count() - ptrs, want_pointers);
    }
}

TEST_F(MovingObjectInits, TheMembersAreCodeFile10sRowsAtTheirAddressesOnce) {
    std::vector<Listed> listed;
    for (const MemberRow& m : members()) listed.push_back(Listed{m.vram, m.vram, m.name});
    // This routine makes no parts, so it has no row in the member table and is added by hand.
    listed.push_back(Listed{fov::null_setup, 0x80207808, "null_setup"});
    // The null routine was added at the end, but its address lies between two members, so the list
    // is put in address order again.
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.address < b.address; });
    expect_listing_rows(game::field_objects::moving_object_inits_routines(), listed, game::field_objects::kFile,
                        0x80202BCC, 0x802169AC);
    // The member table uses plain numbers, so three of the named constants are checked here
    // against the same addresses.
    EXPECT_EQ(fov::hover_spitter_setup, 0x80206190u);
    EXPECT_EQ(fov::breakable_static_setup_c, 0x802091D8u);
    EXPECT_EQ(fov::colour_sparkle_setup, 0x80213430u);
}

TEST_F(MovingObjectInits, TheHoverSpittersFourthPartAndHiddenFrontFollowItsFlags) {
    struct Case {
        uint8_t flags;
        size_t parts;
        uint8_t front_visible;
    };
    random_answer = 7;
    // The four combinations show that the flags act independently: 0x20 adds the fourth part, and
    // 0x40 hides the front sprite.
    for (const Case k : {Case{0x00, 3, 1}, Case{0x20, 4, 1}, Case{0x40, 3, 0}, Case{0x60, 4, 0}}) {
        renew(k.flags, 0);
        // A marker in the fourth table entry. If the routine makes only three parts it must
        // survive, so later code can't take the entry for a part the routine made.
        mem().u32(kTable + 12, 0xDEADBEEF);
        // Nonzero velocities, so that the zeros expected below prove the routine clears them.
        mem().f32(object + mi::vx, 9.0f).f32(object + mi::vz, 9.0f);
        draws.clear();
        init(fov::hover_spitter_setup);
        EXPECT_EQ(parts().size(), k.parts) << int{k.flags};
        if (k.parts == 3) {
            EXPECT_EQ(mem().u32(kTable + 12), 0xDEADBEEFu) << "entry 3 not written";
        }
        EXPECT_EQ(mem().u8(mem().u32(kTable + 8) + 0x22), k.front_visible);
        // One draw, with the bound 50, whatever the flags.
        EXPECT_EQ(draws, std::vector<uint32_t>{50});
        // The draw was answered with 7, and the timer is 20 more than that.
        EXPECT_EQ(mem().u16(object + mi::timer), 27u);
        EXPECT_EQ(mem().u16(object + mi::pitch), 455u);
        EXPECT_EQ(f32(object + mi::vx), 0.0f);
        EXPECT_EQ(f32(object + mi::vz), 0.0f);
    }
}

TEST_F(MovingObjectInits, ColoursChosenAtSetUpBySubtypeFlagsOrParameter) {
    struct Case {
        uint32_t vram;
        uint8_t subtype, flags;
        uint32_t param, part;
        // The expected first colour, at 0x48 to 0x4B of the record of the part named before it.
        std::array<uint8_t, 4> first;
    };
    // The gunner looks at its subtype as well as its flag: with bit 0x01 set, subtype 17 turns
    // yellow and 16 pale blue. The afterimage is green for parameter 0 and red for 0x80000000. The
    // pulsing object takes its last byte from the parameter, 6 here.
    const Case cases[] = {
        {fov::hover_gunner_setup, 17, 0x00, 0, 1, {0, 255, 0, 255}},
        {fov::hover_gunner_setup, 17, 0x01, 0, 1, {255, 255, 0, 255}},
        {fov::hover_gunner_setup, 16, 0x01, 0, 1, {128, 128, 255, 255}},
        {fov::gunner_afterimage_setup, 0, 0, 0, 0, {0, 255, 0, 192}},
        {fov::gunner_afterimage_setup, 0, 0, 0x80000000, 0, {255, 0, 0, 192}},
        {fov::breakable_pulsing_setup, 0, 0, 6, 1, {0x10, 0x20, 0x30, 0x06}},
    };
    for (const Case& k : cases) {
        renew(k.flags, k.subtype, k.param);
        init(k.vram);
        for (uint32_t b = 0; b < 4; ++b) EXPECT_EQ(mem().u8(rec(k.part) + 0x48 + b), k.first[b]) << std::hex << k.vram << " " << b;
    }
}

TEST_F(MovingObjectInits, AFallerWithFlag10HasOnePartAndTheShapeOfItsFirstKind) {
    for (const bool one : {true, false}) {
        renew(one ? 0x10 : 0, 0);
        const size_t anims = animations->count();
        init(fov::breakable_faller_setup_b);
        EXPECT_EQ(parts().size(), one ? 1u : 2u);
        // The first animation call of this run. With the flag set the routine uses another kind,
        // 220, for its only part.
        EXPECT_EQ(animations->calls()[anims].a[2], one ? 220u : 223u);
        // The address shows which kind and entry were asked for: 0xDC01 is kind 220, entry 1, and
        // 0xDF02 is kind 223, entry 2.
        EXPECT_EQ(mem().u32(object + mi::shape), one ? 0xE000DC01u : 0xE000DF02u) << "kind_entry_pointer(K0, 1) or (K1, 2)";
        // The bit must be set with one part as with two.
        EXPECT_EQ(mem().u32(object + mi::flag_word) & 0x800, 0x800u);
    }
}

TEST_F(MovingObjectInits, AStaticObjectsHitPointsComeFromANonzeroParametersLowByte) {
    // It is the whole parameter that is tested for zero, not its low byte. So 0x200 gives 0 hit
    // points, while 0 leaves the 77 already there, and 0x105 gives 5.
    for (const auto& [param, hp] : {std::pair{0x105u, 5u}, {0x200u, 0u}, {0u, 77u}, {0xFFu, 255u}}) {
        renew(0, 0, param);
        // A marker that shows whether the routine wrote the field.
        mem().u8(object + mi::hit_points, 77);
        init(fov::breakable_static_setup_a);
        EXPECT_EQ(mem().u8(object + mi::hit_points), hp) << std::hex << param;
        // Kind 228 is 0xE4, so this is the address for its entry 1.
        EXPECT_EQ(mem().u32(object + mi::shape), 0xE000E401u);
        // The object's x and y are copied into a second set of fields, and of the two angles
        // checked there the first is zero and the second the heading.
        EXPECT_EQ(f32(object + 0x78), 1.5f);
        EXPECT_EQ(f32(object + 0x7C), 2.5f);
        EXPECT_EQ(mem().u16(object + 0x84), 0u);
        EXPECT_EQ(mem().u16(object + 0x86), 0x222u);
    }
}

TEST_F(MovingObjectInits, AWalkingMineWithNothingBelowTurnsUpsideDownAfterItsPartsTookTheRoll) {
    random_answer = 99;
    for (const uint32_t hit : {0u, 1u}) {
        renew(0, 0);
        // The answer of the test for ground below: 0 for nothing found, 1 for a hit.
        ground->returns({hit});
        draws.clear();
        init(fov::walking_mine_setup);
        // 4096 is half of the 8192 units in a circle. With ground below, the roll of 0x333 is
        // kept.
        EXPECT_EQ(mem().u16(object + mi::roll), hit ? 0x333u : 4096u);
        // Holds in both runs, so the copy into the records has to come before the routine changes
        // the object's own roll.
        EXPECT_EQ(mem().u16(rec(0) + 0x14), 0x333u) << "the parts keep the roll they were given";
        const FakeCall& c = ground->calls().back();
        EXPECT_EQ(c.f12, 1.5f);
        EXPECT_EQ(c.f14, 2.5f);
        // The segment runs straight down from the object, from y 2.5 to 0.5, a length of 2.0, with
        // x and z unchanged.
        EXPECT_EQ((std::vector<uint32_t>{c.a[2], c.a[3], c.stack[0], c.stack[1]}),
                  (std::vector<uint32_t>{std::bit_cast<uint32_t>(3.5f), std::bit_cast<uint32_t>(1.5f),
                                         std::bit_cast<uint32_t>(0.5f), std::bit_cast<uint32_t>(3.5f)}));
        EXPECT_EQ(draws, std::vector<uint32_t>{163});
        // The draw goes into the work field as it is, with nothing added.
        EXPECT_EQ(mem().u16(object + mi::work_a6), 99u);
    }
}

TEST_F(MovingObjectInits, SetUpsWithModelAnimationsSoundsAndWorkingFields) {
    random_answer = 10;
    // Two doubles, each as a high and a low word: the divisor of the draw and the base of the
    // scale.
    mem().u32(0x8021A808, 0x40340000).u32(0x8021A80C, 0).u32(0x8021A810, 0x3FF00000).u32(0x8021A814, 0);  // 20.0, 1.0
    renew(0, 0);
    init(fov::turret_puff_setup);
    const FakeCall& a = model_anims->calls().back();
    EXPECT_EQ((std::vector<uint32_t>{a.a[0], a.a[1], a.a[2], a.a[3], a.stack[0], a.stack[1]}),
              (std::vector<uint32_t>{object, 1, 3, std::bit_cast<uint32_t>(2.0f), 0, 0}));
    // All three axes get the same scale, so the puff grows evenly.
    for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(f32(rec(0) + 0x18 + 4 * k), 1.5f) << "1.0 + 10 / 20.0";
    renew(1, 0);
    init(fov::homing_missile_setup);
    EXPECT_EQ(mem().u8(object + mi::state), 9u) << "flags bit 0x01: the homing state";
    const FakeCall& s = sounds->calls().back();
    EXPECT_EQ(s.f12, 1.5f);
    EXPECT_EQ(s.f14, 2.5f);
    // The sound is placed at the object: x and y in float registers, then z and 400.0 as raw bits,
    // and the sound number on the stack.
    EXPECT_EQ((std::vector<uint32_t>{s.a[2], s.a[3], s.stack[0]}),
              (std::vector<uint32_t>{std::bit_cast<uint32_t>(3.5f), std::bit_cast<uint32_t>(400.0f), 790}));
    renew(0, 0);
    // Without the flag the routine must leave the state alone. A marker of 4 tells that apart from
    // a state set to 9 or cleared.
    mem().u8(object + mi::state, 4);
    init(fov::homing_missile_setup);
    EXPECT_EQ(mem().u8(object + mi::state), 4u);
    renew(0, 0);
    init(fov::blast_column_setup);
    EXPECT_EQ(model_anims->calls().back().a[1], 1202u);
    EXPECT_EQ(model_anims->calls().back().stack[0], 1u);
    EXPECT_EQ(sounds->calls().back().stack[0], 791u);
    renew(0, 0);
    init(fov::glow_projectile_setup_sound);
    EXPECT_EQ(sounds->calls().back().stack[0], 547u);
    // Counted after the first variant has played its sound, so the second one must leave the
    // number unchanged.
    const size_t sounded = sounds->count();
    renew(0, 0);
    init(fov::glow_projectile_setup);
    EXPECT_EQ(sounds->count(), sounded) << "the quiet twin";
    renew(0, 0);
    mem().u16(0x80217CAC, 40);
    init(fov::puffer_setup);
    EXPECT_EQ(mem().u16(0x80217CAC), 0u) << "every puffer's cooldown ends";
    EXPECT_EQ(mem().u16(object + mi::work_92), 40u);
    renew(0, 0);
    init(fov::spinning_top_setup);
    // The top's second part is made but starts hidden.
    EXPECT_EQ(mem().u8(mem().u32(kTable + 4) + 0x22), 0u);
    EXPECT_EQ(mem().u16(object + mi::work_a6), 22u);
    EXPECT_EQ(mem().u16(object + mi::pitch), 0x222u);
    EXPECT_EQ(mem().u32(object + 0x8C), 0x801FD110u);
    const FakeCall& d = slots->calls().back();
    const uint32_t first = rec(0);
    // The slot call gets the addresses of the first record's x, y and z, not their values, along
    // with the part itself.
    EXPECT_EQ((std::vector<uint32_t>{d.a[0], d.a[2], d.a[3], d.stack[0]}),
              (std::vector<uint32_t>{mem().u32(kTable), first + 4, first + 8, first + 12}));
}

TEST_F(MovingObjectInits, NullSetUpMakesNothing) {
    renew(0, 0);
    // Copies the object's first 0xB4 bytes, so a change to any byte in them shows, not just in the
    // fields named here.
    const auto before = mem().bytes(object, 0xB4);
    init(fov::null_setup);
    EXPECT_TRUE(parts().empty());
    EXPECT_EQ(mem().bytes(object, 0xB4), before);
}

// A part the pools cannot give: the object is reported and ended before
// anything is written through the missing part.
TEST_F(MovingObjectInits, AMissingPartEndsTheObjectBeforeAnyWrite) {
    for (const uint32_t vram : {fov::hover_spitter_setup, fov::breakable_faller_setup_a, fov::breakable_static_setup_b,
                                fov::single_part_setup_a, fov::blast_column_setup}) {
        renew(0, 0);
        const size_t anims = animations->count();
        refuse_parts = vram == fov::hover_spitter_setup || vram == fov::blast_column_setup ? 2 : 1;
        // Read after renew, when the object already holds its place, so the count must go up by
        // exactly one when the routine ends it.
        const uint32_t free_objects = run(game::vram::objects_free_count);
        init(vram);
        // No animation is set up for any part, so the routine must have found the missing part
        // before it began filling in the others.
        EXPECT_EQ(animations->count(), anims) << std::hex << vram << ": nothing set up";
        EXPECT_EQ(run(game::vram::objects_free_count), free_objects + 1) << std::hex << vram << ": the object ended";
        // The routine has already ended the old object, and renew begins by destroying whatever
        // object names. A new one is made so that the same object is not destroyed twice.
        object = run(game::vram::object_create, object_template(1, 0x4D4F5645, 0x100));
        // Set back so that the parts for the next object can be made until the loop chooses its
        // own value.
        refuse_parts = 0;
    }
}

}  // namespace moving_object_inits_test
