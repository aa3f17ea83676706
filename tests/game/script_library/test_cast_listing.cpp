// The cast controllers' rows of code file 25 against the controller table as
// the library documents it: every function once at its address, in address
// order, and each controller's row naming the words, states, loops,
// attachment and fade of its documented row (written out here again, never
// read from the table under test).
#include <map>
#include <set>

#include "game/script_library/cast_controllers.h"
#include "tests/game/listing_check.h"
#include "tests/game/script_library/library_fixture.h"

namespace cast_listing_test {

namespace sl = game::script_library;
namespace v = sl::vram;
using sl::Cast;
using sl::controller;
using sl::FadeForm;
using sl::kNone;

// The address is written out as a literal beside the library's constant, so a constant changed by
// mistake no longer agrees with its row. A macro is needed because the name serves both as an
// identifier and, through #name, as the text shown when a row fails.
#define CAST(name, address) gametest::Listed{v::name, address, #name}

// The rows stand in ascending address order, and a new one has to go in at its address, not simply
// beside its relatives. cast_fade_step_b shows this: 0x801D83AC puts it between the last function
// of k285 and the first of k286, although its name holds no controller.
TEST(CastControllerListing, EveryControllerFunctionOnceAtItsAddressInAddressOrder) {
    const std::vector<gametest::Listed> functions = {
        CAST(cast_k41_create, 0x801CDE80),
        CAST(cast_k41_wait, 0x801CDF50),
        CAST(cast_k41_update, 0x801CDFAC),
        CAST(cast_k41_transition_pending, 0x801CE274),
        CAST(cast_k41_anim_done, 0x801CE284),
        CAST(cast_k41_position, 0x801CE2C4),
        CAST(cast_k41_current_anim_is, 0x801CE2D0),
        CAST(cast_k41_fade_start, 0x801CE308),
        CAST(cast_k41_fade_done, 0x801CE384),
        CAST(cast_k41_actor, 0x801CE394),
        CAST(cast_k41_part_table, 0x801CE3A0),
        CAST(cast_k41_point15_position, 0x801CE3AC),
        CAST(cast_k41_point18_position, 0x801CE3B8),
        CAST(cast_k41_set_alt_entries, 0x801CE3C4),
        CAST(cast_k41_set_anim_loop, 0x801CE3D0),
        CAST(cast_k41_set_item, 0x801CE488),
        CAST(cast_k41_set_fade_lists, 0x801CE494),
        CAST(cast_k41_fade_step, 0x801CE5A8),
        CAST(cast_k41_loop_step, 0x801CE5D8),
        CAST(cast_k45_create, 0x801CE760),
        CAST(cast_k45_wait, 0x801CE7D4),
        CAST(cast_k45_attach, 0x801CE830),
        CAST(cast_k45_update, 0x801CEA50),
        CAST(cast_k45_set_anim_loop, 0x801CED5C),
        CAST(cast_k45_set_attachment, 0x801CEDBC),
        CAST(cast_k45_set_attachment_variant, 0x801CEDC8),
        CAST(cast_k45_transition_pending, 0x801CEDD4),
        CAST(cast_k45_anim_done, 0x801CEDE4),
        CAST(cast_k45_position, 0x801CEE24),
        CAST(cast_k45_current_anim_is, 0x801CEE30),
        CAST(cast_k45_set_item, 0x801CEE68),
        CAST(cast_k45_fade_start, 0x801CEE74),
        CAST(cast_k45_fade_done, 0x801CEEF4),
        CAST(cast_k45_set_attachment_list, 0x801CEF04),
        CAST(cast_k45_set_attachment_alpha, 0x801CEF10),
        CAST(cast_k45_loop_step, 0x801CEF20),
        CAST(cast_k45_fade_step, 0x801CF080),
        CAST(cast_k48_create, 0x801CF0B0),
        CAST(cast_k48_wait, 0x801CF124),
        CAST(cast_k48_update, 0x801CF180),
        CAST(cast_k48_transition_pending, 0x801CF3BC),
        CAST(cast_k48_anim_done, 0x801CF3CC),
        CAST(cast_k48_position, 0x801CF40C),
        CAST(cast_k48_current_anim_is, 0x801CF418),
        CAST(cast_k48_set_anim_loop, 0x801CF450),
        CAST(cast_k48_set_anim_loop2, 0x801CF4B0),
        CAST(cast_k48_fade_start, 0x801CF514),
        CAST(cast_k48_fade_done, 0x801CF590),
        CAST(cast_k48_loop_step, 0x801CF5A0),
        CAST(cast_k48_loop2_step, 0x801CF700),
        CAST(cast_k48_fade_step, 0x801CF860),
        CAST(cast_k284_create, 0x801CF890),
        CAST(cast_k284_wait, 0x801CF8F4),
        CAST(cast_k284_attach, 0x801CF950),
        CAST(cast_k284_update, 0x801CFAC8),
        CAST(cast_k284_set_attachment, 0x801CFD28),
        CAST(cast_k284_set_attachment_variant, 0x801CFD34),
        CAST(cast_k284_transition_pending, 0x801CFD40),
        CAST(cast_k284_anim_done, 0x801CFD50),
        CAST(cast_k284_position, 0x801CFD90),
        CAST(cast_k284_fade_start, 0x801CFD9C),
        CAST(cast_k284_fade_done, 0x801CFE18),
        CAST(cast_k284_current_anim_is, 0x801CFE28),
        CAST(cast_k284_actor, 0x801CFE60),
        CAST(cast_k284_part_table, 0x801CFE6C),
        CAST(cast_k284_point15_position, 0x801CFE78),
        CAST(cast_k284_point18_position, 0x801CFE84),
        CAST(cast_k284_fade_step, 0x801CFE90),
        CAST(cast_k87_create, 0x801CFEC0),
        CAST(cast_k87_wait, 0x801CFF24),
        CAST(cast_k87_attach, 0x801D003C),
        CAST(cast_k87_update, 0x801D01B4),
        CAST(cast_k87_set_attachment, 0x801D03E0),
        CAST(cast_k87_set_attachment_variant, 0x801D03EC),
        CAST(cast_k87_transition_pending, 0x801D03F8),
        CAST(cast_k87_anim_done, 0x801D0408),
        CAST(cast_k87_position, 0x801D0448),
        CAST(cast_k87_current_anim_is, 0x801D0454),
        CAST(cast_k87_set_items, 0x801D048C),
        CAST(cast_k87_set_anim_loop, 0x801D0498),
        CAST(cast_k87_hide_part19, 0x801D04F8),
        CAST(cast_k87_loop_step, 0x801D0528),
        CAST(cast_k87b_create, 0x801D0690),
        CAST(cast_k87b_wait, 0x801D0700),
        CAST(cast_k87b_update, 0x801D0818),
        CAST(cast_k87b_transition_pending, 0x801D0A24),
        CAST(cast_k87b_anim_done, 0x801D0A34),
        CAST(cast_k87b_position, 0x801D0A5C),
        CAST(cast_k87b_set_items, 0x801D0A68),
        CAST(cast_k87b_hide_items, 0x801D0A74),
        CAST(cast_k87b_set_action, 0x801D0AEC),
        CAST(cast_k87b_action_pending, 0x801D0AF8),
        CAST(cast_k87b_set_anim_loop, 0x801D0B04),
        CAST(cast_k87b_loop_step, 0x801D0B64),
        CAST(cast_k321_create, 0x801D0CD0),
        CAST(cast_k321_wait, 0x801D0D90),
        CAST(cast_k321_attach, 0x801D0DFC),
        CAST(cast_k321_update, 0x801D0F74),
        CAST(cast_k321_set_attachment, 0x801D11AC),
        CAST(cast_k321_set_attachment_variant, 0x801D11B8),
        CAST(cast_k321_transition_pending, 0x801D11C4),
        CAST(cast_k321_anim_done, 0x801D11D4),
        CAST(cast_k321_position, 0x801D1214),
        CAST(cast_k321_current_anim_is, 0x801D1220),
        CAST(cast_k321_set_anim_loop, 0x801D1258),
        CAST(cast_k321_loop_step, 0x801D12B8),
        CAST(cast_k42_create, 0x801D1420),
        CAST(cast_k42_wait, 0x801D1474),
        CAST(cast_k42_update, 0x801D14D0),
        CAST(cast_k42_transition_pending, 0x801D16C4),
        CAST(cast_k42_anim_done, 0x801D16D4),
        CAST(cast_k42_position, 0x801D1714),
        CAST(cast_k42_current_anim_is, 0x801D1720),
        CAST(cast_k43_create, 0x801D1760),
        CAST(cast_k43_wait, 0x801D17D0),
        CAST(cast_k43_update, 0x801D182C),
        CAST(cast_k43_transition_pending, 0x801D1A64),
        CAST(cast_k43_anim_done, 0x801D1A74),
        CAST(cast_k43_position, 0x801D1AB4),
        CAST(cast_k43_current_anim_is, 0x801D1AC0),
        CAST(cast_k43_set_action, 0x801D1AF8),
        CAST(cast_k43_action_pending, 0x801D1B04),
        CAST(cast_k43_fade_start, 0x801D1B10),
        CAST(cast_k43_fade_done, 0x801D1B90),
        CAST(cast_k43_fade_step, 0x801D1BA0),
        CAST(cast_k49_create, 0x801D1BD0),
        CAST(cast_k49_wait, 0x801D1C34),
        CAST(cast_k49_attach, 0x801D1C90),
        CAST(cast_k49_update, 0x801D1E08),
        CAST(cast_k49_set_anim_loop, 0x801D2034),
        CAST(cast_k49_set_attachment, 0x801D2094),
        CAST(cast_k49_set_attachment_variant, 0x801D20A0),
        CAST(cast_k49_transition_pending, 0x801D20AC),
        CAST(cast_k49_anim_done, 0x801D20BC),
        CAST(cast_k49_position, 0x801D20FC),
        CAST(cast_k49_current_anim_is, 0x801D2108),
        CAST(cast_k49_loop_step, 0x801D2140),
        CAST(cast_k50_create, 0x801D22A0),
        CAST(cast_k50_wait, 0x801D2304),
        CAST(cast_k50_attach, 0x801D2360),
        CAST(cast_k50_update, 0x801D24D8),
        CAST(cast_k50_set_attachment, 0x801D2704),
        CAST(cast_k50_set_attachment_variant, 0x801D2710),
        CAST(cast_k50_set_anim_loop, 0x801D271C),
        CAST(cast_k50_transition_pending, 0x801D277C),
        CAST(cast_k50_anim_done, 0x801D278C),
        CAST(cast_k50_position, 0x801D27CC),
        CAST(cast_k50_current_anim_is, 0x801D27D8),
        CAST(cast_k50_loop_step, 0x801D2810),
        CAST(cast_k47_create, 0x801D2970),
        CAST(cast_k47_wait, 0x801D29C4),
        CAST(cast_k47_update, 0x801D2A0C),
        CAST(cast_k47_transition_pending, 0x801D2C00),
        CAST(cast_k47_anim_done, 0x801D2C10),
        CAST(cast_k47_position, 0x801D2C50),
        CAST(cast_k47_current_anim_is, 0x801D2C5C),
        CAST(cast_k47b_create, 0x801D2CA0),
        CAST(cast_k47b_wait, 0x801D2CF4),
        CAST(cast_k47b_update, 0x801D2D3C),
        CAST(cast_k47b_transition_pending, 0x801D2F30),
        CAST(cast_k47b_anim_done, 0x801D2F40),
        CAST(cast_k47b_position, 0x801D2F80),
        CAST(cast_k47b_current_anim_is, 0x801D2F8C),
        CAST(cast_k47c_create, 0x801D2FD0),
        CAST(cast_k47c_wait, 0x801D3024),
        CAST(cast_k47c_update, 0x801D306C),
        CAST(cast_k47c_transition_pending, 0x801D3260),
        CAST(cast_k47c_anim_done, 0x801D3270),
        CAST(cast_k47c_position, 0x801D32B0),
        CAST(cast_k47c_current_anim_is, 0x801D32BC),
        CAST(cast_k328_create, 0x801D3300),
        CAST(cast_k328_wait, 0x801D33A4),
        CAST(cast_k328_update, 0x801D33EC),
        CAST(cast_k328_transition_pending, 0x801D3620),
        CAST(cast_k328_anim_done, 0x801D3630),
        CAST(cast_k328_position, 0x801D3670),
        CAST(cast_k328_use_kind_47, 0x801D367C),
        CAST(cast_k328_fade_start, 0x801D3688),
        CAST(cast_k328_fade_done, 0x801D3708),
        CAST(cast_k328_current_anim_is, 0x801D3718),
        CAST(cast_k328_set_bobbing, 0x801D3750),
        CAST(cast_k48b_create, 0x801D46F0),
        CAST(cast_k48b_wait, 0x801D475C),
        CAST(cast_k48b_update, 0x801D47B8),
        CAST(cast_k48b_transition_pending, 0x801D49B0),
        CAST(cast_k48b_anim_done, 0x801D49C0),
        CAST(cast_k48b_position, 0x801D4A00),
        CAST(cast_k48b_set_anim_loop, 0x801D4A0C),
        CAST(cast_k48b_fade_start, 0x801D4A6C),
        CAST(cast_k48b_fade_done, 0x801D4AE8),
        CAST(cast_k48b_loop_step, 0x801D4AF8),
        CAST(cast_k48b_fade_step, 0x801D4C58),
        CAST(cast_k283_create, 0x801D4C90),
        CAST(cast_k283_wait, 0x801D4D48),
        CAST(cast_k283_attach, 0x801D4DA4),
        CAST(cast_k283_update, 0x801D4F1C),
        CAST(cast_k283_set_attachment, 0x801D517C),
        CAST(cast_k283_set_attachment_variant, 0x801D5188),
        CAST(cast_k283_transition_pending, 0x801D5194),
        CAST(cast_k283_anim_done, 0x801D51A4),
        CAST(cast_k283_position, 0x801D51E4),
        CAST(cast_k283_set_anim_loop, 0x801D51F0),
        CAST(cast_k283_current_anim_is, 0x801D5250),
        CAST(cast_k283_actor, 0x801D5288),
        CAST(cast_k283_part_table, 0x801D5294),
        CAST(cast_k283_point15_position, 0x801D52A0),
        CAST(cast_k283_point18_position, 0x801D52AC),
        CAST(cast_k283_loop_step, 0x801D52B8),
        CAST(cast_k52_create, 0x801D5420),
        CAST(cast_k52_wait, 0x801D5484),
        CAST(cast_k52_attach, 0x801D54E0),
        CAST(cast_k52_update, 0x801D5658),
        CAST(cast_k52_set_attachment, 0x801D58C4),
        CAST(cast_k52_set_attachment_variant, 0x801D58D0),
        CAST(cast_k52_transition_pending, 0x801D58DC),
        CAST(cast_k52_anim_done, 0x801D58EC),
        CAST(cast_k52_position, 0x801D592C),
        CAST(cast_k52_set_anim_loop, 0x801D5938),
        CAST(cast_k52_current_anim_is, 0x801D5998),
        CAST(cast_k52_actor, 0x801D59D0),
        CAST(cast_k52_part_table, 0x801D59DC),
        CAST(cast_k52_point15_position, 0x801D59E8),
        CAST(cast_k52_point18_position, 0x801D59F4),
        CAST(cast_k52_loop_step, 0x801D5A00),
        CAST(cast_k45b_create, 0x801D5B60),
        CAST(cast_k45b_wait, 0x801D5BBC),
        CAST(cast_k45b_update, 0x801D5C18),
        CAST(cast_k45b_set_anim_loop, 0x801D5DF8),
        CAST(cast_k45b_transition_pending, 0x801D5E40),
        CAST(cast_k45b_anim_done, 0x801D5E50),
        CAST(cast_k45b_position, 0x801D5E90),
        CAST(cast_k45b_loop_step, 0x801D5E9C),
        CAST(cast_k54_create, 0x801D6000),
        CAST(cast_k54_wait, 0x801D606C),
        CAST(cast_k54_update, 0x801D60C8),
        CAST(cast_k54_transition_pending, 0x801D62C0),
        CAST(cast_k54_anim_done, 0x801D62D0),
        CAST(cast_k54_position, 0x801D6310),
        CAST(cast_k54_set_anim_loop, 0x801D631C),
        CAST(cast_k54_set_anim_loop2, 0x801D637C),
        CAST(cast_k54_loop_step, 0x801D63E0),
        CAST(cast_k54_loop2_step, 0x801D6514),
        CAST(cast_k44_create, 0x801D6650),
        CAST(cast_k44_wait, 0x801D66D0),
        CAST(cast_k44_update, 0x801D672C),
        CAST(cast_k44_transition_pending, 0x801D697C),
        CAST(cast_k44_anim_done, 0x801D698C),
        CAST(cast_k44_position, 0x801D69CC),
        CAST(cast_k44_current_anim_is, 0x801D69D8),
        CAST(cast_k44_set_action, 0x801D6A10),
        CAST(cast_k44_action_pending, 0x801D6A1C),
        CAST(cast_k44_fade_start, 0x801D6A28),
        CAST(cast_k44_fade_done, 0x801D6AA8),
        CAST(cast_k44_set_anim_loop, 0x801D6AB8),
        CAST(cast_k44_fade_step, 0x801D6B18),
        CAST(cast_k44_loop_step, 0x801D6B48),
        CAST(cast_k322_create, 0x801D6C80),
        CAST(cast_k322_wait, 0x801D6D40),
        CAST(cast_k322_update, 0x801D6D98),
        CAST(cast_k322_transition_pending, 0x801D6FB0),
        CAST(cast_k322_anim_done, 0x801D6FC0),
        CAST(cast_k322_position, 0x801D7000),
        CAST(cast_k322_current_anim_is, 0x801D700C),
        CAST(cast_k322_set_anim_loop, 0x801D7044),
        CAST(cast_k322_set_pose, 0x801D70A4),
        CAST(cast_k322_loop_step, 0x801D70FC),
        CAST(cast_k285_create, 0x801D7250),
        CAST(cast_k285_wait, 0x801D72CC),
        CAST(cast_k285_update, 0x801D7314),
        CAST(cast_k285_transition_pending, 0x801D7530),
        CAST(cast_k285_anim_done, 0x801D7540),
        CAST(cast_k285_position, 0x801D7580),
        CAST(cast_k285_set_flag_a, 0x801D758C),
        CAST(cast_k285_set_flag_b, 0x801D7598),
        CAST(cast_k285_fade_start, 0x801D75A4),
        CAST(cast_k285_fade_done, 0x801D7624),
        CAST(cast_k285_current_anim_is, 0x801D7634),
        CAST(cast_fade_step_b, 0x801D83AC),
        CAST(cast_k286_create, 0x801D8700),
        CAST(cast_k286_wait, 0x801D8764),
        CAST(cast_k286_update, 0x801D87AC),
        CAST(cast_k286_transition_pending, 0x801D89B8),
        CAST(cast_k286_anim_done, 0x801D89C8),
        CAST(cast_k286_position, 0x801D8A08),
        CAST(cast_k286_fade_start, 0x801D8A14),
        CAST(cast_k286_fade_done, 0x801D8A94),
        CAST(cast_k286_current_anim_is, 0x801D8AA4),
        CAST(cast_k286_special, 0x801D8ADC),
        CAST(cast_k286_fade_step, 0x801D8BD0),
    };
    // One list serves two checks: the registration under kFile here and the library's own
    // cast_routines() below. A routine added to cast_routines() therefore needs a row above as
    // well.
    gametest::expect_registered_once(sl::kFile, functions);
    const auto listing = sl::cast_routines();
    // Stops the test when the sizes differ, because the loop below uses one index for both lists
    // and would read past the end of functions if cast_routines() were longer.
    ASSERT_EQ(listing.size(), functions.size());
    // Collects the host functions to show that each row has one of its own. A row copied with a
    // new address but the old function passes the address check and fails here, as insert() finds
    // the pointer already present. Controllers with equal bodies still need separate functions,
    // and a linker that folds equal functions into one would trip this check too.
    std::set<void*> distinct;
    for (size_t i = 0; i < listing.size(); ++i) {
        // Rows are compared by position. One row left out and another added elsewhere keeps the
        // sizes equal but shifts everything between them, so in a run of failures the first one
        // marks the place to look.
        EXPECT_EQ(listing[i].vram, functions[i].address) << "row " << i << " " << functions[i].name;
        EXPECT_TRUE(distinct.insert(reinterpret_cast<void*>(listing[i].func)).second) << functions[i].name;
    }
}

// kind, object template, request, transition, finished, actor, position and
// current-animation copy (0: none).
struct WordsRow {
    // The row is tied to its controller by this value and not by the kind, since kinds repeat: 47
    // belongs to k47, k47b and k47c, and 45, 48 and 87 to two controllers each.
    Cast c;
    uint16_t kind;
    // In every row the request word is 0x14 after the template and the transition word 4 after the
    // request. The current-animation copy, where there is one, is 0x10 after the position. The
    // finished word has no fixed distance: it is 4 after the transition word for k41, 8 for k45
    // and 0x20 for k284, so it must be looked up for each controller.
    uint32_t tmpl, request, transition, finished, actor, position, current;
};
// k42, the three controllers of kind 47 and k45b have no actor word. k87b, k48b, k45b and k54 have
// no copy of the current animation, and the function list above has no current_anim_is for those
// four. k41, k284, k283 and k52, the ones with an actor function, keep the actor word shortly
// before the template; in the other rows that have one it is 8 before the position.
const WordsRow kWords[] = {
    {Cast::k41, 41, 0x801DAC5C, 0x801DAC70, 0x801DAC74, 0x801DAC78, 0x801DAC50, 0x801E11A0, 0x801E11B0},
    {Cast::k45, 45, 0x801DAD14, 0x801DAD28, 0x801DAD2C, 0x801DAD34, 0x801E11F0, 0x801E11F8, 0x801E1208},
    {Cast::k48, 48, 0x801DADE8, 0x801DADFC, 0x801DAE00, 0x801DAE08, 0x801E1230, 0x801E1238, 0x801E1248},
    {Cast::k284, 284, 0x801DAEB8, 0x801DAECC, 0x801DAED0, 0x801DAEF0, 0x801DAEB0, 0x801E1280, 0x801E1290},
    {Cast::k87, 87, 0x801DAF04, 0x801DAF18, 0x801DAF1C, 0x801DAF40, 0x801E12C0, 0x801E12C8, 0x801E12D8},
    {Cast::k87b, 87, 0x801DAFC4, 0x801DAFD8, 0x801DAFDC, 0x801DAFE4, 0x801E1300, 0x801E1308, 0},
    {Cast::k321, 321, 0x801DB070, 0x801DB084, 0x801DB088, 0x801DB0A8, 0x801E1330, 0x801E1338, 0x801E1348},
    {Cast::k42, 42, 0x801DB130, 0x801DB144, 0x801DB148, 0x801DB14C, 0, 0x801E1370, 0x801E1380},
    {Cast::k43, 43, 0x801DB150, 0x801DB164, 0x801DB168, 0x801DB16C, 0x801E1390, 0x801E1398, 0x801E13A8},
    {Cast::k49, 49, 0x801DB184, 0x801DB198, 0x801DB19C, 0x801DB1C0, 0x801E13C0, 0x801E13C8, 0x801E13D8},
    {Cast::k50, 50, 0x801DB244, 0x801DB258, 0x801DB25C, 0x801DB280, 0x801E1400, 0x801E1408, 0x801E1418},
    {Cast::k47, 47, 0x801DB300, 0x801DB314, 0x801DB318, 0x801DB31C, 0, 0x801E1440, 0x801E1450},
    {Cast::k47b, 47, 0x801DB320, 0x801DB334, 0x801DB338, 0x801DB33C, 0, 0x801E1460, 0x801E1470},
    {Cast::k47c, 47, 0x801DB340, 0x801DB354, 0x801DB358, 0x801DB35C, 0, 0x801E1480, 0x801E1490},
    {Cast::k328, 328, 0x801DB360, 0x801DB374, 0x801DB378, 0x801DB37C, 0x801E14A0, 0x801E14A8, 0x801E14B8},
    {Cast::k48b, 48, 0x801DB594, 0x801DB5A8, 0x801DB5AC, 0x801DB5B4, 0x801E1600, 0x801E1608, 0},
    {Cast::k283, 283, 0x801DB64C, 0x801DB660, 0x801DB664, 0x801DB684, 0x801DB640, 0x801E1630, 0x801E1640},
    {Cast::k52, 52, 0x801DB71C, 0x801DB730, 0x801DB734, 0x801DB754, 0x801DB710, 0x801E1680, 0x801E1690},
    {Cast::k45b, 45, 0x801DB7E4, 0x801DB7F8, 0x801DB7FC, 0x801DB804, 0, 0x801E16D0, 0},
    {Cast::k54, 54, 0x801DB888, 0x801DB89C, 0x801DB8A0, 0x801DB8A8, 0x801E16F0, 0x801E16F8, 0},
    {Cast::k44, 44, 0x801DB954, 0x801DB968, 0x801DB96C, 0x801DB970, 0x801E1730, 0x801E1738, 0x801E1748},
    {Cast::k322, 322, 0x801DBA10, 0x801DBA24, 0x801DBA28, 0x801DBA2C, 0x801E1770, 0x801E1778, 0x801E1788},
    {Cast::k285, 285, 0x801DBAC0, 0x801DBAD4, 0x801DBAD8, 0x801DBADC, 0x801E17B0, 0x801E17B8, 0x801E17C8},
    {Cast::k286, 286, 0x801DBB60, 0x801DBB74, 0x801DBB78, 0x801DBB7C, 0x801E1BB0, 0x801E1BB8, 0x801E1BC8},
};

// create, wait, attachment set-up (0: none), update; the wait's root entries
// (kind, entry through +0x40, entry through +0x44).
struct StatesRow {
    Cast c;
    // These are function addresses, each of them also a row of the listing above, whereas WordsRow
    // holds the addresses of data.
    uint32_t create, wait, attach, update;
    // The kind whose entry the wait state sets as root, often not the controller's own: k41 to k44
    // use 40, k284 and k283 use 280, k321 and k322 use 320. It is 0 in the rows where both entries
    // are kNone.
    uint16_t root_kind;
    // kNone means that no entry is set through that word, which is different from entry 0, a real
    // entry in most rows. Only k321 and k322 set a second one, entry 3, and k44 is the one row
    // that begins with entry 4.
    int8_t root_entry, root_entry2;
};
// The eight rows with an attachment set-up are the same controllers that kAttachments lists
// further down, so a new attachment has to be entered in both tables.
const StatesRow kStates[] = {
    {Cast::k41, 0x801CDE80, 0x801CDF50, 0, 0x801CDFAC, 40, 0, kNone},
    {Cast::k45, 0x801CE760, 0x801CE7D4, 0x801CE830, 0x801CEA50, 45, 0, kNone},
    {Cast::k48, 0x801CF0B0, 0x801CF124, 0, 0x801CF180, 48, 0, kNone},
    {Cast::k284, 0x801CF890, 0x801CF8F4, 0x801CF950, 0x801CFAC8, 280, 0, kNone},
    {Cast::k87, 0x801CFEC0, 0x801CFF24, 0x801D003C, 0x801D01B4, 87, 0, kNone},
    {Cast::k87b, 0x801D0690, 0x801D0700, 0, 0x801D0818, 87, 0, kNone},
    {Cast::k321, 0x801D0CD0, 0x801D0D90, 0x801D0DFC, 0x801D0F74, 320, 0, 3},
    {Cast::k42, 0x801D1420, 0x801D1474, 0, 0x801D14D0, 40, 0, kNone},
    {Cast::k43, 0x801D1760, 0x801D17D0, 0, 0x801D182C, 40, 0, kNone},
    {Cast::k49, 0x801D1BD0, 0x801D1C34, 0x801D1C90, 0x801D1E08, 49, 0, kNone},
    {Cast::k50, 0x801D22A0, 0x801D2304, 0x801D2360, 0x801D24D8, 50, 0, kNone},
    {Cast::k47, 0x801D2970, 0x801D29C4, 0, 0x801D2A0C, 0, kNone, kNone},
    {Cast::k47b, 0x801D2CA0, 0x801D2CF4, 0, 0x801D2D3C, 0, kNone, kNone},
    {Cast::k47c, 0x801D2FD0, 0x801D3024, 0, 0x801D306C, 0, kNone, kNone},
    {Cast::k328, 0x801D3300, 0x801D33A4, 0, 0x801D33EC, 0, kNone, kNone},
    {Cast::k48b, 0x801D46F0, 0x801D475C, 0, 0x801D47B8, 48, 0, kNone},
    {Cast::k283, 0x801D4C90, 0x801D4D48, 0x801D4DA4, 0x801D4F1C, 280, 0, kNone},
    {Cast::k52, 0x801D5420, 0x801D5484, 0x801D54E0, 0x801D5658, 52, 0, kNone},
    {Cast::k45b, 0x801D5B60, 0x801D5BBC, 0, 0x801D5C18, 45, 0, kNone},
    {Cast::k54, 0x801D6000, 0x801D606C, 0, 0x801D60C8, 54, 0, kNone},
    {Cast::k44, 0x801D6650, 0x801D66D0, 0, 0x801D672C, 40, 4, kNone},
    {Cast::k322, 0x801D6C80, 0x801D6D40, 0, 0x801D6D98, 320, 0, 3},
    {Cast::k285, 0x801D7250, 0x801D72CC, 0, 0x801D7314, 0, kNone, kNone},
    {Cast::k286, 0x801D8700, 0x801D8764, 0, 0x801D87AC, 0, kNone, kNone},
};

TEST(CastControllerListing, EveryRowKeepsItsControllersWordsAndStates) {
    // The table needs one row for each controller. One added to the library without a row here
    // stops the test at once instead of going unchecked.
    ASSERT_EQ(std::size(kWords), sl::kCastControllers);
    for (const WordsRow& w : kWords) {
        const auto& k = controller(w.c);
        // Added to every failure inside the loop body, since all rows share the same EXPECT lines.
        // The number is the value of Cast, not the kind, so the two controllers of kind 48 stay
        // apart.
        SCOPED_TRACE(testing::Message() << "controller row " << static_cast<int>(w.c));
        EXPECT_EQ(k.kind, w.kind);
        EXPECT_EQ(k.object_template, w.tmpl);
        EXPECT_EQ(k.request, w.request);
        // Compares two fields of the library's row with each other, so the spacing is held even if
        // both tables are edited alike. For k41 it is 0x801DAC70 - 0x14 = 0x801DAC5C.
        EXPECT_EQ(k.request - 0x14, k.object_template) << "the template lies before the request word";
        EXPECT_EQ(k.transition, w.transition);
        EXPECT_EQ(k.finished, w.finished);
        EXPECT_EQ(k.actor, w.actor);
        EXPECT_EQ(k.position, w.position);
        EXPECT_EQ(k.current, w.current);
    }
    ASSERT_EQ(std::size(kStates), sl::kCastControllers);
    for (const StatesRow& s : kStates) {
        const auto& k = controller(s.c);
        SCOPED_TRACE(testing::Message() << "controller row " << static_cast<int>(s.c));
        EXPECT_EQ(k.create, s.create);
        EXPECT_EQ(k.wait, s.wait);
        EXPECT_EQ(k.attach, s.attach);
        EXPECT_EQ(k.update, s.update);
        EXPECT_EQ(k.root_kind, s.root_kind);
        EXPECT_EQ(k.root_entry, s.root_entry);
        EXPECT_EQ(k.root_entry2, s.root_entry2);
        // Ties two parts of a row together: an attach address without a flag word, or a flag word
        // without a set-up, fails even if each field agrees with its own table. For k45 both are
        // set, for k41 both are 0.
        EXPECT_EQ(k.attachment.flag != 0, s.attach != 0) << "an attachment exactly where the wait installs its set-up";
    }
}

// start/stop, step, loop word, loop kind word and its value, start, index,
// table, steps, time scale; entries by selector 0, 1, 2 (and with the
// alternate entries); entry kind and state word; stop entry (alternate).
struct LoopRow {
    // k48 and k54 have two rows here, the other listed controllers one. The order of a
    // controller's rows is the loop number, so the rows of k48 with 15 and with 5 steps must not
    // be swapped.
    Cast c;
    // Two loops of one controller share their kind word and differ in its value: both loops of k48
    // use 0x801DAE04, the first with 0 and the second with 1. The index word lies 8 after the
    // start word in every row. The first table of k48 has 15 steps from 0x801DAE10 and the second
    // begins 0x78 = 120 later, which leaves 8 bytes for each step.
    uint32_t set, step, word, kind_word, kind_value, start, index, table, steps, scale;
    // kNone marks a selector without an entry, such as selector 2 of k41, k54 and k44. Only k41
    // has alternate entries: selector 0 gives entry 0 or, with the alternates, 4, and selector 1
    // gives 2 or 5.
    std::array<int8_t, 3> entries, alt_entries;
    // This is the root kind from kStates in every row, not always the controller's own kind: 280
    // for k283 and 40 for k41 and k44.
    uint16_t kind;
    // The offset of the state word the entry goes through: 0x44 for k321 and k322, 0x40 for the
    // others. Those two are the controllers with a second root entry, so their loops work on that
    // one.
    uint8_t entry_word;
    // The entry set when the loop stops. It equals the entry of selector 0, for example 3 for k321
    // and 6 for k322, except for k45b, where kNone says that stopping sets none. k41 stops on 4
    // when its alternate entries are in use.
    int8_t stop, alt_stop;
};
const LoopRow kLoops[] = {
    {Cast::k41, 0x801CE3D0, 0x801CE5D8, 0x801DAC58, 0x801DAC80, 0, 0x801E11E0, 0x801E11E8, 0x801DAC90, 15, 0x801DD430, {0, 2, kNone}, {4, 5, kNone}, 40, 0x40, 0, 4},
    {Cast::k45, 0x801CED5C, 0x801CEF20, 0x801DAD10, 0x801DAD30, 0, 0x801E1218, 0x801E1220, 0x801DAD64, 15, 0x801DD440, {0, 1, 2}, {kNone, kNone, kNone}, 45, 0x40, 0, kNone},
    {Cast::k48, 0x801CF450, 0x801CF5A0, 0x801DADE0, 0x801DAE04, 0, 0x801E1258, 0x801E1260, 0x801DAE10, 15, 0x801DD450, {0, 1, 2}, {kNone, kNone, kNone}, 48, 0x40, 0, kNone},
    {Cast::k48, 0x801CF4B0, 0x801CF700, 0x801DADE4, 0x801DAE04, 1, 0x801E1268, 0x801E1270, 0x801DAE88, 5, 0x801DD458, {0, 1, 2}, {kNone, kNone, kNone}, 48, 0x40, 0, kNone},
    {Cast::k87, 0x801D0498, 0x801D0528, 0x801DAF00, 0x801DAF30, 0, 0x801E12E8, 0x801E12F0, 0x801DAF48, 15, 0x801DD460, {0, 1, 2}, {kNone, kNone, kNone}, 87, 0x40, 0, kNone},
    {Cast::k87b, 0x801D0B04, 0x801D0B64, 0x801DAFC0, 0x801DAFE0, 0, 0x801E1318, 0x801E1320, 0x801DAFF0, 15, 0x801DD470, {0, 1, 2}, {kNone, kNone, kNone}, 87, 0x40, 0, kNone},
    {Cast::k321, 0x801D1258, 0x801D12B8, 0x801E1334, 0x801DB0AC, 0, 0x801E1358, 0x801E1360, 0x801DB0B4, 15, 0x801DD4A0, {3, 4, 5}, {kNone, kNone, kNone}, 320, 0x44, 3, kNone},
    {Cast::k49, 0x801D2034, 0x801D2140, 0x801DB180, 0x801DB1B0, 0, 0x801E13E8, 0x801E13F0, 0x801DB1C4, 15, 0x801DD4B0, {0, 1, 2}, {kNone, kNone, kNone}, 49, 0x40, 0, kNone},
    {Cast::k50, 0x801D271C, 0x801D2810, 0x801DB240, 0x801DB270, 0, 0x801E1428, 0x801E1430, 0x801DB284, 15, 0x801DD4C0, {0, 1, 2}, {kNone, kNone, kNone}, 50, 0x40, 0, kNone},
    {Cast::k48b, 0x801D4A0C, 0x801D4AF8, 0x801DB590, 0x801DB5B0, 0, 0x801E1618, 0x801E1620, 0x801DB5BC, 15, 0x801DD580, {0, 1, 2}, {kNone, kNone, kNone}, 48, 0x40, 0, kNone},
    {Cast::k283, 0x801D51F0, 0x801D52B8, 0x801DB648, 0x801DB68C, 0, 0x801E1670, 0x801E1678, 0x801DB690, 15, 0x801DD590, {0, 1, 2}, {kNone, kNone, kNone}, 280, 0x40, 0, kNone},
    {Cast::k52, 0x801D5938, 0x801D5A00, 0x801DB718, 0x801DB758, 0, 0x801E16C0, 0x801E16C8, 0x801DB75C, 15, 0x801DD5A0, {0, 1, 2}, {kNone, kNone, kNone}, 52, 0x40, 0, kNone},
    {Cast::k45b, 0x801D5DF8, 0x801D5E9C, 0x801DB7E0, 0x801DB800, 0, 0x801E16E0, 0x801E16E8, 0x801DB808, 15, 0x801DD5B0, {0, 1, 2}, {kNone, kNone, kNone}, 45, 0x40, kNone, kNone},
    {Cast::k54, 0x801D631C, 0x801D63E0, 0x801DB880, 0x801DB8A4, 0, 0x801E1708, 0x801E1710, 0x801DB8AC, 15, 0x801DD5C0, {0, 1, kNone}, {kNone, kNone, kNone}, 54, 0x40, 0, kNone},
    {Cast::k54, 0x801D637C, 0x801D6514, 0x801DB884, 0x801DB8A4, 1, 0x801E1718, 0x801E1720, 0x801DB924, 5, 0x801DD5C8, {0, 1, kNone}, {kNone, kNone, kNone}, 54, 0x40, 0, kNone},
    {Cast::k44, 0x801D6AB8, 0x801D6B48, 0x801DB950, 0x801DB97C, 0, 0x801E1758, 0x801E1760, 0x801DB984, 16, 0x801DD5D0, {4, 5, kNone}, {kNone, kNone, kNone}, 40, 0x40, 4, kNone},
    {Cast::k322, 0x801D7044, 0x801D70FC, 0x801E1774, 0x801DBA30, 0, 0x801E1798, 0x801E17A0, 0x801DBA38, 16, 0x801DD5E0, {6, 4, 5}, {kNone, kNone, kNone}, 320, 0x44, 6, kNone},
};

TEST(CastControllerListing, EveryTimedLoopAsTheLoopTableGivesIt) {
    std::map<Cast, uint32_t> seen;
    for (const LoopRow& r : kLoops) {
        // A controller met for the first time starts at 0, so the first row of k48 is checked
        // against loop 0 and the second against loop 1. There are two loop slots, so a controller
        // may have at most two rows.
        const uint32_t n = seen[r.c]++;
        const auto& l = controller(r.c).loops[n];
        SCOPED_TRACE(testing::Message() << "controller row " << static_cast<int>(r.c) << " loop " << n);
        EXPECT_EQ(l.set, r.set);
        EXPECT_EQ(l.step, r.step);
        EXPECT_EQ(l.word, r.word);
        EXPECT_EQ(l.kind_word, r.kind_word);
        EXPECT_EQ(l.kind_value, r.kind_value);
        EXPECT_EQ(l.start, r.start);
        EXPECT_EQ(l.index, r.index);
        EXPECT_EQ(l.table, r.table);
        EXPECT_EQ(l.steps, r.steps);
        EXPECT_EQ(l.scale, r.scale);
        // The arrays are compared whole, so a kNone in the wrong place fails just as a wrong entry
        // does.
        EXPECT_EQ(l.entries, r.entries);
        EXPECT_EQ(l.alt_entries, r.alt_entries);
        EXPECT_EQ(l.entry_kind, r.kind);
        EXPECT_EQ(l.entry_word, r.entry_word);
        EXPECT_EQ(l.stop, r.stop);
        EXPECT_EQ(l.alt_stop, r.alt_stop);
    }
    // Checks the slots that no row claims, so a loop given to the wrong controller in the library
    // is found. k42 has no row, so both its slots must have a set address of 0; k41 has one, so
    // slot 1 is checked; k48 and k54 have used both, and the inner loop does not run for them.
    for (uint32_t c = 0; c < sl::kCastControllers; ++c)
        for (uint32_t n = seen[static_cast<Cast>(c)]; n < 2; ++n)
            EXPECT_EQ(controller(static_cast<Cast>(c)).loops[n].set, 0u) << "controller row " << c << " has no loop " << n;
}

// set_attachment, set_attachment_variant, flag, visibility, part, part
// template, parent part, model kind and entry, scale.
struct AttachmentRow {
    Cast c;
    // set and set_variant are functions, the other four are data. Despite its name, set_variant
    // writes the visibility word, as the test below shows. In every row flag is 4 and visibility 8
    // after part, but the template has no fixed distance: it is 0x10 before part for k45 and 0x14
    // for k87, where the loop kind word 0x801DAF30 lies between them.
    uint32_t set, set_variant, flag, visibility, part, part_template;
    uint8_t parent;
    uint16_t kind;
    uint8_t entry;
    float scale;
};
// Several controllers share a model kind: k284, k50 and k283 use entry 0 of 609 and k52 entry 1,
// while k87 and k49 use entries 0 and 1 of 1081. k45 stands apart with parent part 2 instead of 12
// and a scale of 100 instead of 5 or 10.
const AttachmentRow kAttachments[] = {
    {Cast::k45, 0x801CEDBC, 0x801CEDC8, 0x801DAD54, 0x801DAD58, 0x801DAD50, 0x801DAD40, 2, 1129, 0, 100.0f},
    {Cast::k284, 0x801CFD28, 0x801CFD34, 0x801DAEE8, 0x801DAEEC, 0x801DAEE4, 0x801DAED4, 12, 609, 0, 5.0f},
    {Cast::k87, 0x801D03E0, 0x801D03EC, 0x801DAF38, 0x801DAF3C, 0x801DAF34, 0x801DAF20, 12, 1081, 0, 5.0f},
    {Cast::k321, 0x801D11AC, 0x801D11B8, 0x801DB0A0, 0x801DB0A4, 0x801DB09C, 0x801DB08C, 12, 610, 0, 10.0f},
    {Cast::k49, 0x801D2094, 0x801D20A0, 0x801DB1B8, 0x801DB1BC, 0x801DB1B4, 0x801DB1A0, 12, 1081, 1, 5.0f},
    {Cast::k50, 0x801D2704, 0x801D2710, 0x801DB278, 0x801DB27C, 0x801DB274, 0x801DB260, 12, 609, 0, 5.0f},
    {Cast::k283, 0x801D517C, 0x801D5188, 0x801DB67C, 0x801DB680, 0x801DB678, 0x801DB668, 12, 609, 0, 5.0f},
    {Cast::k52, 0x801D58C4, 0x801D58D0, 0x801DB74C, 0x801DB750, 0x801DB748, 0x801DB738, 12, 609, 1, 5.0f},
};

// fade word, start, form, step, done.
struct FadeRow {
    Cast c;
    uint32_t word, start;
    FadeForm form;
    // done and start are not compared with the library's row; the test runs both and checks the
    // word and the answer. With step it is the other way round: its address is compared and it is
    // not run.
    uint32_t step, done;
};
// Nine of the ten step functions are also rows of the listing at the top. The step of k328,
// 0x801D3FD8, is not, so its address is held by this row alone. k285 uses cast_fade_step_b.
const FadeRow kFades[] = {
    {Cast::k41, 0x801DAC7C, 0x801CE308, FadeForm::A, 0x801CE5A8, 0x801CE384},
    {Cast::k45, 0x801DAD3C, 0x801CEE74, FadeForm::B, 0x801CF080, 0x801CEEF4},
    {Cast::k48, 0x801DAE0C, 0x801CF514, FadeForm::A, 0x801CF860, 0x801CF590},
    {Cast::k284, 0x801DAEF4, 0x801CFD9C, FadeForm::A, 0x801CFE90, 0x801CFE18},
    {Cast::k43, 0x801DB174, 0x801D1B10, FadeForm::C, 0x801D1BA0, 0x801D1B90},
    {Cast::k328, 0x801DB384, 0x801D3688, FadeForm::B, 0x801D3FD8, 0x801D3708},
    {Cast::k48b, 0x801DB5B8, 0x801D4A6C, FadeForm::A, 0x801D4C58, 0x801D4AE8},
    {Cast::k44, 0x801DB978, 0x801D6A28, FadeForm::C, 0x801D6B18, 0x801D6AA8},
    {Cast::k285, 0x801DBAE0, 0x801D75A4, FadeForm::B, 0x801D83AC, 0x801D7624},
    {Cast::k286, 0x801DBB80, 0x801D8A14, FadeForm::B, 0x801D8BD0, 0x801D8A94},
};

// The controllers not in `listed` have no such word.
template <typename Word>
void expect_none_outside(const std::set<Cast>& listed, Word word, const char* what) {
    // Covers the other half of a table check: the row loops prove that the listed controllers have
    // the right word, this proves that no further controller has one. The word argument picks the
    // field to look at, so one function serves attachments and fades alike.
    for (uint32_t c = 0; c < sl::kCastControllers; ++c)
        if (!listed.count(static_cast<Cast>(c))) {
            EXPECT_EQ(word(controller(static_cast<Cast>(c))), 0u) << "controller row " << c << " has no " << what;
        }
}

using CastControllerRows = gametest::LibraryTest;

// The rows' words, and each row's setters and queries reaching its own words.
TEST_F(CastControllerRows, EveryAttachmentAndFadeAsTheirTablesGiveThem) {
    // Filled while the rows are checked, so the call after the loop looks at exactly the
    // controllers without a row. A set written by hand would have to be kept in step with the
    // table.
    std::set<Cast> with;
    for (const AttachmentRow& r : kAttachments) {
        const auto& a = controller(r.c).attachment;
        SCOPED_TRACE(testing::Message() << "controller row " << static_cast<int>(r.c));
        with.insert(r.c);
        EXPECT_EQ(a.flag, r.flag);
        EXPECT_EQ(a.visibility, r.visibility);
        EXPECT_EQ(a.part, r.part);
        EXPECT_EQ(a.part_template, r.part_template);
        EXPECT_EQ(a.parent, r.parent);
        EXPECT_EQ(a.kind, r.kind);
        EXPECT_EQ(a.entry, r.entry);
        // An exact float comparison is enough here, because 5, 10 and 100 have exact binary forms.
        EXPECT_EQ(a.scale, r.scale);
        // The two values differ, so setters that were swapped or wrote to the same word would
        // fail. Both are stored whole: 0x1234 comes back as 0x1234, not as 1. Reading through the
        // addresses written out in this file shows that the functions reach the documented words
        // and do not merely agree with the library's row.
        run(r.set, 0x1234);
        run(r.set_variant, 0x5678);
        EXPECT_EQ(mem().u32(r.flag), 0x1234u);
        EXPECT_EQ(mem().u32(r.visibility), 0x5678u);
    }
    expect_none_outside(with, [](const sl::Controller& k) { return k.attachment.flag; }, "attachment");
    std::set<Cast> fading;
    for (const FadeRow& r : kFades) {
        const auto& f = controller(r.c).fade;
        SCOPED_TRACE(testing::Message() << "controller row " << static_cast<int>(r.c));
        fading.insert(r.c);
        EXPECT_EQ(f.word, r.word);
        // The three forms are told apart only by this comparison, since the start below is run
        // with the same seven zeros for each of them.
        EXPECT_EQ(f.form, r.form);
        EXPECT_EQ(f.step, r.step);
        // The word starts as 1 so that the clear can be seen; on a word that was already 0 the
        // start would prove nothing. The done query reads it the other way round: it answers 0
        // while the word is 1, and 1 once the word is 0.
        mem().u32(r.word, 1);
        EXPECT_EQ(run(r.done), 0u);
        run_args(r.start, {0, 0, 0, 0, 0, 0, 0});
        EXPECT_EQ(mem().u32(r.word), 0u) << "a start with a0 = 0 clears the word";
        EXPECT_EQ(run(r.done), 1u);
    }
    expect_none_outside(fading, [](const sl::Controller& k) { return k.fade.word; }, "fade");
}

}  // namespace cast_listing_test
