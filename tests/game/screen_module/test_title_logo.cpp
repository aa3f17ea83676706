// The title's logo and caption sprites: the groups made with their places,
// sizes and entries, the fade-ins, the flash and settle, the rise and the
// final places.
#include <array>

#include "tests/game/screen_module/title_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace kp = game::kernel::part;

// Runs the logo's and caption's state routines with part creation replaced by a small model that
// builds real sprite records in memory. Each creation appends a sprite to its owner's list, and
// gathering copies that list into the shared table that the state routines receive. The tests then
// read positions and alphas back from the records, and colour work from the call logs. Sprites are
// numbered by creation order across all owners, so a test that steps the caption first gets its
// sprites from number 0.
class TitleLogo : public TitleTest {
protected:
    static constexpr uint32_t kSprites = 0x80340000;  // sprite part n at + 0x100 n, its record at + 0x80

    TitleLogo() {
        map_file(scr::kFile);  // the real flash start in place of the title's fake
        // Sprite parts appended to the owner's list; gathering lists them in order.
        made_ = &fake(game::vram::create_kind_part).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t owner = static_cast<uint32_t>(c->r4);
            const uint32_t p = kSprites + 0x100 * (made_->count() - 1);  // this call is counted already
            mem().fill(p, 0x100, 0).u32(p + kp::compact, p + 0x80);
            mem().u16(p + 0x80, static_cast<uint16_t>(c->r7)).u16(p + 0x82, static_cast<uint16_t>(stack(c, 0)));
            mem().u8(p + 0x8B, static_cast<uint8_t>(stack(c, 5)));
            words_.push_back({stack(c, 5), stack(c, 6), stack(c, 7)});  // alpha, kind, entry
            // The walk holds the address of a link and not of a part, so an empty list and a
            // longer one are extended by the same write. Appending at the end keeps the gathered
            // order equal to the creation order.
            uint32_t at = owner + game::kernel::obj::first_part;
            while (mem().u32(at) != 0) at = mem().u32(at) + kp::owner_next;
            mem().u32(at, p);
            run(game::vram::object_gather_parts, owner);  // as the real routine, it gathers again
        });
        fake(game::vram::object_gather_parts).does([this](uint8_t*, vuderu_context* c) {
            uint32_t n = 0;
            for (uint32_t p = mem().u32(static_cast<uint32_t>(c->r4) + game::kernel::obj::first_part); p != 0;
                 p = mem().u32(p + kp::owner_next))
                mem().u32(game::kernel::kGatheredParts + 4 * n++, p);
            c->r2 = n;
        });
        colours_ = &fake(game::vram::set_last_part_colors);
        part_colours_ = &fake(game::vram::set_part_colors);
        pulses_ = &fake(game::vram::pulse_part_colors);
        phases_ = &fake(game::vram::set_color_pulse_phases);
        logo_ = run(game::vram::object_create, object_template(23, 0x70000023, 0x40, 0, scr::vram::title_logo_start));
    }
    // In the MIPS calling convention the first four arguments travel in registers and the fifth
    // lies at sp + 0x10, so n = 0 is the fifth argument.
    uint32_t stack(vuderu_context* c, uint32_t n) {
        return mem().u32(static_cast<uint32_t>(c->r29) + 0x10 + 4 * n);
    }
    static uint32_t sprite(uint32_t n) { return kSprites + 0x100 * n; }
    int16_t x(uint32_t n) { return static_cast<int16_t>(mem().u16(sprite(n) + 0x80)); }
    int16_t y(uint32_t n) { return static_cast<int16_t>(mem().u16(sprite(n) + 0x82)); }
    uint8_t alpha(uint32_t n) { return mem().u8(sprite(n) + 0x8B); }
    void step(uint32_t object) {
        // Gathering writes no end mark, so the first entry is cleared beforehand; otherwise an
        // object without parts would see a part left by an earlier gathering.
        mem().u32(game::kernel::kGatheredParts, 0);
        run(game::vram::object_gather_parts, object);
        run(state_of(object), object, game::kernel::kGatheredParts);
    }

    uint32_t logo_ = 0;
    // One entry per creation call, in call order, so words_[n] belongs to sprite(n).
    std::vector<std::array<uint32_t, 3>> words_;
    Fake *made_ = nullptr, *colours_ = nullptr, *part_colours_ = nullptr, *pulses_ = nullptr, *phases_ = nullptr;
};

// The tiles form three rows of four: tile n is at x 24 + 64 x (n % 4), y 56 + 32 x (n / 4), so
// tile 11 is at 216, 120. The letters stand 32 apart from x 24 at y 72, and the last, at 24 + 32 x
// 8 = 280, is 16 wide.
TEST_F(TitleLogo, TheLogoIsTwelveTilesAndNineLettersInvisibleOnTheSpritesLayer) {
    step(logo_);
    ASSERT_EQ(made_->count(), 21u);
    struct Row {
        uint32_t n, x, y, w, h, alpha, entry;
    };
    const Row rows[] = {{0, 24, 56, 64, 32, 255, 9},   {3, 216, 56, 64, 32, 255, 12}, {4, 24, 88, 64, 32, 255, 13},
                        {11, 216, 120, 64, 32, 255, 20}, {12, 24, 72, 32, 64, 0, 0},   {19, 248, 72, 32, 64, 0, 7},
                        {20, 280, 72, 16, 64, 0, 8}};
    for (const Row& r : rows) {
        const FakeCall& c = made_->calls()[r.n];
        EXPECT_EQ(c.a[0], logo_);
        EXPECT_EQ(c.a[2], 102u);
        EXPECT_EQ(c.a[3], r.x) << r.n;
        EXPECT_EQ(c.stack[0], r.y) << r.n;
        EXPECT_EQ(c.stack[1], r.w) << r.n;
        EXPECT_EQ(c.stack[2], r.h) << r.n;
        EXPECT_EQ(words_[r.n][0], r.alpha) << r.n;
        EXPECT_EQ(words_[r.n][1], 552u);
        EXPECT_EQ(words_[r.n][2], r.entry) << r.n;
        EXPECT_EQ(colours_->calls()[r.n].a[1], r.n < 12 ? 1u : 13u);
        EXPECT_EQ(colours_->calls()[r.n].a[2], r.n < 12 ? 31u : 13u);
    }
    EXPECT_EQ(mem().u32(scr::title_logo_tiles), sprite(0));
    EXPECT_EQ(mem().u32(scr::title_logo_letters), sprite(12));
    // The tiles are created with alpha 255 but read 0 here, so the start routine clears them after
    // making them, before a frame can show them.
    for (uint32_t n = 0; n < 21; ++n) {
        EXPECT_EQ(alpha(n), 0) << n;
        EXPECT_EQ(mem().u16(sprite(n) + kp::layers), 0x100) << n;
    }
    EXPECT_EQ(state_of(logo_), scr::vram::title_logo_letters_fade_in);
}

TEST_F(TitleLogo, TheCaptionFadesInAfterFiftyFramesInStepsOfThree) {
    const uint32_t caption =
        run(game::vram::object_create, object_template(24, 0x70000024, 0x40, 0, scr::vram::title_caption_start));
    step(caption);
    ASSERT_EQ(made_->count(), 5u);
    EXPECT_EQ(made_->calls()[4].a[3], 272u);
    EXPECT_EQ(made_->calls()[4].stack[1], 32u);
    EXPECT_EQ(mem().u32(scr::title_caption_sprites), sprite(0));
    std::vector<uint8_t> alphas;
    // 51 waiting frames and 86 more cover the whole fade and one frame past it: 84 steps of 3 give
    // 252, the 85th gives 255, and the last shows that the value holds and does not wrap.
    for (int f = 0; f < 51 + 86; ++f) {
        step(caption);
        alphas.push_back(alpha(4));
    }
    EXPECT_EQ(alphas[50], 0);     // the 51st frame still counts
    EXPECT_EQ(alphas[51], 3);
    EXPECT_EQ(alphas[51 + 83], 252);
    EXPECT_EQ(alphas[51 + 84], 255);  // opaque 85 frames after the wait
    EXPECT_EQ(alphas[51 + 85], 255);
}

// The flash pulses the nine letters on each of 16 frames and raises the first 16 sprites by 12 a
// frame, which takes in the 12 tiles and letters 12 to 15. The settle pulses all 21 sprites for 32
// frames. The logo must be stepped once beforehand so that its sprites exist.
TEST_F(TitleLogo, ThePulseStartsTheFlashWhichSettlesAndIdles) {
    EXPECT_EQ(run(scr::vram::title_logo_pulse_start), 0u);  // no logo object
    EXPECT_EQ(phases_->count(), 0u);
    step(logo_);
    mem().u32(scr::title_logo_object, logo_);
    EXPECT_EQ(run(scr::vram::title_logo_pulse_start), 1u);
    EXPECT_EQ(phases_->calls().back().a[0], 0x1800u);
    EXPECT_EQ(state_of(logo_), scr::vram::title_logo_flash);
    for (int f = 0; f < 16; ++f) step(logo_);
    EXPECT_EQ(state_of(logo_), scr::vram::title_logo_settle);
    EXPECT_EQ(pulses_->count(), 16u * 9u);
    EXPECT_EQ(pulses_->calls()[0].a[1], 256u);
    EXPECT_EQ(pulses_->calls()[1].a[1], 0u);
    EXPECT_EQ(pulses_->calls()[0].a[3], 13u);
    EXPECT_EQ(alpha(0), 192);   // 16 frames of +12
    EXPECT_EQ(alpha(15), 192);  // the run of 16 reaches the first four letters
    EXPECT_EQ(alpha(16), 0);
    for (int f = 0; f < 31; ++f) step(logo_);
    EXPECT_EQ(state_of(logo_), scr::vram::title_logo_settle);
    step(logo_);
    EXPECT_EQ(state_of(logo_), scr::vram::title_logo_idle);
    EXPECT_EQ(pulses_->count(), 16u * 9u + 32u * 21u);
    EXPECT_EQ(pulses_->calls().back().a[2], 1u);  // the tiles on phase slot 1
}

TEST_F(TitleLogo, TheLogoRisesToY20AndIsPlaced) {
    step(logo_);
    run(game::vram::object_set_state, logo_, scr::vram::title_logo_rise);
    // The rise takes 4 a frame from every sprite: nine frames bring the top row from 56 to 20, the
    // bottom row from 120 to 84 and the letters from 72 to 36.
    for (int f = 0; f < 9; ++f) step(logo_);
    EXPECT_EQ(y(0), 20);
    EXPECT_EQ(y(8), 84);
    EXPECT_EQ(y(12), 36);
    EXPECT_EQ(state_of(logo_), scr::vram::title_logo_rise);
    step(logo_);  // reads 20: keeps it and places the logo
    EXPECT_EQ(y(0), 20);
    EXPECT_EQ(state_of(logo_), scr::vram::title_logo_place);
    // Spoiling two x values shows that placing writes absolute positions. Tile 5 is in column 1 of
    // row 1, so it returns to 24 + 64 = 88 and 20 + 32 = 52.
    mem().u16(sprite(5) + 0x80, 0).u16(sprite(14) + 0x80, 0);
    step(logo_);
    EXPECT_EQ(x(5), 88);
    EXPECT_EQ(y(5), 52);
    EXPECT_EQ(x(14), 88);
    EXPECT_EQ(y(14), 36);
    ASSERT_EQ(part_colours_->count(), 21u);
    // The letters are recoloured before the tiles: nine calls come ahead of the one for sprite 0.
    EXPECT_EQ(part_colours_->calls()[0].a[1], 29u);
    EXPECT_EQ(part_colours_->calls()[9].a[0], sprite(0));
    EXPECT_EQ(part_colours_->calls()[9].a[1], 31u);
    EXPECT_EQ(state_of(logo_), scr::vram::title_logo_placed);
}

}  // namespace
