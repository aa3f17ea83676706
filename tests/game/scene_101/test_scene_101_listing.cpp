// Code file 27's rows against the tables of cuts 1 to 4: each script's
// routines in step order as its listing gives them (typed apart from the
// tables), 919 routines (cut 1's 532, cut 2's 72, cut 3's 171, cut 4's 144),
// each registered once; the conductor's wait lists
// consume the triples from 0x801F4134 to 0x801F4367 in order and its
// eighteen messages come in order; every gate on the conductor keys on one of
// its wait-test steps except the two that name other steps.
#include <algorithm>
#include <set>
#include <vector>

#include "game/code_files.h"
#include "game/scene_101/cut1_camera.h"
#include "game/scene_101/cut1_cast.h"
#include "game/scene_101/cut1_conductor.h"
#include "game/scene_101/cut1_fades.h"
#include "game/scene_101/cut1_members.h"
#include "game/scene_101/cut1_set_pieces.h"
#include "game/scene_101/cut1_stage.h"
#include "game/scene_101/cut2_stage.h"
#include "game/scene_101/cut2_timing.h"
#include "game/scene_101/cut3_camera.h"
#include "game/scene_101/cut3_conductor.h"
#include "game/scene_101/cut3_member2.h"
#include "game/scene_101/cut3_member3_fade.h"
#include "game/scene_101/cut3_stage.h"
#include "game/scene_101/cut4_lights.h"
#include "game/scene_101/cut4_cast.h"
#include "game/scene_101/cut4_fade_messages.h"
#include "game/scene_101/cut4_member2.h"
#include "game/scene_101/cut4_stage.h"
#include "game/scene_101/cut4_timing.h"
#include "game/scene_101/scene_101.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"
#include <gtest/gtest.h>

namespace scene_101_listing_test {

using namespace game::scene_101;  // NOLINT

// The tables hold routine addresses typed by hand from the listing, so they stay an independent
// check on the step tables; filling them from the scripts would make the comparison prove nothing.
// Within each table the addresses rise, and a script that follows another in memory starts 0x10
// past the last address before it: this table ends at 0x801E302C and actor 2's stage starts at
// 0x801E303C. An entry lost at a table's end shows up as a wider gap.
constexpr uint32_t kLights[] = {0x801E2E90, 0x801E2ECC, 0x801E2F30, 0x801E2F40, 0x801E2FCC, 0x801E2FDC, 0x801E2FEC, 0x801E2FFC, 0x801E300C, 0x801E301C, 0x801E302C};
constexpr uint32_t kActor2Stage[] = {0x801E303C, 0x801E3070, 0x801E3168, 0x801E3178, 0x801E3188, 0x801E3198, 0x801E31A8, 0x801E31B8, 0x801E31C8, 0x801E31D8, 0x801E31E8};
constexpr uint32_t kActor3Stage[] = {0x801E31F8, 0x801E32D4, 0x801E3834, 0x801E3844, 0x801E3854, 0x801E3864, 0x801E3874, 0x801E3884, 0x801E3894, 0x801E38A4, 0x801E390C, 0x801E3970};
constexpr uint32_t kCast[] = {0x801E4D90, 0x801E4EA4, 0x801E4FAC, 0x801E5074, 0x801E5084, 0x801E5150, 0x801E5190, 0x801E51A0, 0x801E51B0, 0x801E51F8, 0x801E52C8, 0x801E52F8, 0x801E5308, 0x801E5318, 0x801E5328, 0x801E5338, 0x801E5348, 0x801E5420, 0x801E553C, 0x801E55AC, 0x801E5614};
// The tables stand in no strict address order. The camera's 43 routines come lowest of all, from
// 0x801E1BE0 to 0x801E2E80, directly before the lights at 0x801E2E90.
constexpr uint32_t kCamera[] = {0x801E1BE0, 0x801E1C60, 0x801E1D64, 0x801E1D74, 0x801E1D84, 0x801E1DE0, 0x801E1EA4, 0x801E1EF8, 0x801E1F70, 0x801E1FF0, 0x801E2044, 0x801E20A0, 0x801E214C, 0x801E21A0, 0x801E2228, 0x801E2238, 0x801E22C4, 0x801E2310, 0x801E23D0, 0x801E241C, 0x801E24C4, 0x801E2510, 0x801E25BC, 0x801E25CC, 0x801E25DC, 0x801E2630, 0x801E268C, 0x801E26E0, 0x801E2734, 0x801E2790, 0x801E27E4, 0x801E27F4, 0x801E2804, 0x801E2814, 0x801E285C, 0x801E2920, 0x801E296C, 0x801E2C74, 0x801E2CEC, 0x801E2D60, 0x801E2DAC, 0x801E2E70, 0x801E2E80};
// The set pieces differ in length, so their tables can't be generated from one pattern: pieces 3
// and 4 have 11 routines, the other seven have 13.
constexpr uint32_t kSetPiece1[] = {0x801E3980, 0x801E39C4, 0x801E39D4, 0x801E39E4, 0x801E39F4, 0x801E3A04, 0x801E3A14, 0x801E3A24, 0x801E3A34, 0x801E3A44, 0x801E3B18, 0x801E3B84, 0x801E3BE8};
constexpr uint32_t kSetPiece2[] = {0x801E3BF8, 0x801E3C3C, 0x801E3C4C, 0x801E3C5C, 0x801E3C6C, 0x801E3C7C, 0x801E3C8C, 0x801E3C9C, 0x801E3CAC, 0x801E3CBC, 0x801E3D80, 0x801E3DEC, 0x801E3E50};
constexpr uint32_t kSetPiece3[] = {0x801E3E60, 0x801E3EA4, 0x801E3EB4, 0x801E3EC4, 0x801E3ED4, 0x801E3EE4, 0x801E3EF4, 0x801E3F04, 0x801E3F14, 0x801E3F24, 0x801E3FDC};
constexpr uint32_t kSetPiece4[] = {0x801E3FEC, 0x801E4030, 0x801E4040, 0x801E4050, 0x801E4060, 0x801E4070, 0x801E4080, 0x801E4090, 0x801E40A0, 0x801E40B0, 0x801E4168};
constexpr uint32_t kSetPiece5[] = {0x801E4178, 0x801E41BC, 0x801E41CC, 0x801E41DC, 0x801E41EC, 0x801E41FC, 0x801E420C, 0x801E421C, 0x801E422C, 0x801E423C, 0x801E431C, 0x801E4388, 0x801E43EC};
constexpr uint32_t kSetPiece6[] = {0x801E43FC, 0x801E4440, 0x801E4450, 0x801E4460, 0x801E4470, 0x801E4480, 0x801E4490, 0x801E44A0, 0x801E44B0, 0x801E44C0, 0x801E45A0, 0x801E460C, 0x801E4670};
constexpr uint32_t kSetPiece7[] = {0x801E4680, 0x801E46C4, 0x801E46D4, 0x801E46E4, 0x801E46F4, 0x801E4704, 0x801E4714, 0x801E4724, 0x801E4734, 0x801E4744, 0x801E48A0, 0x801E490C, 0x801E4970};
constexpr uint32_t kSetPiece8[] = {0x801E4980, 0x801E49C4, 0x801E49D4, 0x801E49E4, 0x801E49F4, 0x801E4A04, 0x801E4A14, 0x801E4A24, 0x801E4A34, 0x801E4A44, 0x801E4BAC, 0x801E4C18, 0x801E4C7C};
constexpr uint32_t kSetPiece9[] = {0x801E4C8C, 0x801E4CD0, 0x801E4CE0, 0x801E4CF0, 0x801E4D00, 0x801E4D10, 0x801E4D20, 0x801E4D30, 0x801E4D40, 0x801E4D50, 0x801E4D60, 0x801E4D70, 0x801E4D80};
// The longest table, 141 routines. It closes cut 1's address range, since its last entry
// 0x801EA508 is followed at 0x801EA518 by cut 2's sound script. With the other nineteen tables it
// makes up cut 1's share of 532.
constexpr uint32_t kConductor[] = {0x801E8774, 0x801E87B0, 0x801E87E4, 0x801E8814, 0x801E8878, 0x801E88A8, 0x801E8910, 0x801E8940, 0x801E8978, 0x801E89A8, 0x801E89F8, 0x801E8A28, 0x801E8A60, 0x801E8A90, 0x801E8AE0, 0x801E8B10, 0x801E8B38, 0x801E8B88, 0x801E8BB8, 0x801E8BF0, 0x801E8C20, 0x801E8C48, 0x801E8C98, 0x801E8CC8, 0x801E8CFC, 0x801E8D2C, 0x801E8D54, 0x801E8DA4, 0x801E8DD4, 0x801E8DFC, 0x801E8E4C, 0x801E8E7C, 0x801E8EB0, 0x801E8EE0, 0x801E8F08, 0x801E8F58, 0x801E8F88, 0x801E8FB0, 0x801E9000, 0x801E9030, 0x801E9064, 0x801E9094, 0x801E90BC, 0x801E910C, 0x801E913C, 0x801E9164, 0x801E91B4, 0x801E91E4, 0x801E9218, 0x801E9248, 0x801E9270, 0x801E92C0, 0x801E92F0, 0x801E9318, 0x801E9380, 0x801E93B0, 0x801E93D8, 0x801E9428, 0x801E9458, 0x801E948C, 0x801E94BC, 0x801E94E4, 0x801E9534, 0x801E9564, 0x801E958C, 0x801E95DC, 0x801E960C, 0x801E9640, 0x801E9670, 0x801E9698, 0x801E96E8, 0x801E9718, 0x801E9780, 0x801E97B0, 0x801E97E4, 0x801E9814, 0x801E983C, 0x801E98A4, 0x801E98D4, 0x801E98FC, 0x801E9964, 0x801E9994, 0x801E99BC, 0x801E9A24, 0x801E9A54, 0x801E9A7C, 0x801E9AE4, 0x801E9B14, 0x801E9B48, 0x801E9B78, 0x801E9BA0, 0x801E9C08, 0x801E9C38, 0x801E9C6C, 0x801E9C9C, 0x801E9CC4, 0x801E9D14, 0x801E9D44, 0x801E9D78, 0x801E9DA8, 0x801E9DD0, 0x801E9E20, 0x801E9E50, 0x801E9E78, 0x801E9E88, 0x801E9E98, 0x801E9EA8, 0x801E9EDC, 0x801E9F0C, 0x801E9F1C, 0x801E9F2C, 0x801E9F94, 0x801E9FC4, 0x801E9FF8, 0x801EA028, 0x801EA050, 0x801EA0B8, 0x801EA0E8, 0x801EA110, 0x801EA178, 0x801EA1A8, 0x801EA1DC, 0x801EA20C, 0x801EA234, 0x801EA29C, 0x801EA2CC, 0x801EA2F4, 0x801EA344, 0x801EA374, 0x801EA3A8, 0x801EA3D8, 0x801EA400, 0x801EA450, 0x801EA480, 0x801EA4A8, 0x801EA4B8, 0x801EA4C8, 0x801EA4D8, 0x801EA4E8, 0x801EA4F8, 0x801EA508};
constexpr uint32_t kMember1[] = {0x801E5624, 0x801E5670, 0x801E587C, 0x801E588C, 0x801E58C8, 0x801E58D8, 0x801E592C, 0x801E597C, 0x801E59BC, 0x801E5A10, 0x801E5A60, 0x801E5AA0, 0x801E5AF4, 0x801E5B48, 0x801E5B98, 0x801E5BD8, 0x801E5C2C, 0x801E5C80, 0x801E5CD0, 0x801E5D10, 0x801E5D64, 0x801E5DB4, 0x801E5DF4, 0x801E5E48, 0x801E5E9C, 0x801E5EEC, 0x801E5F2C, 0x801E5F80, 0x801E5FD4, 0x801E6024, 0x801E6064, 0x801E60B8, 0x801E6110, 0x801E61CC, 0x801E6264, 0x801E62B8, 0x801E631C, 0x801E632C, 0x801E633C, 0x801E634C, 0x801E635C, 0x801E636C, 0x801E637C, 0x801E638C, 0x801E639C, 0x801E63AC, 0x801E63BC, 0x801E63CC, 0x801E63DC, 0x801E63EC, 0x801E63FC};
constexpr uint32_t kMember2[] = {0x801E640C, 0x801E6450, 0x801E6530, 0x801E6540, 0x801E662C, 0x801E663C, 0x801E6690, 0x801E66E0, 0x801E6720, 0x801E6774, 0x801E678C, 0x801E68EC, 0x801E6940, 0x801E6994, 0x801E69E4, 0x801E6A24, 0x801E6A78, 0x801E6ADC, 0x801E6B0C, 0x801E6B60, 0x801E6BB4, 0x801E6C04, 0x801E6C44, 0x801E6C98, 0x801E6CEC, 0x801E6D04, 0x801E6E64, 0x801E6EB8, 0x801E6F08, 0x801E6F48, 0x801E6F9C, 0x801E6FEC, 0x801E702C, 0x801E7080, 0x801E7090, 0x801E70A0, 0x801E70B0, 0x801E7144, 0x801E719C, 0x801E71D8, 0x801E71E8, 0x801E71F8, 0x801E724C, 0x801E7264, 0x801E7360, 0x801E73B4, 0x801E7408, 0x801E7458, 0x801E7498, 0x801E74EC, 0x801E74FC, 0x801E750C, 0x801E751C, 0x801E760C, 0x801E761C, 0x801E762C, 0x801E763C, 0x801E764C, 0x801E765C, 0x801E766C, 0x801E767C};
constexpr uint32_t kMember3[] = {0x801E768C, 0x801E76D8, 0x801E7750, 0x801E7760, 0x801E7770, 0x801E7860, 0x801E7870, 0x801E7880, 0x801E7890, 0x801E78D8, 0x801E79D8, 0x801E7A08, 0x801E7A18, 0x801E7A7C, 0x801E7A8C, 0x801E7A9C, 0x801E7AF0, 0x801E7B28, 0x801E7B7C, 0x801E7BD0, 0x801E7BE0, 0x801E7BF0, 0x801E7C00, 0x801E7D04, 0x801E7D34, 0x801E7D44};
constexpr uint32_t kMember4[] = {0x801E7D54, 0x801E7D98, 0x801E7E60, 0x801E7E70, 0x801E7E80, 0x801E7F78, 0x801E7F88, 0x801E7F98, 0x801E7FA8, 0x801E80B8, 0x801E80C8, 0x801E80D8, 0x801E80E8, 0x801E80F8, 0x801E820C, 0x801E821C, 0x801E822C, 0x801E823C, 0x801E824C, 0x801E825C, 0x801E826C};
constexpr uint32_t kFades[] = {0x801E827C, 0x801E8304, 0x801E8384, 0x801E83B4, 0x801E8408, 0x801E8474, 0x801E84A4, 0x801E84F8, 0x801E8508, 0x801E8518, 0x801E8528, 0x801E8538, 0x801E8548, 0x801E8558, 0x801E8568, 0x801E85E4, 0x801E860C, 0x801E868C, 0x801E86BC, 0x801E873C, 0x801E8764};

// Cut 2.
constexpr uint32_t kCut2Sound[] = {0x801EA518, 0x801EA548, 0x801EA5C4, 0x801EA628, 0x801EA684, 0x801EA69C, 0x801EA770, 0x801EA780, 0x801EA790, 0x801EA7A8, 0x801EA8DC, 0x801EA8EC};
// Five routines, like each of cut 2's scripts but the sound script, which has twelve: 12 + 12 * 5
// = 72, the cut's share of the total.
constexpr uint32_t kCut2Camera[] = {0x801EA8FC, 0x801EA97C, 0x801EAA40, 0x801EAA7C, 0x801EAA8C};
constexpr uint32_t kCut2Lights[] = {0x801EAA9C, 0x801EAAD8, 0x801EAB64, 0x801EACDC, 0x801EACEC};
constexpr uint32_t kCut2Stage[] = {0x801EACFC, 0x801EAD90, 0x801EB444, 0x801EB454, 0x801EB464};
// Cut 2's five gated tables share one layout, each starting 0x84 after the one before: 0x801EB474,
// 0x801EB4F8, 0x801EB57C, 0x801EB600, 0x801EB684. One more stride gives 0x801EB708, where the
// column script begins, which is a quick check on a retyped entry.
constexpr uint32_t kCut2Gated1[] = {0x801EB474, 0x801EB4B8, 0x801EB4C8, 0x801EB4D8, 0x801EB4E8};
constexpr uint32_t kCut2Gated2[] = {0x801EB4F8, 0x801EB53C, 0x801EB54C, 0x801EB55C, 0x801EB56C};
constexpr uint32_t kCut2Gated3[] = {0x801EB57C, 0x801EB5C0, 0x801EB5D0, 0x801EB5E0, 0x801EB5F0};
constexpr uint32_t kCut2Gated4[] = {0x801EB600, 0x801EB644, 0x801EB654, 0x801EB664, 0x801EB674};
constexpr uint32_t kCut2Gated5[] = {0x801EB684, 0x801EB6C8, 0x801EB6D8, 0x801EB6E8, 0x801EB6F8};
constexpr uint32_t kCut2Column[] = {0x801EB708, 0x801EB74C, 0x801EB8D8, 0x801EB9B0, 0x801EB9C0};
constexpr uint32_t kCut2Cast[] = {0x801EB9D0, 0x801EBA1C, 0x801EBA6C, 0x801EBB30, 0x801EBB40};
constexpr uint32_t kCut2Fade[] = {0x801EBB50, 0x801EBBBC, 0x801EBBEC, 0x801EBC74, 0x801EBC9C};
constexpr uint32_t kCut2Sound353[] = {0x801EBCAC, 0x801EBCD8, 0x801EBCE8, 0x801EBCF8, 0x801EBD08};

// Cut 3.
constexpr uint32_t kCut3Camera[] = {0x801EBD18, 0x801EBD70, 0x801EBDC4, 0x801EBE3C, 0x801EBE90, 0x801EBEE4, 0x801EBF3C, 0x801EBF90, 0x801EBFE4, 0x801EC00C, 0x801EC0B8, 0x801EC10C, 0x801EC11C};
constexpr uint32_t kCut3Lights[] = {0x801EC12C, 0x801EC168, 0x801EC1F4, 0x801EC204, 0x801EC214, 0x801EC224, 0x801EC234};
constexpr uint32_t kCut3StageA[] = {0x801EC244, 0x801EC278, 0x801EC370, 0x801EC380};
constexpr uint32_t kCut3StageB[] = {0x801EC390, 0x801EC3FC, 0x801EC728, 0x801EC738};
// Cut 3's seven gated tables have three routines each and a stride of 0x64, from 0x801EC748 up to
// 0x801EC9A0; the next stride lands on the cast's first routine, 0x801ECA04.
constexpr uint32_t kCut3Gated1[] = {0x801EC748, 0x801EC78C, 0x801EC79C};
constexpr uint32_t kCut3Gated2[] = {0x801EC7AC, 0x801EC7F0, 0x801EC800};
constexpr uint32_t kCut3Gated3[] = {0x801EC810, 0x801EC854, 0x801EC864};
constexpr uint32_t kCut3Gated4[] = {0x801EC874, 0x801EC8B8, 0x801EC8C8};
constexpr uint32_t kCut3Gated5[] = {0x801EC8D8, 0x801EC91C, 0x801EC92C};
constexpr uint32_t kCut3Gated6[] = {0x801EC93C, 0x801EC980, 0x801EC990};
constexpr uint32_t kCut3Gated7[] = {0x801EC9A0, 0x801EC9E4, 0x801EC9F4};
constexpr uint32_t kCut3Cast[] = {0x801ECA04, 0x801ECAE8, 0x801ECBC4, 0x801ECC8C, 0x801ECC9C};
constexpr uint32_t kCut3Member1[] = {0x801ECCAC, 0x801ECCF0, 0x801ECDC0, 0x801ECDD0};
// The same length as cut 4's member 2 table, 34 routines, but the two spacings part after the
// fourth entry, so neither can be derived from the other by adding an offset.
constexpr uint32_t kCut3Member2[] = {0x801ECDE0, 0x801ECE24, 0x801ECF08, 0x801ECF18, 0x801ECF6C, 0x801ECFBC, 0x801ECFFC, 0x801ED050, 0x801ED0A8, 0x801ED14C, 0x801ED51C, 0x801ED570, 0x801ED5C4, 0x801ED5DC, 0x801ED744, 0x801ED798, 0x801ED7B0, 0x801ED850, 0x801ED8A4, 0x801ED8F4, 0x801ED934, 0x801ED988, 0x801ED9D8, 0x801EDA18, 0x801EDA6C, 0x801EDAC0, 0x801EDAD8, 0x801EDB78, 0x801EDBCC, 0x801EDC24, 0x801EDC74, 0x801EDCB4, 0x801EDD08, 0x801EDD18};
constexpr uint32_t kCut3Member3[] = {0x801EDD28, 0x801EDD74, 0x801EDE6C, 0x801EDED0, 0x801EDF00, 0x801EDF64, 0x801EDFE0, 0x801EDFF0};
constexpr uint32_t kCut3Fade[] = {0x801EE000, 0x801EE088, 0x801EE0B8, 0x801EE10C, 0x801EE178, 0x801EE1A0, 0x801EE1F4, 0x801EE204};
constexpr uint32_t kCut3Conductor[] = {0x801EE214, 0x801EE264, 0x801EE2B4, 0x801EE304, 0x801EE334, 0x801EE368, 0x801EE398, 0x801EE3C0, 0x801EE410, 0x801EE440, 0x801EE468, 0x801EE4D0, 0x801EE500, 0x801EE528, 0x801EE590, 0x801EE5C0, 0x801EE5E8, 0x801EE638, 0x801EE668, 0x801EE69C, 0x801EE6CC, 0x801EE6F4, 0x801EE744, 0x801EE774, 0x801EE7A8, 0x801EE7D8, 0x801EE800, 0x801EE850, 0x801EE880, 0x801EE8A8, 0x801EE8F8, 0x801EE928, 0x801EE95C, 0x801EE98C, 0x801EE9B4, 0x801EEA04, 0x801EEA34, 0x801EEA5C, 0x801EEA90, 0x801EEAC0, 0x801EEB28, 0x801EEB58, 0x801EEB8C, 0x801EEBBC, 0x801EEBE4, 0x801EEC4C, 0x801EEC7C, 0x801EECA4, 0x801EECF4, 0x801EED24, 0x801EED58, 0x801EED88, 0x801EEDB0, 0x801EEE00, 0x801EEE30, 0x801EEE58, 0x801EEEBC, 0x801EEEEC, 0x801EEF14, 0x801EEF7C, 0x801EEFAC, 0x801EEFD4, 0x801EEFE4};

// Cut 4.
constexpr uint32_t kCut4Lights[] = {0x801EF488, 0x801EF4C4, 0x801EF890, 0x801EF8B8, 0x801EF8E0, 0x801EF8F0, 0x801EF900};
// A routine that belongs to no script's table, so the step-order test has no line for it and only
// the whole-file test below counts it. Its address falls between the lights script's second and
// third routines, 0x801EF4C4 and 0x801EF890. Left out, cut 4 would come to 143 instead of 144.
constexpr uint32_t kCut4Routines[] = {0x801EF550};  // scene_lights_rotate_step
constexpr uint32_t kCut4StageA[] = {0x801EF910, 0x801EF944, 0x801EFA3C, 0x801EFA4C};
constexpr uint32_t kCut4StageB[] = {0x801EFA5C, 0x801EFAB0, 0x801EFE38, 0x801EFE48};
constexpr uint32_t kCut4Gated1[] = {0x801EFE58, 0x801EFE9C, 0x801EFEAC};
constexpr uint32_t kCut4Gated2[] = {0x801EFEBC, 0x801EFF00, 0x801EFF10};
constexpr uint32_t kCut4Gated3[] = {0x801EFF20, 0x801EFF64, 0x801EFF74};
constexpr uint32_t kCut4Gated4[] = {0x801EFF84, 0x801EFFC8, 0x801EFFD8};
constexpr uint32_t kCut4Gated5[] = {0x801EFFE8, 0x801F002C, 0x801F003C};
constexpr uint32_t kCut4Gated6[] = {0x801F004C, 0x801F0090, 0x801F00A0};
// The stride of 0x64 from cut 3 holds for cut 4's gated tables too, but this last one has a fourth
// routine at 0x801F0150, just ahead of the cast at 0x801F0160.
constexpr uint32_t kCut4Gated7[] = {0x801F00B0, 0x801F00F4, 0x801F0104, 0x801F0150};
// Cut 4 begins here in memory, 0x10 past the last routine of cut 3's conductor at 0x801EEFE4,
// although its table is declared after the stages and gated scripts.
constexpr uint32_t kCut4Opening[] = {0x801EEFF4, 0x801EF028, 0x801EF08C, 0x801EF09C};
constexpr uint32_t kCut4Camera[] = {0x801EF0AC, 0x801EF0FC, 0x801EF150, 0x801EF1A8, 0x801EF1FC, 0x801EF224, 0x801EF2E4, 0x801EF338, 0x801EF348, 0x801EF358, 0x801EF3A4, 0x801EF468, 0x801EF478};
constexpr uint32_t kCut4ClosingSound[] = {0x801F1E98, 0x801F1EC4, 0x801F1ED4, 0x801F1EE4, 0x801F1F30};
// The one table whose last routine isn't followed after 0x10 bytes: member 1 starts at 0x801F06FC,
// 0xC8 past 0x801F0634. The wider gap is in the addresses themselves and doesn't by itself mean a
// missing entry.
constexpr uint32_t kCut4Cast[] = {0x801F0160, 0x801F0244, 0x801F0320, 0x801F03E4, 0x801F0438, 0x801F0480, 0x801F0508, 0x801F055C, 0x801F056C, 0x801F0584, 0x801F0634};
constexpr uint32_t kCut4Member1[] = {0x801F06FC, 0x801F0740, 0x801F0810, 0x801F0820};
constexpr uint32_t kCut4Member3[] = {0x801F16B4, 0x801F1700, 0x801F17F8, 0x801F1808};
constexpr uint32_t kCut4Member2[] = {0x801F0830, 0x801F0874, 0x801F0958, 0x801F0968, 0x801F0978, 0x801F09C8, 0x801F0A08, 0x801F0A5C, 0x801F0AB0, 0x801F0AEC, 0x801F0DB4, 0x801F0E08, 0x801F0E5C, 0x801F0E74, 0x801F0FDC, 0x801F1030, 0x801F1048, 0x801F10E8, 0x801F113C, 0x801F118C, 0x801F11CC, 0x801F1220, 0x801F1270, 0x801F12B0, 0x801F1304, 0x801F1358, 0x801F1370, 0x801F1508, 0x801F155C, 0x801F15B0, 0x801F1600, 0x801F1640, 0x801F1694, 0x801F16A4};
constexpr uint32_t kCut4Fade[] = {0x801F1818, 0x801F1830, 0x801F1884, 0x801F18F0, 0x801F1920, 0x801F1974, 0x801F1984, 0x801F1994, 0x801F1A1C, 0x801F1A44};
constexpr uint32_t kCut4Messages[] = {0x801F1A54, 0x801F1A88, 0x801F1AB8, 0x801F1B20, 0x801F1B50, 0x801F1B78, 0x801F1BC8, 0x801F1BF8, 0x801F1C2C, 0x801F1C5C, 0x801F1C84, 0x801F1CEC, 0x801F1D1C, 0x801F1D44, 0x801F1DAC, 0x801F1DDC, 0x801F1E04, 0x801F1E38, 0x801F1E68, 0x801F1E78, 0x801F1E88};

using script_seen::of;
using script_seen::vrams;

// Each line takes a script's step table as a template argument, reads the routine addresses out of
// it and compares them with the typed table. The expectations don't stop the test, so one run
// reports each script that differs. A new script needs a line here and a span in the next test; a
// routine that moves between steps only needs its table reordered.
TEST(Scene101Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    EXPECT_EQ(vrams<&cut1_camera_script>(), of(kCamera));
    EXPECT_EQ(vrams<&cut1_light_script>(), of(kLights));
    EXPECT_EQ(vrams<&cut1_actor2_stage_script>(), of(kActor2Stage));
    EXPECT_EQ(vrams<&cut1_actor3_stage_script>(), of(kActor3Stage));
    EXPECT_EQ(vrams<&set_piece1_script>(), of(kSetPiece1));
    EXPECT_EQ(vrams<&set_piece2_script>(), of(kSetPiece2));
    EXPECT_EQ(vrams<&set_piece3_script>(), of(kSetPiece3));
    EXPECT_EQ(vrams<&set_piece4_script>(), of(kSetPiece4));
    EXPECT_EQ(vrams<&set_piece5_script>(), of(kSetPiece5));
    EXPECT_EQ(vrams<&set_piece6_script>(), of(kSetPiece6));
    EXPECT_EQ(vrams<&set_piece7_script>(), of(kSetPiece7));
    EXPECT_EQ(vrams<&set_piece8_script>(), of(kSetPiece8));
    EXPECT_EQ(vrams<&set_piece9_script>(), of(kSetPiece9));
    EXPECT_EQ(vrams<&cut1_cast_script>(), of(kCast));
    EXPECT_EQ(vrams<&cut1_member1_script>(), of(kMember1));
    EXPECT_EQ(vrams<&cut1_member2_script>(), of(kMember2));
    EXPECT_EQ(vrams<&cut1_member3_script>(), of(kMember3));
    EXPECT_EQ(vrams<&cut1_member4_script>(), of(kMember4));
    EXPECT_EQ(vrams<&cut1_fade_script>(), of(kFades));
    EXPECT_EQ(vrams<&cut1_conductor_script>(), of(kConductor));
    EXPECT_EQ(vrams<&cut2_sound_script>(), of(kCut2Sound));
    EXPECT_EQ(vrams<&cut2_camera_script>(), of(kCut2Camera));
    EXPECT_EQ(vrams<&cut2_light_script>(), of(kCut2Lights));
    EXPECT_EQ(vrams<&cut2_stage_script>(), of(kCut2Stage));
    EXPECT_EQ(vrams<&cut2_gated1_script>(), of(kCut2Gated1));
    EXPECT_EQ(vrams<&cut2_gated2_script>(), of(kCut2Gated2));
    EXPECT_EQ(vrams<&cut2_gated3_script>(), of(kCut2Gated3));
    EXPECT_EQ(vrams<&cut2_gated4_script>(), of(kCut2Gated4));
    EXPECT_EQ(vrams<&cut2_gated5_script>(), of(kCut2Gated5));
    EXPECT_EQ(vrams<&cut2_column_script>(), of(kCut2Column));
    EXPECT_EQ(vrams<&cut2_cast_script>(), of(kCut2Cast));
    EXPECT_EQ(vrams<&cut2_fade_script>(), of(kCut2Fade));
    EXPECT_EQ(vrams<&cut2_sound353_script>(), of(kCut2Sound353));
    EXPECT_EQ(vrams<&cut3_camera_script>(), of(kCut3Camera));
    EXPECT_EQ(vrams<&cut3_light_script>(), of(kCut3Lights));
    EXPECT_EQ(vrams<&cut3_stage_a_script>(), of(kCut3StageA));
    EXPECT_EQ(vrams<&cut3_stage_b_script>(), of(kCut3StageB));
    EXPECT_EQ(vrams<&cut3_gated1_script>(), of(kCut3Gated1));
    EXPECT_EQ(vrams<&cut3_gated2_script>(), of(kCut3Gated2));
    EXPECT_EQ(vrams<&cut3_gated3_script>(), of(kCut3Gated3));
    EXPECT_EQ(vrams<&cut3_gated4_script>(), of(kCut3Gated4));
    EXPECT_EQ(vrams<&cut3_gated5_script>(), of(kCut3Gated5));
    EXPECT_EQ(vrams<&cut3_gated6_script>(), of(kCut3Gated6));
    EXPECT_EQ(vrams<&cut3_gated7_script>(), of(kCut3Gated7));
    EXPECT_EQ(vrams<&cut3_cast_script>(), of(kCut3Cast));
    EXPECT_EQ(vrams<&cut3_member1_script>(), of(kCut3Member1));
    EXPECT_EQ(vrams<&cut3_member3_script>(), of(kCut3Member3));
    EXPECT_EQ(vrams<&cut3_fade_script>(), of(kCut3Fade));
    EXPECT_EQ(vrams<&cut3_conductor_script>(), of(kCut3Conductor));
    EXPECT_EQ(vrams<&cut4_light_script>(), of(kCut4Lights));
    EXPECT_EQ(vrams<&cut4_stage_a_script>(), of(kCut4StageA));
    EXPECT_EQ(vrams<&cut4_stage_b_script>(), of(kCut4StageB));
    EXPECT_EQ(vrams<&cut4_gated1_script>(), of(kCut4Gated1));
    EXPECT_EQ(vrams<&cut4_gated2_script>(), of(kCut4Gated2));
    EXPECT_EQ(vrams<&cut4_gated3_script>(), of(kCut4Gated3));
    EXPECT_EQ(vrams<&cut4_gated4_script>(), of(kCut4Gated4));
    EXPECT_EQ(vrams<&cut4_gated5_script>(), of(kCut4Gated5));
    EXPECT_EQ(vrams<&cut4_gated6_script>(), of(kCut4Gated6));
    EXPECT_EQ(vrams<&cut4_gated7_script>(), of(kCut4Gated7));
    EXPECT_EQ(vrams<&cut3_member2_script>(), of(kCut3Member2));
    EXPECT_EQ(vrams<&cut4_opening_script>(), of(kCut4Opening));
    EXPECT_EQ(vrams<&cut4_camera_script>(), of(kCut4Camera));
    EXPECT_EQ(vrams<&cut4_closing_sound_script>(), of(kCut4ClosingSound));
    EXPECT_EQ(vrams<&cut4_cast_script>(), of(kCut4Cast));
    EXPECT_EQ(vrams<&cut4_member1_script>(), of(kCut4Member1));
    EXPECT_EQ(vrams<&cut4_member2_script>(), of(kCut4Member2));
    EXPECT_EQ(vrams<&cut4_member3_script>(), of(kCut4Member3));
    EXPECT_EQ(vrams<&cut4_fade_script>(), of(kCut4Fade));
    EXPECT_EQ(vrams<&cut4_message_script>(), of(kCut4Messages));
}

TEST(Scene101Listing, File27HoldsTheCutsRoutinesEachOnceWithARoutineOfItsOwn) {
    // Collects the typed tables into one flat list, to be held against the whole file's rows. The
    // previous test looks at one script at a time and can't notice a row that belongs to none of
    // them.
    std::vector<uint32_t> listed;
    // The arrays differ in length and so in type, and a braced list needs one element type; naming
    // the span each time gives them a common one. A span is only a view, which is fine here
    // because the tables are constants that outlive the loop. A table missing from this list makes
    // the count below fail.
    for (auto l : {std::span<const uint32_t>(kCamera), std::span<const uint32_t>(kLights), std::span<const uint32_t>(kActor2Stage),
                   std::span<const uint32_t>(kActor3Stage), std::span<const uint32_t>(kSetPiece1), std::span<const uint32_t>(kSetPiece2),
                   std::span<const uint32_t>(kSetPiece3), std::span<const uint32_t>(kSetPiece4), std::span<const uint32_t>(kSetPiece5),
                   std::span<const uint32_t>(kSetPiece6), std::span<const uint32_t>(kSetPiece7), std::span<const uint32_t>(kSetPiece8),
                   std::span<const uint32_t>(kSetPiece9), std::span<const uint32_t>(kCast), std::span<const uint32_t>(kMember1),
                   std::span<const uint32_t>(kMember2), std::span<const uint32_t>(kMember3), std::span<const uint32_t>(kMember4),
                   std::span<const uint32_t>(kFades), std::span<const uint32_t>(kConductor), std::span<const uint32_t>(kCut2Sound),
                   std::span<const uint32_t>(kCut2Camera), std::span<const uint32_t>(kCut2Lights), std::span<const uint32_t>(kCut2Stage),
                   std::span<const uint32_t>(kCut2Gated1), std::span<const uint32_t>(kCut2Gated2), std::span<const uint32_t>(kCut2Gated3),
                   std::span<const uint32_t>(kCut2Gated4), std::span<const uint32_t>(kCut2Gated5), std::span<const uint32_t>(kCut2Column),
                   std::span<const uint32_t>(kCut2Cast), std::span<const uint32_t>(kCut2Fade), std::span<const uint32_t>(kCut2Sound353),
                   std::span<const uint32_t>(kCut3Camera), std::span<const uint32_t>(kCut3Lights), std::span<const uint32_t>(kCut3StageA),
                   std::span<const uint32_t>(kCut3StageB), std::span<const uint32_t>(kCut3Gated1), std::span<const uint32_t>(kCut3Gated2),
                   std::span<const uint32_t>(kCut3Gated3), std::span<const uint32_t>(kCut3Gated4), std::span<const uint32_t>(kCut3Gated5),
                   std::span<const uint32_t>(kCut3Gated6), std::span<const uint32_t>(kCut3Gated7), std::span<const uint32_t>(kCut3Cast),
                   std::span<const uint32_t>(kCut3Member1), std::span<const uint32_t>(kCut3Conductor), std::span<const uint32_t>(kCut3Member3),
                   std::span<const uint32_t>(kCut3Fade),
                   std::span<const uint32_t>(kCut4Lights), std::span<const uint32_t>(kCut4Routines),
                   std::span<const uint32_t>(kCut4StageA), std::span<const uint32_t>(kCut4StageB), std::span<const uint32_t>(kCut4Gated1),
                   std::span<const uint32_t>(kCut4Gated2), std::span<const uint32_t>(kCut4Gated3), std::span<const uint32_t>(kCut4Gated4),
                   std::span<const uint32_t>(kCut4Gated5), std::span<const uint32_t>(kCut4Gated6), std::span<const uint32_t>(kCut4Gated7),
                   std::span<const uint32_t>(kCut3Member2), std::span<const uint32_t>(kCut4Opening), std::span<const uint32_t>(kCut4Camera),
                   std::span<const uint32_t>(kCut4ClosingSound), std::span<const uint32_t>(kCut4Cast), std::span<const uint32_t>(kCut4Member1),
                   std::span<const uint32_t>(kCut4Member2), std::span<const uint32_t>(kCut4Member3), std::span<const uint32_t>(kCut4Fade),
                   std::span<const uint32_t>(kCut4Messages)})
        listed.insert(listed.end(), l.begin(), l.end());
    // 532 + 72 + 171 + 144 = 919. The assertion comes first and is fatal, so a table forgotten in
    // the loop or a lost entry is reported as a wrong count instead of as mismatched rows. When
    // routines are added, this number changes along with the tables.
    ASSERT_EQ(listed.size(), 919u);
    // The list goes over in the loop's order, which isn't address order: cut 4's seventh gated
    // table ends at 0x801F0150 and is followed by cut 3's member 2 at 0x801ECDE0.
    gametest::expect_rows_exactly(kFile, listed);
}

using script_seen::Seen;
using script_seen::seen;

// A conductor's lists consume `triples` triples from `from` in order, without gaps.
void expect_lists_in_order(const Seen& c, uint32_t from, uint32_t triples) {
    // The next expected address and the number of triples so far. The walk starts from the
    // caller's address and not from the first list, so a first list in the wrong place fails too.
    uint32_t at = from, n = 0;
    for (const auto& [table, count] : c.lists) {
        // The expected address is built up from the counts and never reset to the table just seen.
        // One misplaced list therefore gives one failure, while a wrong count puts out the check
        // of every list after it; the first failure is the one to look at.
        EXPECT_EQ(table, at);
        // A triple takes 12 bytes. A list of two at 0x801F4134 would put the next one at
        // 0x801F414C.
        at += 12 * count;
        n += count;
    }
    // Without this total a script with no lists at all, or one that stops early, would pass, since
    // the loop only checks the lists it finds.
    EXPECT_EQ(n, triples);
}

TEST(Scene101Listing, TheConductorsListsAndMessagesComeInOrder) {
    const Seen c = seen<&cut1_conductor_script>();
    // 47 triples of 12 bytes are 564 bytes, or 0x234, so the lists end just before 0x801F4368.
    // That agrees with the last byte the header gives, 0x801F4367.
    expect_lists_in_order(c, 0x801F4134, 47u);
    const std::vector<uint32_t> messages = {0x801F1F40, 0x801F1FAC, 0x801F20D0, 0x801F218C, 0x801F2294, 0x801F2440,
                                            0x801F25B4, 0x801F2610, 0x801F28A0, 0x801F29E0, 0x801F2A88, 0x801F2CEC,
                                            0x801F2DF8, 0x801F2F74, 0x801F3080, 0x801F320C, 0x801F32B8, 0x801F3340};
    EXPECT_EQ(c.messages, messages);
    // The 32 steps at which the conductor tests its partners. The program test lists the same
    // numbers in the same order and pairs them by position with the gates it watches, so a change
    // here has to be made there as well.
    const std::vector<int32_t> tests = {4, 6, 10, 14, 17, 22, 27, 30, 35, 38, 43, 46, 51, 54, 57, 62, 65, 70, 72, 77, 80, 83, 86, 91, 96, 101,
                                        111, 116, 119, 124, 127, 132};
    EXPECT_EQ(c.wait_tests, tests);
}

TEST(Scene101Listing, EveryGateOnTheConductorKeysOnAWaitTestButTheNamedOnes) {
    const Seen c = seen<&cut1_conductor_script>();
    // A set because only membership is asked below; the order of the wait tests is already checked
    // by the test before this one.
    const std::set<int32_t> tests(c.wait_tests.begin(), c.wait_tests.end());
    // The order matters: the expected exceptions and counts further down are given in this order,
    // and the last check takes cut 2's sounds as the final element. A script added here needs its
    // count at the same position, and the sounds must stay last.
    std::vector<Seen> gated = {seen<&cut1_camera_script>(), seen<&cut1_cast_script>(), seen<&cut1_member1_script>(),
                               seen<&cut1_member2_script>(), seen<&cut1_member3_script>(), seen<&cut1_fade_script>(),
                               seen<&cut2_sound_script>()};
    std::vector<int32_t> other;
    std::vector<size_t> counts;
    for (const Seen& s : gated) {
        // The number of gates is recorded next to the exceptions because a script that yielded no
        // thresholds would otherwise pass the membership check without a single comparison.
        counts.push_back(s.thresholds.size());
        for (int32_t t : s.thresholds)
            if (!tests.count(t)) other.push_back(t);
    }
    // Steps 15 and 102 lie just after the wait tests 14 and 101 and aren't wait tests themselves.
    // They come in the order of the scripts above, the camera's first and then the cast's.
    EXPECT_EQ(other, (std::vector<int32_t>{15, 102})) << "the camera's step 7 and the cast's step 5";
    // The counts add up to 49 gates, of which 47 key on wait tests once the two exceptions are
    // taken off. The cast has a single gate, so its exception is the only one it has; the camera
    // keeps eleven of its twelve on wait tests.
    EXPECT_EQ(counts, (std::vector<size_t>{12, 1, 14, 16, 2, 2, 2}));
    // For the other six scripts this test checks only the number of gates and their membership;
    // here the exact steps are fixed as well, because cut 2's sounds depend on the conductor of
    // cut 1.
    EXPECT_EQ(gated.back().thresholds, (std::vector<int32_t>{4, 91})) << "cut 2's sounds at the conductor's steps 4 and 91";
}

// Cut 3's conductor: 22 triples from 0x801F4978 in order, its eight messages
// in order, its fifteen wait tests; the camera's gates on actor 7 key on them.
TEST(Scene101Listing, CutThreesConductorListsMessagesAndTheCamerasGates) {
    const Seen c = seen<&cut3_conductor_script>();
    // 22 triples are 264 bytes, or 0x108, so this run of lists ends just before 0x801F4A80.
    expect_lists_in_order(c, 0x801F4978, 22u);
    EXPECT_EQ(c.messages, (std::vector<uint32_t>{0x801F33A0, 0x801F346C, 0x801F34B8, 0x801F35A8, 0x801F3728, 0x801F37C0, 0x801F37EC,
                                                 0x801F38E4}));
    // The steps that the gates of cut 3, and most of cut 4's, have to name. The last test of the
    // file builds its lookup set from this same script.
    EXPECT_EQ(c.wait_tests, (std::vector<int32_t>{3, 8, 11, 14, 17, 22, 27, 30, 35, 40, 45, 48, 53, 56, 59}));
    // The collected thresholds cover only gates on the conductor, which is why the camera's step 2
    // leaves no number here; the last test finds that step by another route.
    EXPECT_EQ(seen<&cut3_camera_script>().thresholds, (std::vector<int32_t>{11, 14, 40, 45, 56, 59}))
        << "step 2 tests actor 4's slot 2, not the conductor";
    // The fades share the conductor's last two wait tests with the camera, so 56 and 59 each
    // release both scripts.
    EXPECT_EQ(seen<&cut3_fade_script>().thresholds, (std::vector<int32_t>{56, 59}));
    // Member 3's step 5 reads the conductor's step 38, its sixth message's wait, not a wait test.
    EXPECT_EQ(seen<&cut3_member3_script>().thresholds, (std::vector<int32_t>{38}));
}

}  // namespace scene_101_listing_test

namespace scene_101_listing_test {

// The steps of a script whose trigger reads actor 4's slot 2.
template <const auto* S>
std::vector<int32_t> steps_on_actor4_slot2() {
    // Rows of a script can have different trigger types, so the visitor is a generic lambda. A row
    // whose trigger has no member t is dropped at compile time; for the others each test held in t
    // is looked at in turn, which also finds an actor test that is combined with other conditions.
    std::vector<int32_t> out;
    S->each([&](const auto& row) {
        if constexpr (requires { row.trigger.t; })
            game::steps::apply(
                [&](const auto&... f) {
                    (
                        [&] {
                            // The type is checked at compile time because other kinds of test need
                            // not have an actor or a slot, and the line below wouldn't compile for
                            // them. The decay strips the const reference before the comparison;
                            // without it no test would ever match. A row with two matching tests
                            // would be listed twice.
                            if constexpr (std::is_same_v<std::decay_t<decltype(f)>, game::steps::ActorStep>)
                                if (f.actor == 4 && f.slot == 2) out.push_back(row.index);
                        }(),
                        ...);
                },
                row.trigger.t);
    });
    // Steps come out in the order the script's rows are visited. Only actor and slot are compared,
    // so the step number that the trigger waits for isn't part of the result.
    return out;
}

// Every gate of cuts 3 and 4 on actor 7 keys on a wait test of the conductor
// bound there: cut 3's conductor for the kind-50 members, cut 4's camera,
// opening and cast; cut 4's message script for its fades. The exceptions
// (the camera's step 2 and member 3's step 4 on actor 4's slot 2, member 3's
// step 5 on the conductor's step 38) stand apart.
TEST(Scene101Listing, CutsThreeAndFourGateOnTheirConductorsWaitTests) {
    const Seen c3 = seen<&cut3_conductor_script>();
    // Cut 4's member 2, camera, opening and cast are held against this set too, since they gate on
    // cut 3's conductor. Renumbering that conductor's steps therefore affects both cuts.
    const std::set<int32_t> tests3(c3.wait_tests.begin(), c3.wait_tests.end());
    // Thirteen of the conductor's fifteen wait tests, in order. The two left out, 56 and 59, are
    // the ones cut 3's fades key on.
    EXPECT_EQ(seen<&cut3_member2_script>().thresholds,
              (std::vector<int32_t>{3, 8, 11, 14, 17, 22, 27, 30, 35, 40, 45, 48, 53}));
    // Cut 3's member 2 list without its first entry: step 3 is missing here, and cut 4's camera
    // gates on it instead.
    EXPECT_EQ(seen<&cut4_member2_script>().thresholds, (std::vector<int32_t>{8, 11, 14, 17, 22, 27, 30, 35, 40, 45, 48, 53}));
    EXPECT_EQ(seen<&cut4_camera_script>().thresholds, (std::vector<int32_t>{3, 11, 14}));
    // A single gate, on the wait test that also releases cut 3's camera and fades.
    EXPECT_EQ(seen<&cut4_opening_script>().thresholds, (std::vector<int32_t>{56}));
    EXPECT_EQ(seen<&cut4_cast_script>().thresholds, (std::vector<int32_t>{11, 14}));
    // The lists above fix the numbers; this loop ties them to the conductor, so if its wait tests
    // move, each gate left behind is named by the printed step. Cut 3's member 3 and cut 4's fades
    // are kept out: the first reads step 38, and the second gates on another script, whose step 6
    // isn't in this set.
    for (const Seen& s : {seen<&cut3_member2_script>(), seen<&cut3_camera_script>(), seen<&cut3_fade_script>(),
                          seen<&cut4_member2_script>(), seen<&cut4_camera_script>(), seen<&cut4_opening_script>(),
                          seen<&cut4_cast_script>()})
        for (int32_t t : s.thresholds) EXPECT_TRUE(tests3.count(t)) << t;
    // The exceptions: actor 4's slot 2 at its step 8 (the camera's step 2, member 3's step 4), and step 38.
    EXPECT_EQ(steps_on_actor4_slot2<&cut3_camera_script>(), (std::vector<int32_t>{2}));
    EXPECT_EQ(steps_on_actor4_slot2<&cut3_member3_script>(), (std::vector<int32_t>{4}));
    // Step 38 falls between the wait tests 35 and 40. Should it ever become a wait test, member 3
    // would no longer be an exception and could join the loop above.
    EXPECT_FALSE(tests3.count(38)) << "member 3's step 5 reads a message wait";

    // Cut 4's own message script, the one its fades follow. Its wait tests 3, 11 and 14 also occur
    // among those of cut 3's conductor, so the number alone doesn't tell which script a gate
    // means.
    const Seen m4 = seen<&cut4_message_script>();
    EXPECT_EQ(m4.wait_tests, (std::vector<int32_t>{3, 6, 11, 14}));
    // Only the first two of the four wait tests are used by the fades. The lists checked next hold
    // seven triples, 84 bytes or 0x54, and so end just before 0x801F4E40.
    EXPECT_EQ(seen<&cut4_fade_script>().thresholds, (std::vector<int32_t>{3, 6}));
    // Cut 4's message script: seven triples from 0x801F4DEC in order, its three messages in order.
    expect_lists_in_order(m4, 0x801F4DEC, 7u);
    // The three texts lie 0x5C bytes apart and come after cut 3's last message at 0x801F38E4.
    EXPECT_EQ(m4.messages, (std::vector<uint32_t>{0x801F395C, 0x801F39B8, 0x801F3A14}));
}

}  // namespace scene_101_listing_test
