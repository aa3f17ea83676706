// The command menu: labels and strips, highlights and arrows, pair
// availability, page layouts and slides, the category page and list openers,
// the cursor over selectable rows, row colours, the status codes and the
// opening gate.
#include <map>

#include "game/encounter/command_menu.h"
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "tests/game/encounter/encounter_fixture.h"

namespace command_menu_test {

namespace ev = game::encounter::vram;
namespace enc = game::encounter;
namespace mn = game::encounter::menu;
using gametest::Fake;

// Runs the menu routines against emulated memory while the part maker, the colouring, the pulse
// and the sound are faked, so tests compare recorded parts, colours and calls. The fake maker
// still links a small record into the menu's part list and rewrites the gathered table, because
// the page builder records strips and labels as positions in that table. CommandCursor adds a pad
// and four rows on show to the same menu. Recorded parts and colours pile up across calls, so
// looping tests clear them before each case, while the menu keeps the parts it was given earlier.
constexpr uint32_t kGathered = 0x8008DA88;
// The compact record sits at +0x40 inside the same 0x80 bytes, so parts never overlap.
constexpr uint32_t kPartArea = 0x80340000;  // the fake parts, 0x80 bytes each with a compact record

// One part the fake maker made.
struct Made {
    uint32_t part, flags;
    int16_t x, y;
    uint32_t w, h, entry;
};

class CommandMenu : public gametest::EncounterTest {
protected:
    CommandMenu() {
        menu_ = run(game::vram::object_create, object_template(10, 0x79000000, 0x100));
        mem().u32(menu_ + 0x98, kPlayerSide).u32(menu_ + 0x9C, kOpponentSide);
        // Two arrow parts made with the object, 12 wide.
        arrows_[0] = make_part(0, 0, 12, 16, 0);
        arrows_[1] = make_part(0, 0, 12, 16, 0);
        // Drops the arrows from the record, so that made_[0] is the first part made by the routine
        // under test.
        made_.clear();
        // create_kind_part: a part at the end of the owner's list, then the table regathered.
        fake(game::vram::create_kind_part).does([this](uint8_t* rdram, vuderu_context* c) {
            // The first four arguments travel in r4 to r7. Argument 4 starts at sp + 0x10, above
            // the 16 bytes kept for those registers, so word(11) reads sp + 0x2C.
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            const auto word = [&](unsigned n) { return vuderu::load_u32(rdram, sp + 0x10 + 4 * (n - 4)); };
            make_part(static_cast<int16_t>(c->r7), static_cast<int16_t>(word(4)), word(5), word(6), word(11),
                      static_cast<uint32_t>(c->r6));
            // The maker answers 0, so a routine that needs the new part has to find it through the
            // regathered table.
            c->r2 = 0;
        });
        // Both colouring routines are logged with their address, so a test can tell a strip's
        // two-colour call from a label's one-colour call. The one-colour call stores 0 as its
        // second value.
        for (uint32_t at : {game::vram::set_part_colors, game::vram::set_part_color1})
            fake(at).does([this, at](uint8_t*, vuderu_context* c) {
                colours_[static_cast<uint32_t>(c->r4)].push_back(
                    {at, static_cast<uint32_t>(c->r5), at == game::vram::set_part_colors ? static_cast<uint32_t>(c->r6) : 0});
            });
        // Pulses are logged apart from the colours, so a part that merely pulses gets no entry in
        // colours_.
        pulses_ = &fake(game::vram::pulse_part_colors);
        // Strip type by page style: style 0 gives type 2, the wide strip, and style 1 gives type
        // 1.
        mem().bytes(mn::kStyleBytes, {2, 1});
        mem().bytes(mn::kCategoryEntries, {20, 21, 22, 23, 24});
    }

    // Writes x and the width to the compact record, where the arrow placing and the checks read
    // them. The values y, h, entry and flags are kept in made_ alone.
    uint32_t make_part(int16_t x, int16_t y, uint32_t w, uint32_t h, uint32_t entry, uint32_t flags = 0) {
        const uint32_t p = kPartArea + 0x80 * next_++;
        mem().fill(p, 0x80, 0).u32(p + 0x30, p + 0x40).u16(p + 0x40, static_cast<uint16_t>(x)).u16(p + 0x44, static_cast<uint16_t>(w));
        // A nonzero start at +0x22 lets the list test see the routine clear it to hide a label.
        mem().u16(p + 0x22, 1);
        // Link it last in the owner's list.
        uint32_t at = menu_ + 0x24;
        while (mem().u32(at) != 0) at = mem().u32(at) + 0x10;
        // Here `at` is the address of the link that holds 0: the menu's own head word, or +0x10 of
        // the last part.
        mem().u32(at, p);
        made_.push_back({p, flags, x, y, w, h, entry});
        // Regathered after each part, so a new part's table index equals the number of parts
        // linked before it.
        run_gather();
        return p;
    }
    void run_gather() {
        uint32_t n = 0;
        // Copies the list in link order and writes no end mark behind the last entry.
        for (uint32_t p = mem().u32(menu_ + 0x24); p != 0; p = mem().u32(p + 0x10)) mem().u32(kGathered + 4 * n++, p);
    }
    int16_t x_of(uint32_t part) { return static_cast<int16_t>(mem().u16(part + 0x40)); }

    struct Colour {
        uint32_t routine, first, second;
        bool operator==(const Colour&) const = default;
    };
    uint32_t menu_ = 0;
    uint32_t arrows_[2] = {};
    std::vector<Made> made_;
    // Calls are kept in order for each part, so a part painted a second time shows two entries.
    std::map<uint32_t, std::vector<Colour>> colours_;
    Fake* pulses_ = nullptr;

private:
    // Never reset, so parts made after made_ is cleared still get addresses of their own.
    uint32_t next_ = 0;
};

TEST_F(CommandMenu, ColumnPagesByCountAndSlide) {
    struct Case {
        int8_t slide;
        uint8_t count, style;
        int16_t x0;
    };
    // A sliding page is built 280 to one side: slide 1 puts it at -280 and slide -1 at +280.
    const Case cases[] = {{0, 1, 0, 0}, {0, 2, 0, 0}, {0, 3, 0, 0}, {1, 3, 0, -280}, {-1, 2, 1, 280}};
    mem().bytes(0x80330000, {31, 32, 33});
    for (const Case& k : cases) {
        made_.clear();
        colours_.clear();
        // The rows start disabled, so the check at the end of the loop proves that the builder
        // enabled them again.
        for (uint32_t r = 0; r < 5; ++r) mem().u8(mn::row_at(r) + mn::row::enabled, 0);
        mem().u8(menu_ + 0xA2, static_cast<uint8_t>(k.slide)).u8(menu_ + 0xA3, k.count);
        run_gather();
        // Pages from earlier cases stay linked, so the start index has to be counted: 2 in the
        // first case for the arrows, then 4 after its one strip and one label.
        uint32_t before = 0;
        for (uint32_t p = mem().u32(menu_ + 0x24); p != 0; p = mem().u32(p + 0x10)) ++before;
        run_args(ev::command_page_build, {menu_, kGathered, 0x80330000, k.style, 0});
        ASSERT_EQ(made_.size(), 2u * k.count) << int(k.count);
        // Centres the rows on 0. For three rows y0 is 9 - 27 = -18, giving -18, 0 and 18, or 104,
        // 122 and 140 on screen.
        const int32_t y0 = 9 - 9 * k.count;
        const bool wide = k.style == 0;  // style 0: strip type 2
        for (uint32_t i = 0; i < k.count; ++i) {
            const Made& s = made_[i];
            // Both strip kinds centre on x0 + 160: 32 + 256 / 2 and 96 + 128 / 2. The label does
            // too, with 108 + 104 / 2.
            EXPECT_EQ(s.x, k.x0 + (wide ? 32 : 96)) << "strip " << i;
            EXPECT_EQ(s.y, y0 + 18 * static_cast<int32_t>(i) + 122) << "strip " << i;
            EXPECT_EQ(s.w, wide ? 256u : 128u);
            EXPECT_EQ(s.entry, wide ? 2u : 1u);
            EXPECT_EQ(s.flags, wide ? 0xE6u : 0x66u);
            EXPECT_EQ(colours_[s.part], (std::vector<Colour>{{game::vram::set_part_colors, 8, 9}}));
            // The builder makes all strips before the labels, so label i follows `count` strips.
            const Made& l = made_[k.count + i];
            EXPECT_EQ(l.x, k.x0 + 108) << "label " << i;
            EXPECT_EQ(l.y, y0 + 18 * static_cast<int32_t>(i) + 122);
            EXPECT_EQ(l.entry, 31u + i);
            EXPECT_EQ(l.w, 104u);
            EXPECT_EQ(colours_[l.part], (std::vector<Colour>{{game::vram::set_part_color1, 2, 0}}));
        }
        // The word holds the address of a table entry and not of a part, which is why reaching the
        // strip takes a second read.
        EXPECT_EQ(mem().u32(mn::kFirstStrip), kGathered + 4 * before);
        EXPECT_EQ(mem().u32(mn::kFirstLabel), kGathered + 4 * (before + k.count));
        EXPECT_EQ(mem().u32(mem().u32(mn::kFirstStrip)), made_[0].part);
        // An arrow is centred on its offset by half its width of 12: -80 - 6 + 160 = 74. The slide
        // does not move it, as the same place is expected in each case.
        EXPECT_EQ(x_of(arrows_[0]), -80 - 6 + 160);
        EXPECT_EQ(x_of(arrows_[1]), 80 - 6 + 160);
        for (uint32_t r = 0; r < 5; ++r) EXPECT_EQ(mem().u8(mn::row_at(r) + mn::row::enabled), 1u) << "rows re-enabled";
    }
}

TEST_F(CommandMenu, PairPagesAndTheirAvailability) {
    mem().bytes(0x80330000, {41, 42});
    // Bit value 2 stands for the first entry and 1 for the second. An entry whose bit is off is
    // painted a second time, so with 2 the first strip has one colour call and the second has two.
    for (const auto& [bits, strips_plain, labels_plain] :
         {std::tuple<uint8_t, std::vector<bool>, std::vector<bool>>{3, {false, false}, {false, false}},
          {2, {false, true}, {false, true}}, {1, {true, false}, {true, false}}, {0, {true, true}, {true, true}}}) {
        made_.clear();
        colours_.clear();
        mem().u8(menu_ + 0xA2, 0).u8(menu_ + 0xA3, 2).u8(menu_ + 0xA9, bits);
        run_args(ev::command_page_build, {menu_, kGathered, 0x80330000, 0, 1});
        ASSERT_EQ(made_.size(), 4u);
        // A pair lies side by side, 70 to the left and right of the middle, with both entries on
        // one line.
        EXPECT_EQ(made_[0].x, -70 + 32);
        EXPECT_EQ(made_[1].x, 70 + 32);
        EXPECT_EQ(made_[0].y, 122);
        EXPECT_EQ(made_[2].x, -70 + 108);
        EXPECT_EQ(made_[3].x, 70 + 108);
        for (uint32_t i = 0; i < 2; ++i) {
            std::vector<Colour> strip = {{game::vram::set_part_colors, 1, 7}};
            if (strips_plain[i]) strip.push_back({game::vram::set_part_colors, 8, 9});
            EXPECT_EQ(colours_[made_[i].part].size(), strip.size()) << int(bits) << " strip " << i;
            std::vector<Colour> label = {{game::vram::set_part_color1, 1, 0}};
            if (labels_plain[i]) label.push_back({game::vram::set_part_color1, 2, 0});
            EXPECT_EQ(colours_[made_[2 + i].part].size(), label.size()) << int(bits) << " label " << i;
        }
        EXPECT_EQ(x_of(arrows_[0]), -11 - 6 + 160);
        EXPECT_EQ(x_of(arrows_[1]), 12 - 6 + 160);
    }
    // The availability: 2 without bit 31; 1 when the second may be offered and +0x33 bit 7 is clear.
    for (const auto& [state, offered, b33, want] : {std::tuple<uint32_t, uint8_t, uint8_t, uint32_t>{0, 0, 0, 2},
                                                    {0, 1, 0, 3}, {0, 1, 0x80, 2}, {0x80000000, 1, 0, 1},
                                                    {0x80000000, 0, 0, 0}}) {
        // The result adds up two bits: 2 for the first entry and 1 for the second. With bit 31
        // clear and the second offered it is 3; bit 7 of +0x33 takes the second away and leaves 2.
        mem().u32(kPlayerSide + 0x38, state).u8(menu_ + 0xA8, offered).u8(kPlayerSide + 0x33, b33);
        EXPECT_EQ(run(ev::command_pair_availability, menu_), want);
    }
}

TEST_F(CommandMenu, ListPagesAndOtherLayouts) {
    // The list record: length 7, entries of {enabled, label word}.
    const uint32_t list = 0x8038CD70;
    mem().u8(list, 7);
    // Entries are 8 bytes long and start at +4. Entries 1 and 6 are disabled, which puts one
    // disabled entry in the second row of each page.
    for (uint32_t e = 0; e < 7; ++e) mem().u8(list + 4 + 8 * e, e == 1 || e == 6 ? 0 : 1).u32(list + 8 + 8 * e, 0x50 + e);
    // Seven entries fill page 1 with five rows and leave two for page 2.
    for (const auto& [page, rows] : {std::pair<uint8_t, uint8_t>{1, 5}, {2, 2}}) {
        made_.clear();
        colours_.clear();
        mem().u8(menu_ + 0xA1, page).u8(menu_ + 0xA2, 0);
        run(ev::command_open_list_a, menu_, kGathered);
        EXPECT_EQ(mem().u8(menu_ + 0xAA), 2u);
        EXPECT_EQ(mem().u32(menu_ + 0xB0), list);
        EXPECT_EQ(mem().u8(menu_ + 0xA7), 7u);
        EXPECT_EQ(mem().u8(menu_ + 0xA3), rows);
        ASSERT_EQ(made_.size(), 2u * rows);
        for (uint32_t i = 0; i < rows; ++i) {
            // Pages count from 1, so row 1 of page 2 is entry 6. The row table is indexed by the
            // row on the page and not by this list index.
            const uint32_t e = (page - 1) * 5 + i;
            const bool enabled = !(e == 1 || e == 6);
            EXPECT_EQ(mem().u8(mn::row_at(i) + mn::row::enabled), enabled ? 1u : 0u) << e;
            EXPECT_EQ(mem().u32(mn::row_at(i) + mn::row::label), 0x50 + e);
            EXPECT_EQ(made_[rows + i].entry, 0x50 + e);
            EXPECT_EQ(mem().u16(made_[rows + i].part + 0x22), 0u) << "a hidden label";
            // Rows 18 apart centred on 0 (y0 = 9 - 9 n), the label 122 below and 108 right of its row.
            const int32_t y = 9 - 9 * rows + 18 * static_cast<int32_t>(i);
            EXPECT_EQ(static_cast<int16_t>(mem().u16(mn::row_at(i) + mn::row::y)), y) << e;
            EXPECT_EQ(static_cast<int16_t>(mem().u16(mn::row_at(i) + mn::row::x)), 0) << e;
            EXPECT_EQ(made_[rows + i].y, y + 122) << e;
            EXPECT_EQ(made_[rows + i].x, 108) << e;
            // A disabled row is recognised by its second colour call, painted over the normal one.
            const bool greyed = colours_[made_[i].part].size() == 2;
            EXPECT_EQ(greyed, !enabled) << e;
        }
        EXPECT_EQ(x_of(arrows_[0]), -120 - 6 + 160);
    }
    // Layout 4: nothing made, the words and arrows all the same.
    made_.clear();
    // The word is cleared first so that a write shows even though this layout makes no parts.
    mem().u8(menu_ + 0xA3, 3).u32(mn::kFirstStrip, 0);
    run_args(ev::command_page_build, {menu_, kGathered, 0x80330000, 0, 4});
    EXPECT_TRUE(made_.empty());
    EXPECT_NE(mem().u32(mn::kFirstStrip), 0u);
    EXPECT_EQ(x_of(arrows_[0]), -80 - 6 + 160);
    // The page counts of a list cut into pages of five.
    for (const auto& [length, page, want] : {std::tuple<uint8_t, uint8_t, uint32_t>{7, 1, 5}, {7, 2, 2}, {10, 2, 5},
                                             {3, 1, 3}, {0, 1, 0}, {45, 9, 5}}) {
        // Page 2 of 7 entries has 7 - 5 = 2 rows. Page 2 of 10 is a full page and must give 5, not
        // a remainder of 0; an empty list gives 0.
        mem().u8(menu_ + 0xA7, length).u8(menu_ + 0xA1, page);
        EXPECT_EQ(run(ev::command_page_rows, menu_), want) << int(length) << " " << int(page);
    }
}

TEST_F(CommandMenu, TheCategoryPageBySides) {
    struct Case {
        uint32_t state;       // deciding side +0x38
        uint32_t foe_status;  // the other side +0x30
        int16_t gauge;
        std::vector<uint32_t> entries;
    };
    // Bit 31 of the deciding side's state outranks the rest and leaves entry 24 alone. Next comes
    // the other side's status bit 0x00100000, which ignores the gauge. Otherwise entry 22 needs a
    // gauge of at least 200, so 199 loses it.
    const Case cases[] = {{0x80000000, 0x00080000, 300, {24}}, {0, 0x00100000, 300, {23, 24}},
                          {0, 0, 200, {20, 21, 22}}, {0, 0, 199, {20, 21}}};
    for (const Case& k : cases) {
        made_.clear();
        mem().u32(kPlayerSide + 0x38, k.state).u32(kOpponentSide + 0x30, k.foe_status).u16(kPlayerSide + 0x06,
                                                                                         static_cast<uint16_t>(k.gauge));
        mem().u8(menu_ + 0xA2, 0);
        run(ev::command_category_page_open, menu_, kGathered);
        EXPECT_EQ(mem().u8(menu_ + 0xA3), k.entries.size());
        std::vector<uint32_t> labels;
        // As many strips as entries come first, so the labels start at that index.
        for (size_t i = k.entries.size(); i < made_.size(); ++i) labels.push_back(made_[i].entry);
        EXPECT_EQ(labels, k.entries) << k.gauge;
    }
}

TEST_F(CommandMenu, LabelsHighlightsAndArrows) {
    // The upper bits in these arguments must be dropped: 0x1A7 becomes entry 0xA7, 0xFFF6 becomes
    // x -10, 0x10014 becomes y 20 and 0x105 becomes colour 5.
    const uint32_t label = run_args(ev::command_label_create, {menu_, kGathered, 0x1A7, 0xFFF6, 0x10014, 0x105});
    ASSERT_EQ(made_.size(), 1u);
    EXPECT_EQ(label, made_[0].part);
    EXPECT_EQ(made_[0].x, -10 + 108);
    EXPECT_EQ(made_[0].y, 20 + 122);
    EXPECT_EQ(made_[0].entry, 0xA7u);
    EXPECT_EQ(made_[0].flags, 38u);
    EXPECT_EQ(colours_[label], (std::vector<Colour>{{game::vram::set_part_color1, 5, 0}}));
    // Highlight: the cursor's entry pulses, the others 13/13; none for a count of 0 or below.
    for (const auto& [count, cursor] : {std::pair<int8_t, int8_t>{3, 1}, {0, 0}, {-1, 0}}) {
        colours_.clear();
        const size_t pulses = pulses_->count();
        // The count is read as signed: -1 is stored as 0xFF and must highlight nothing, not 255
        // entries.
        mem().u8(menu_ + 0xA3, static_cast<uint8_t>(count)).u8(menu_ + 0xA5, static_cast<uint8_t>(cursor));
        mem().words(0x80331000, {0x80341000, 0x80341100, 0x80341200});
        run(ev::command_entries_highlight, menu_, 0x80331000);
        EXPECT_EQ(pulses_->count() - pulses, count > 0 ? 1u : 0u);
        // With three entries, two are coloured and the one under the cursor pulses instead.
        EXPECT_EQ(colours_.size(), count > 0 ? 2u : 0u);
        if (count > 0) {
            EXPECT_EQ(pulses_->calls().back().a[0], 0x80341100u);
            EXPECT_EQ((std::vector<uint32_t>{pulses_->calls().back().a[1], pulses_->calls().back().a[2],
                                             pulses_->calls().back().a[3], pulses_->calls().back().stack[0],
                                             pulses_->calls().back().stack[1], pulses_->calls().back().stack[2]}),
                      (std::vector<uint32_t>{0x200, 4, 11, 1, 4, 3}));
        }
    }
    // Arrows: an odd width 5 at a1 - 2 + 160.
    mem().u16(arrows_[0] + 0x44, 5).u16(arrows_[1] + 0x44, 7);
    mem().words(0x80331100, {arrows_[0], arrows_[1]});
    // The half width is rounded down: 5 gives 2 and 7 gives 3. The offset 0xFFEC is a signed
    // 16-bit -20, so the first arrow lands at 138 and the second at 187.
    run(ev::command_arrows_place, 0x80331100, 0xFFEC, 30);
    EXPECT_EQ(x_of(arrows_[0]), -20 - 2 + 160);
    EXPECT_EQ(x_of(arrows_[1]), 30 - 3 + 160);
}

// Adds what the cursor routines need: a pad record, four shown rows and a faked sound. The rows'
// strips and labels are bare addresses with no record behind them, which suffices because the
// colouring routines are faked and log just the address.
class CommandCursor : public CommandMenu {
protected:
    CommandCursor() {
        // +0xA4 is the number of rows on show, so the cursor's last place is 3.
        mem().u32(menu_ + 0x94, kPad).u8(menu_ + 0xA4, 4);
        // Four rows on show: strips and labels.
        for (uint32_t i = 0; i < 4; ++i) {
            mem().u32(0x80332000 + 4 * i, 0x80342000 + 0x10 * i).u32(0x80332100 + 4 * i, 0x80343000 + 0x10 * i);
        }
        mem().u32(mn::kShownStrips, 0x80332000).u32(mn::kShownLabels, 0x80332100);
        sound_ = &fake(game::vram::sound_play_twin);
    }
    static constexpr uint32_t kPad = 0x80333000;
    Fake* sound_ = nullptr;
};

TEST_F(CommandCursor, TheStickMovesTheCursorWithinTheRows) {
    struct Case {
        uint16_t stick;
        int8_t before, after;
        uint32_t asked;
        int32_t sound;  // 0: none
    };
    // Bit 0x800 moves up and 0x400 down; with both set, up wins. At either end the routine still
    // returns 1, but the cursor stays and no sound plays. Other bits, such as 0x100, count as no
    // request.
    const Case cases[] = {{0x800, 0, 0, 1, 0},  {0x800, 2, 1, 1, -1}, {0x400, 2, 3, 1, 1},  {0x400, 3, 3, 1, 0},
                          {0xC00, 2, 1, 1, -1}, {0x000, 2, 2, 0, 0},  {0x100, 1, 1, 0, 0}};
    for (const Case& k : cases) {
        colours_.clear();
        const size_t sounds = sound_->count();
        mem().u16(kPad + 0x0C, k.stick).u8(menu_ + 0xA5, static_cast<uint8_t>(k.before));
        EXPECT_EQ(run(ev::menu_cursor_step, menu_), k.asked) << std::hex << k.stick << " " << int(k.before);
        EXPECT_EQ(static_cast<int8_t>(mem().u8(menu_ + 0xA5)), k.after);
        ASSERT_EQ(sound_->count() - sounds, k.sound != 0 ? 1u : 0u);
        if (k.sound != 0) {
            EXPECT_EQ(sound_->calls().back().a[0], 0x300u);
            // The sound's third argument follows the direction of the move: -1 for up and 1 for
            // down.
            EXPECT_EQ(static_cast<int32_t>(sound_->calls().back().a[2]), k.sound);
        }
        // Recoloured in every case: the cursor's label colour 1 and strip 1/3, the others 2 and 2/4.
        const uint32_t cur = static_cast<uint32_t>(k.after);
        EXPECT_EQ(colours_[0x80343000 + 0x10 * cur], (std::vector<Colour>{{game::vram::set_part_color1, 1, 0}}));
        EXPECT_EQ(colours_[0x80342000 + 0x10 * cur], (std::vector<Colour>{{game::vram::set_part_colors, 1, 3}}));
        // Picks one row without the cursor as a sample: row 1 when the cursor is on row 0,
        // otherwise row 0.
        const uint32_t other = cur == 0 ? 1 : 0;
        EXPECT_EQ(colours_[0x80342000 + 0x10 * other], (std::vector<Colour>{{game::vram::set_part_colors, 2, 4}}));
    }
}

TEST_F(CommandCursor, TheNextSelectableRowDownward) {
    struct Case {
        std::vector<uint8_t> selectable;
        int8_t from, before, after;
    };
    // The search includes the starting row and does not wrap. From row 1 of {1, 0, 0, 0} nothing
    // is found, so the cursor keeps its 3 although row 0 could be chosen.
    const Case cases[] = {{{1, 1, 1, 1}, 2, 0, 2}, {{0, 0, 1, 1}, 0, 3, 2}, {{1, 0, 0, 0}, 1, 3, 3},
                          {{0, 0, 0, 1}, 1, 0, 3}, {{1, 1, 0, 0}, 2, 1, 1}};
    for (const Case& k : cases) {
        // Row 4 is made selectable although four rows are on show, so a search running past the
        // shown count would land on it.
        for (uint32_t r = 0; r < 5; ++r) mem().u8(mn::row_at(r) + mn::row::selectable, r < k.selectable.size() ? k.selectable[r] : 1);
        mem().u8(menu_ + 0xA5, static_cast<uint8_t>(k.before));
        // The added 0x100 checks that the start row is taken from the low byte.
        run(ev::command_cursor_next_selectable, menu_, 0x100 | static_cast<uint8_t>(k.from));
        EXPECT_EQ(static_cast<int8_t>(mem().u8(menu_ + 0xA5)), k.after) << int(k.from);
    }
}

TEST_F(CommandCursor, MarkedRowsAndTheOpeningGate) {
    // Rows 1 and 3 are marked and the cursor is on row 1, so one row is both marked and chosen.
    mem().bytes(mn::kMarks, {0, 1, 0, 1}).u8(menu_ + 0xA5, 1);
    run(ev::command_rows_highlight_marked, menu_);
    EXPECT_EQ(colours_[0x80342010], (std::vector<Colour>{{game::vram::set_part_colors, 1, 3}})) << "the cursor wins";
    EXPECT_EQ(colours_[0x80342030], (std::vector<Colour>{{game::vram::set_part_colors, 2, 14}}));
    EXPECT_EQ(colours_[0x80342020], (std::vector<Colour>{{game::vram::set_part_colors, 2, 4}}));
    // A mark changes the strip's second colour from 4 to 14; the label stays at colour 2.
    EXPECT_EQ(colours_[0x80343030], (std::vector<Colour>{{game::vram::set_part_color1, 2, 0}}));
    mem().u8(mn::kOnceByte, 0);
    // The first call finds 0, sets the byte and returns 1; later calls find it set and return 0.
    EXPECT_EQ(run(ev::command_open_once), 1u);
    EXPECT_EQ(run(ev::command_open_once), 0u);
    EXPECT_EQ(mem().u8(mn::kOnceByte), 1u);
}

TEST_F(CommandCursor, StatusCodesByScreenAndCursor) {
    struct Case {
        uint32_t screen;
        uint8_t cursor, slide, slide_back;
        uint32_t own_status, state, foe_status;
        uint32_t code;
    };
    const uint32_t reaction = 0x80238E60, category = 0x802378DC;
    // The same screen gives different codes by slide, status bits and cursor. With a slide
    // running, the reaction screen gives 12, 13 and 11 for cursors 0 to 2, and bit 31 of the state
    // raises each by 3 to 15, 16 and 14. Cursor 3 has no code and gives 0.
    const Case cases[] = {
        {0x80237250, 3, 0, 1, 0, 0, 0, 1},       {0x8023748C, 0, 0, 1, 0, 0, 0, 8},
        {reaction, 0, 0, 0, 0, 0, 0, 10},        {0x80238928, 1, 1, 0, 0x80000, 0, 0, 13},
        {reaction, 0, 1, 0, 0x80000, 0, 0, 11},  {reaction, 2, 1, 0, 0x80000, 0, 0, 11},
        {reaction, 0, 1, 0, 0, 0, 0, 12},        {reaction, 1, 1, 0, 0, 0, 0, 13},
        {reaction, 2, 1, 0, 0, 0, 0, 11},        {reaction, 0, 1, 0, 0, 0x80000000, 0, 15},
        {reaction, 1, 1, 0, 0, 0x80000000, 0, 16}, {reaction, 2, 1, 0, 0, 0x80000000, 0, 14},
        {reaction, 3, 1, 0, 0, 0, 0, 0},         {0x8023748C, 0, 0, 0, 0, 0, 0, 6},
        {0x8023748C, 1, 0, 0, 0, 0, 0, 7},       {0x8023748C, 2, 0, 0, 0, 0, 0, 0},
        {category, 2, 0, 0, 0, 0x80000000, 0x80000, 4}, {category, 0, 0, 0, 0, 0, 0x80000, 3},
        {category, 1, 0, 0, 0, 0, 0x80000, 4},   {category, 2, 0, 0, 0, 0, 0x80000, 5},
        {category, 0, 0, 0, 0, 0, 0, 2},         {category, 1, 0, 0, 0, 0, 0, 3},
        {category, 2, 0, 0, 0, 0, 0, 5},         {0x80237B7C, 0, 0, 0, 0, 0, 0, 0x33},
        {0x80237EC8, 0, 0, 0, 0, 0, 0, 8},       {0x80237EC8, 1, 0, 0, 0, 0, 0, 9},
        {0x802380EC, 4, 0, 0, 0, 0, 0, 9},       {0x802397A8, 0, 0, 0, 0, 0, 0, 11},
        {0x802398FC, 0, 0, 0, 0, 0, 0, 11},      {0x80239048, 0, 0, 0, 0, 0, 0, 11},
        {0x802393F8, 0, 0, 0, 0, 0, 0, 11},      {0x80236CC0, 0, 0, 0, 0, 0, 0, 0},
    };
    // The status routine finds the menu through this word. The 0x33 at +0xAA is the code expected
    // for screen 0x80237B7C, which passes that byte on.
    mem().u32(enc::kMenuWordB8, menu_).u8(menu_ + 0xAA, 0x33);
    for (const Case& k : cases) {
        // The screen's address goes straight into the menu's state word at +0x1C, so no screen has
        // to run to be reported on.
        mem().u32(menu_ + 0x1C, k.screen).u8(menu_ + 0xA5, k.cursor).u8(menu_ + 0xA2, k.slide).u8(enc::kSlideBack, k.slide_back);
        mem().u32(kPlayerSide + 0x30, k.own_status).u32(kPlayerSide + 0x38, k.state).u32(kOpponentSide + 0x30, k.foe_status);
        EXPECT_EQ(run(ev::encounter_menu_status), k.code) << std::hex << k.screen << " cursor " << int(k.cursor);
    }
    mem().u32(enc::kMenuWordB8, 0);
    EXPECT_EQ(run(ev::encounter_menu_status), 0u) << "no menu";
}

TEST_F(CommandMenu, TheOverlayIsMadeOnceAndFadesOut) {
    mem().words(mn::kOverlayTemplate, {0x7A000000, 0x81, 0x82, 0x83, 0x84}).u32(enc::kOverlayObject, 0);
    Fake& spawn = fake(game::vram::spawn_object_in_class).returns({0x80350000});
    EXPECT_EQ(run(ev::overlay_object_create_once), 1u);
    EXPECT_EQ(mem().u32(enc::kOverlayObject), 0x80350000u);
    // The overlay word is now nonzero, and that stops a second overlay from being made.
    EXPECT_EQ(run(ev::overlay_object_create_once), 0u);
    ASSERT_EQ(spawn.count(), 1u);
    const auto& c = spawn.calls()[0];
    // The template's five words are passed on in order from argument 1, followed by a 3.
    EXPECT_EQ((std::vector<uint32_t>{c.a[1], c.a[2], c.a[3], c.stack[0], c.stack[1], c.stack[2]}),
              (std::vector<uint32_t>{0x7A000000, 0x81, 0x82, 0x83, 0x84, 3}));
    // The fade: 50 -> 30 -> 10, then below 0 the overlay goes.
    const uint32_t overlay = run(game::vram::object_create, object_template(11, 0x7A000000, 0x100));
    // Replaces the overlay's first part with a planted one, whose compact record holds the opacity
    // at +0x0B.
    mem().u32(overlay + 0x24, 0x80351000).u32(0x80351000 + 0x30, 0x80351100).u8(0x80351100 + 0x0B, 50);
    mem().u32(enc::kOverlayObject, overlay);
    // With the destroy faked, the overlay's memory stays readable after the last step.
    Fake& destroy = fake(game::vram::object_destroy);
    std::vector<uint32_t> alphas;
    for (int f = 0; f < 3; ++f) {
        run(ev::overlay_fade_out_state, overlay, kGathered);
        alphas.push_back(mem().u8(0x80351100 + 0x0B));
    }
    // Each step takes off 20. From 10 the result would be -10, so the byte is left at 10 and the
    // overlay is destroyed instead.
    EXPECT_EQ(alphas, (std::vector<uint32_t>{30, 10, 10}));
    ASSERT_EQ(destroy.count(), 1u);
    EXPECT_EQ(destroy.calls()[0].a[0], overlay);
    // The word must be cleared along with the object, or it would point at a destroyed overlay and
    // keep a new one from being made.
    EXPECT_EQ(mem().u32(enc::kOverlayObject), 0u);
}

}  // namespace command_menu_test
