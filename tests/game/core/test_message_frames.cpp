// The message system end to end: the message window, the text-box layer and
// the text layer made from object templates and run by the kernel's object
// pass, the window's text parts drawn every frame; and the routines' places in
// the boot segment and the main segment.
#include <map>
#include <set>

#include "game/boot_section.h"
#include "game/code_files.h"
#include "game/main_section.h"
#include "game/vram/shared.h"
#include "tests/game/core/message_fixture.h"

namespace {
using gametest::MessageTest;
using gametest::ScriptBuilder;
namespace vram = game::vram;
namespace msg = game::message;
namespace text = game::text;

// Each constant is held against a literal address, and the boot listing must also have a routine
// at that address. A constant that agrees with the table but has no routine behind it still fails.
TEST(MessageListing, RoutinesSitAtTheirAddresses) {
    const std::pair<uint32_t, uint32_t> rows[] = {
        {vram::message_set_window_style, 0x80017820}, {vram::message_is_idle, 0x800178E8},
        {vram::message_is_prompting, 0x800178F8},     {vram::message_is_prompting_b, 0x80017904},
        {vram::message_was_advanced, 0x80017910},     {vram::state_pair_equal, 0x8001791C},
        {vram::message_start_if_idle_tagged, 0x80017948}, {vram::message_start_tagged, 0x8001796C},
        {vram::message_start_if_idle, 0x80017990},   {vram::message_start, 0x800179B0},
        {vram::message_window_init_state, 0x80017B80}, {vram::message_window_run_state, 0x80017BB8},
        {vram::message_text_word, 0x8001800C},        {vram::func_800183D0_18FD0, 0x800183D0},
        {vram::message_var_op, 0x80018518},           {vram::message_var_test, 0x80018684},
        {vram::message_jump_mode, 0x800189BC},        {vram::message_reveal_all, 0x800189C8},
        {vram::message_page_clear, 0x80018AB4},       {vram::message_page_busy, 0x80018BD8},
        {vram::message_line_begin, 0x80018C9C},       {vram::message_char_place, 0x80018E9C},
        {vram::message_prompt_place, 0x80019038},     {vram::message_letter_adjust, 0x80019158},
        {vram::message_wait_reveal_state, 0x8001922C}, {vram::message_wait_button_state, 0x800192F4},
        {vram::message_advance_state, 0x800193E0},    {vram::message_page_end_state, 0x80019410},
        {vram::message_scroll_begin_state, 0x80019460}, {vram::message_scroll_state, 0x80019758},
        {vram::message_window_open_state, 0x80019898}, {vram::message_window_grow_state, 0x80019CB4},
        {vram::message_window_close_state, 0x80019E0C}, {vram::message_window_shrink_state, 0x80019E7C},
        {vram::message_choice_init_state, 0x8001A01C}, {vram::message_choice_state, 0x8001A0A4},
        {vram::text_box_layer_init_state, 0x8001A490}, {vram::text_box_layer_state, 0x8001A584},
    };
    std::set<uint32_t> boot;
    // The listing stores offsets into the boot segment, so kBootVram is added to get addresses
    // that compare with the constants.
    for (const auto& row : game::boot_section_routines()) boot.insert(game::kBootVram + row.offset);
    for (const auto& [constant, address] : rows) {
        EXPECT_EQ(constant, address);
        EXPECT_TRUE(boot.count(address)) << std::hex << address;
    }
    // The pak services scripts call: once each in the main segment's listings.
    std::map<uint32_t, int> listed;
    for (auto part : game::code_file_rows(game::kMainFile))
        for (const auto& r : part) ++listed[r.vram];
    // Boot rows go into the same count, so a service listed in both segments reaches 2 and fails
    // the check for exactly one.
    for (const auto& r : game::boot_section_routines()) ++listed[game::kBootVram + r.offset];
    const std::pair<uint32_t, uint32_t> services[] = {{vram::pak_list_redraw_a, 0x80141108},
                                                      {vram::pak_note_create, 0x801414B0},
                                                      {vram::pak_directory_check, 0x80141934}};
    for (const auto& [constant, address] : services) {
        EXPECT_EQ(constant, address);
        // The map's operator[] gives 0 for an address no listing has, so an unlisted service fails
        // here just as a doubled one does.
        EXPECT_EQ(listed[address], 1) << std::hex << address;
    }
}

// Three objects as the game makes them from its templates: the text layer,
// the text-box layer and the message window; every frame the object pass,
// then window 0's four text parts drawn.
class MessageFrames : public MessageTest {
protected:
    // kGathered is where object_gather_parts leaves its part pointers, four bytes each. A second
    // gather writes over the first.
    static constexpr uint32_t kPartDraw = 0x800069A8, kGathered = 0x8008DA88;

    // The templates go into memory before the objects are created and first run, because the
    // layers build their parts from them. Each object starts in its init state and takes it on the
    // first object pass.
    void SetUp() override {
        MessageTest::SetUp();
        init_objects(20, 80, 8, 80, 8);
        for (uint32_t i = 0; i < 7; ++i) mem().u32(0x800444F4 + 4 * i, part_template(i, 0x100 + i, 10, 0x0100, 9));
        mem().words(0x8004444C, {0x200, 5, 0x01000008, 0x80290000});
        mem().words(0x80043570, {0xCCCCCCCC, 0x33333333});
        mem().bytes(0x800444E0, {0, 0, 0, 0, 0, 16, 0, 0, 0, 0}).bytes(0x800444EC, {0xFF, 0, 0xFF, 0, 0, 0, 0, 0});
        for (uint32_t i = 0; i < 10; ++i)
            mem().u32(msg::kBoxTemplates + 4 * i, part_template(10 + i, 0x200 + i, 10, 0x0200, 8, 0x80370000));
        fake(0x801302CC).returns({0});
        text_layer = run(vram::object_create, object_template(0, 0x54455854, 3, 0, vram::text_layer_init_state));
        box_layer = run(vram::object_create, object_template(1, 0x424F5845, 3, 0, vram::text_box_layer_init_state));
        window_object = run(vram::object_create, object_template(2, 0x4D534753, 3, 0, vram::message_window_init_state));
        // The init states run in this pass. text_parts still holds zeros, so frame() draws nothing
        // yet; the pointers are gathered only afterwards.
        frame();
        run(vram::object_gather_parts, text_layer);
        // The four text pointers are copied out now because gathering the box layer's parts reuses
        // the same buffer.
        for (uint32_t i = 0; i < 4; ++i) text_parts[i] = mem().u32(kGathered + 4 * i);
        run(vram::object_gather_parts, box_layer);
        box0_part = mem().u32(kGathered);
    }

    // One game frame: the object pass first, then the text parts. The drawing is not just for
    // show, since it is what counts the glyph reveal down; without it a page would stay busy.
    // restart() comes in between, so commands() sees only what was drawn since.
    void frame() {
        run(vram::objects_run);
        restart();
        for (uint32_t part : text_parts)
            if (part != 0) run(kPartDraw, part);
        ++frames;
    }
    // An object keeps the address of its current state routine at 0x1C, so comparing this word
    // tells which state runs next.
    uint32_t state() { return mem().u32(window_object + 0x1C); }

    uint32_t text_layer = 0, box_layer = 0, window_object = 0, box0_part = 0;
    uint32_t text_parts[4] = {};
    uint32_t frames = 0;
};

TEST_F(MessageFrames, TwoPagesAPromptAndAThreeWayChoice) {
    ScriptBuilder s;
    // Kind 0 stores the value as it is. The 48 put into variable 11 shows up again as the x of
    // slot 0 once the choice list begins its line.
    s.var(0, kVarInstant, 1).var(0, kVarKind, 3).var(0, 11, 48);
    s.text({0xFC00});
    s.text(ScriptBuilder::letters("AB")).op(0xF300F000).op(0xA3C3A3C4).op(0xFA00F000);  // "AB" / "CD", a prompt
    s.text({0xF800});
    s.text(ScriptBuilder::letters("EF")).op(0xFB00F000);
    s.text({0xF800});
    s.begin_choices();
    s.text({0xA3D8, 0xF300, 0xFF00}).choice_or_jump("x");
    s.text({0xA3D9, 0xF300, 0xFF00}).choice_or_jump("y");
    s.text({0xA3DA, 0xFF00}).choice_or_jump("z");
    s.end_choices();
    // Each branch stores its own number, so the answer halfword at the end proves which label the
    // cursor led to.
    s.label("x").var(0, kVarAnswer, 1).end();
    s.label("y").var(0, kVarAnswer, 2).end();
    s.label("z").var(0, kVarAnswer, 3).end();
    run(vram::message_start_if_idle, plant(s));

    // The window opens at once with kind 3's colours, and page 1 appears glyph by glyph.
    frame();
    // Each frame makes one change of state: the run state reads up to 0xFC00 and installs open,
    // open installs grow, grow finishes at once because the instant variable is 1, and the run
    // state then reads page 1 up to its prompt.
    EXPECT_EQ(state(), vram::message_window_open_state);
    frame();
    EXPECT_EQ(state(), vram::message_window_grow_state);
    frame();
    EXPECT_EQ(state(), vram::message_window_run_state);
    frame();
    EXPECT_EQ(state(), vram::message_wait_button_state);
    EXPECT_EQ(mem().u16(box(0) + text::box::width), 260u);
    // The box part points at its own state from 0x2C. Colour bytes start at 4 there, so the fourth
    // of them, at 7, is the alpha of kind 3.
    const uint32_t box_state = mem().u32(box0_part + 0x2C);
    EXPECT_EQ(mem().u8(box_state + 4 + 3), 192u);  // copied to the box part: alpha
    EXPECT_EQ(glyph_count(0), 2u);
    EXPECT_EQ(glyph_count(1), 3u);  // "CD" and the prompt mark
    EXPECT_EQ(record(1, 2)[7], 16u);
    EXPECT_EQ(mem().u16(slot(1) + text::slot::y), 188u);
    EXPECT_EQ(mem().u16(slot(1) + text::slot::reveal_wait), 2u);
    EXPECT_EQ(run(vram::message_is_prompting), 0u);
    uint32_t waited = 0;
    // The cap of 20 keeps a prompt that never comes from hanging the run; waited would then be 20
    // and break the upper bound below.
    while (run(vram::message_is_prompting) == 0 && waited < 20) {
        frame();
        ++waited;
    }
    EXPECT_GE(waited, 3u);  // four glyphs, one frame each, then the prompt
    EXPECT_LE(waited, 8u);
    // Slot 0's part draws both glyphs now.
    restart();
    run(kPartDraw, text_parts[0]);
    // One 0xE4 command comes out per glyph. The restart before the draw keeps earlier frames'
    // glyphs out of the count.
    EXPECT_EQ(commands(0xE4).size(), 2u);

    // The advanced flag lasts one frame: the answering frame raises it and the advance state
    // lowers it. The button is released in between so that it can't answer page 2 as well.
    press(0x8000);
    frame();
    release();
    EXPECT_EQ(run(vram::message_was_advanced), 1u);
    frame();  // the advance state, then the page end next frame
    EXPECT_EQ(run(vram::message_was_advanced), 0u);
    // Three frames are needed: the run state reads 0xF800 and installs the page end, the page end
    // clears the lines, and the run state reads "EF" up to the next prompt.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(state(), vram::message_wait_button_state);
    EXPECT_EQ(glyph_count(0), 2u);                          // page 2: "EF"
    EXPECT_EQ(mem().u8(slot(1) + text::slot::visible), 0u);  // page 1's second line is gone
    for (int i = 0; i < 4 && run(vram::message_is_prompting) == 0; ++i) frame();
    press(0x8000);
    frame();
    release();
    for (int i = 0; i < 20 && state() != vram::message_choice_state; ++i) frame();
    // ASSERT stops here, since the cursor checks mean nothing in another state.
    ASSERT_EQ(state(), vram::message_choice_state);
    EXPECT_EQ(mem().u8(choice(2) + 2), 2u);
    EXPECT_EQ(mem().u16(slot(0) + text::slot::x), 48u);

    // Directions go in the second argument, buttons in the first. Two frames of Down take the
    // cursor from 0 to 1 to 2.
    press(0, msg::kDown);
    frame();
    press(0, msg::kDown);
    frame();
    EXPECT_EQ(mem().u8(msg::kCursor), 2u);
    // The first frame sends the script to the chosen label; the second runs the variable op and
    // the end word there.
    press(0x8000);
    frame();
    release();
    frame();
    EXPECT_EQ(mem().u16(gs_at(0x352)), 3u);
    EXPECT_EQ(run(vram::message_is_idle), 1u);
    EXPECT_EQ(mem().u16(msg::kCancel), 0u);
}

}  // namespace
