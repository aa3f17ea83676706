// Code file 28's rows written so far against the Interfaces lists of cuts 1
// and 2 (typed apart from the tables): each script's routines in step order,
// the module's first routine, 881 rows from 0x801E1BE0 to 0x801F20BC each
// registered once. Cut 1: the conductor's 44 lists read the triples from
// 0x80205988 to 0x80205DA7 whole and in order, its fifteen messages in order;
// every gate on the conductor keys on one of its wait tests but the two the
// cut names (the message start at 76, the fade script's 167 without the list),
// and each list holds as many triples as the gates keyed on the test after
// it. Cut 2: 49 lists from 0x80206544 in order, 22 messages, and each
// meeting's partners as the conductor's tables name them (the module's
// second part's script from 0x801F20CC aside).
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "game/code_files.h"
#include "game/scene_102/cut1_camera.h"
#include "game/scene_102/cut1_cast.h"
#include "game/scene_102/cut1_conductor.h"
#include "game/scene_102/cut1_fades.h"
#include "game/scene_102/cut1_members.h"
#include "game/scene_102/cut1_stage.h"
#include "game/scene_102/cut2_camera.h"
#include "game/scene_102/cut2_cast.h"
#include "game/scene_102/cut2_conductor.h"
#include "game/scene_102/cut2_members.h"
#include "game/scene_102/cut2_members_3_to_5.h"
#include "game/scene_102/cut2_stage.h"
#include "game/scene_102/scene_102.h"
#include "game/vram/scene_102.h"
#include "tests/game/scene_102/scene_102_seen.h"
#include <gtest/gtest.h>

#include "tests/game/scene_steps/script_seen.h"

namespace scene_102_listing_test {

using namespace game::scene_102;  // NOLINT
using scene_102_seen::Seen;
using scene_102_seen::seen;

// The arrays from here to kC2Conductor each hold one script's routine addresses, and the index is
// the step. In address order the scripts abut: a script's last address plus 0x10 is the next
// script's first, as 0x801E2EA8 here leads to 0x801E2EB8 in kStage1. That gives a quick check on a
// typed value. The values are written out by hand because copying them from the script tables
// would make the comparisons below prove nothing.
constexpr uint32_t kLights[] = {0x801E2C08, 0x801E2C44, 0x801E2CA8, 0x801E2CB8, 0x801E2D14, 0x801E2DA4, 0x801E2DF8, 0x801E2E4C, 0x801E2E98, 0x801E2EA8};
constexpr uint32_t kStage1[] = {0x801E2EB8, 0x801E2EEC, 0x801E2FE4, 0x801E2FF4, 0x801E3004};
constexpr uint32_t kStage2[] = {0x801E3014, 0x801E3068, 0x801E3484, 0x801E3494, 0x801E34A4};
// The five waiting scripts share one shape: steps at +0, +0x44, +0x54 and +0x64 from the script's
// start, with starts 0x74 apart (0x801E34B4, 0x801E3528, 0x801E359C and so on). An address that
// breaks this spacing is a typing slip.
constexpr uint32_t kWaitingA[] = {0x801E34B4, 0x801E34F8, 0x801E3508, 0x801E3518};
constexpr uint32_t kWaitingB[] = {0x801E3528, 0x801E356C, 0x801E357C, 0x801E358C};
constexpr uint32_t kWaitingC[] = {0x801E359C, 0x801E35E0, 0x801E35F0, 0x801E3600};
constexpr uint32_t kWaitingD[] = {0x801E3610, 0x801E3654, 0x801E3664, 0x801E3674};
constexpr uint32_t kWaitingE[] = {0x801E3684, 0x801E36C8, 0x801E36D8, 0x801E36E8};
constexpr uint32_t kCast[] = {0x801E36F8, 0x801E3814, 0x801E3938, 0x801E39F8, 0x801E3A28, 0x801E3A38, 0x801E3A90, 0x801E3CD8, 0x801E3D2C, 0x801E3D3C};
// The camera's script has the lowest addresses of cut 1's scripts, although it is declared after
// the lights and the cast. The order of declaration carries no meaning, since the whole-file test
// sorts the addresses before it compares them.
constexpr uint32_t kCamera[] = {0x801E1C00, 0x801E1C34, 0x801E1CF8, 0x801E1D08, 0x801E1D64, 0x801E1DC0, 0x801E1E7C, 0x801E1ED0, 0x801E1F2C, 0x801E1FD4, 0x801E2028, 0x801E207C, 0x801E20D8, 0x801E212C, 0x801E2180, 0x801E21D8, 0x801E222C, 0x801E2288, 0x801E233C, 0x801E2390, 0x801E23E4, 0x801E2440, 0x801E2494, 0x801E24E8, 0x801E2540, 0x801E2594, 0x801E25E8, 0x801E2638, 0x801E268C, 0x801E26E0, 0x801E2738, 0x801E278C, 0x801E27E0, 0x801E283C, 0x801E2890, 0x801E28EC, 0x801E2994, 0x801E29E8, 0x801E2A3C, 0x801E2A94, 0x801E2AE8, 0x801E2B3C, 0x801E2B94, 0x801E2BE8, 0x801E2BF8};
constexpr uint32_t kMember1[] = {0x801E3D4C, 0x801E3D90, 0x801E3E5C, 0x801E3E6C, 0x801E3E98, 0x801E3F20, 0x801E3F74, 0x801E3FC8, 0x801E4014, 0x801E40E8, 0x801E413C, 0x801E4190, 0x801E41BC, 0x801E4244, 0x801E4298, 0x801E42F0, 0x801E44EC, 0x801E4540, 0x801E4598, 0x801E4648, 0x801E469C, 0x801E46F0, 0x801E4738, 0x801E47C0, 0x801E4814, 0x801E4868, 0x801E492C, 0x801E493C, 0x801E4990, 0x801E49E4, 0x801E4AA0, 0x801E4AB0, 0x801E4B04, 0x801E4B58, 0x801E4B84, 0x801E4C0C, 0x801E4C60, 0x801E4CB4, 0x801E4CFC, 0x801E4D2C, 0x801E4D80, 0x801E4DD4, 0x801E4E1C, 0x801E4E4C, 0x801E4EA0, 0x801E4EF4, 0x801E4F20, 0x801E4FA8, 0x801E4FFC, 0x801E5050, 0x801E507C, 0x801E5104, 0x801E5158, 0x801E51AC, 0x801E51D8, 0x801E5260, 0x801E52B4, 0x801E5308, 0x801E5334, 0x801E53BC, 0x801E5410, 0x801E5420};
constexpr uint32_t kMember2[] = {0x801E5430, 0x801E5474, 0x801E554C, 0x801E555C, 0x801E55B0, 0x801E5684, 0x801E5694, 0x801E56E8, 0x801E56F8};
constexpr uint32_t kMember3[] = {0x801E5708, 0x801E574C, 0x801E5834, 0x801E5844, 0x801E5898, 0x801E597C, 0x801E598C, 0x801E59E0, 0x801E59F0};
constexpr uint32_t kMember4[] = {0x801E5A00, 0x801E5A44, 0x801E5B3C, 0x801E5B4C, 0x801E5BA0, 0x801E5C94, 0x801E5CA4, 0x801E5CB4};
constexpr uint32_t kMember5[] = {0x801E5CC4, 0x801E5D08, 0x801E5E10, 0x801E5E20, 0x801E5E74, 0x801E5F78, 0x801E5FA8, 0x801E5FFC, 0x801E606C, 0x801E609C, 0x801E60F0, 0x801E6100};
constexpr uint32_t kMember6[] = {0x801E6110, 0x801E6154, 0x801E626C, 0x801E627C, 0x801E62D0, 0x801E6404, 0x801E6434, 0x801E6488, 0x801E64E0, 0x801E65E4, 0x801E6638, 0x801E66A8, 0x801E66D8, 0x801E672C, 0x801E673C};
// Entry 26, 0x801E6F10, is the step whose threshold of 167 is read without the wait list. It is
// the one expected in bare_thresholds below, so inserting or removing a row before it shifts the
// step that the expectation is about.
constexpr uint32_t kFades[] = {0x801E674C, 0x801E67B8, 0x801E67E8, 0x801E67F8, 0x801E684C, 0x801E68B8, 0x801E68E0, 0x801E6934, 0x801E6988, 0x801E69E0, 0x801E6A10, 0x801E6A64, 0x801E6AD0, 0x801E6AF8, 0x801E6B4C, 0x801E6BA0, 0x801E6C0C, 0x801E6C3C, 0x801E6C90, 0x801E6CE4, 0x801E6D50, 0x801E6D78, 0x801E6DCC, 0x801E6E20, 0x801E6E8C, 0x801E6EBC, 0x801E6F10, 0x801E6F50, 0x801E6FC4, 0x801E6FEC, 0x801E6FFC};
constexpr uint32_t kSound[] = {0x801E95C4, 0x801E95D4, 0x801E95E4, 0x801E95F4, 0x801E9648, 0x801E9674, 0x801E96C8, 0x801E96D8};
// There are 169 entries, steps 0 to 168. The wait tests and gate thresholds used further down are
// indexes into this script, so threshold 167 is its last entry but one, 0x801E95A4. A row added in
// the middle would shift every later number.
constexpr uint32_t kConductor[] = {0x801E700C, 0x801E7048, 0x801E7058, 0x801E708C, 0x801E70BC, 0x801E710C, 0x801E713C, 0x801E7164, 0x801E71B4, 0x801E71E4, 0x801E7218, 0x801E7248, 0x801E7270, 0x801E72C0, 0x801E72F0, 0x801E7318, 0x801E7380, 0x801E73B0, 0x801E73D8, 0x801E7440, 0x801E7470, 0x801E7498, 0x801E74E8, 0x801E7518, 0x801E754C, 0x801E757C, 0x801E75A4, 0x801E75F4, 0x801E7624, 0x801E764C, 0x801E769C, 0x801E76CC, 0x801E76F4, 0x801E775C, 0x801E778C, 0x801E77B4, 0x801E7804, 0x801E7834, 0x801E785C, 0x801E78C0, 0x801E78F0, 0x801E7918, 0x801E797C, 0x801E79AC, 0x801E79D4, 0x801E7A3C, 0x801E7A6C, 0x801E7AA0, 0x801E7AD0, 0x801E7AF8, 0x801E7B60, 0x801E7B90, 0x801E7BB8, 0x801E7C20, 0x801E7C50, 0x801E7C84, 0x801E7CB4, 0x801E7CDC, 0x801E7D44, 0x801E7D74, 0x801E7D9C, 0x801E7E04, 0x801E7E34, 0x801E7E5C, 0x801E7EC4, 0x801E7EF4, 0x801E7F1C, 0x801E7F80, 0x801E7FB0, 0x801E7FD8, 0x801E803C, 0x801E806C, 0x801E80A0, 0x801E80D0, 0x801E80F8, 0x801E8148, 0x801E8178, 0x801E81AC, 0x801E81DC, 0x801E8204, 0x801E8254, 0x801E8284, 0x801E82AC, 0x801E82FC, 0x801E832C, 0x801E8354, 0x801E83A4, 0x801E83D4, 0x801E83FC, 0x801E8460, 0x801E8490, 0x801E84B8, 0x801E851C, 0x801E854C, 0x801E8574, 0x801E85C4, 0x801E85F4, 0x801E8628, 0x801E8658, 0x801E8680, 0x801E86D0, 0x801E8700, 0x801E8728, 0x801E8790, 0x801E87C0, 0x801E87F4, 0x801E8824, 0x801E884C, 0x801E88B4, 0x801E88E4, 0x801E890C, 0x801E895C, 0x801E898C, 0x801E89C0, 0x801E89F0, 0x801E8A18, 0x801E8A68, 0x801E8A98, 0x801E8AC0, 0x801E8B28, 0x801E8B58, 0x801E8B8C, 0x801E8BBC, 0x801E8BE4, 0x801E8C4C, 0x801E8C7C, 0x801E8CA4, 0x801E8D08, 0x801E8D38, 0x801E8D60, 0x801E8DC4, 0x801E8DF4, 0x801E8E1C, 0x801E8E84, 0x801E8EB4, 0x801E8EDC, 0x801E8F44, 0x801E8F74, 0x801E8F9C, 0x801E8FAC, 0x801E8FBC, 0x801E8FF0, 0x801E9020, 0x801E9030, 0x801E9094, 0x801E90C4, 0x801E90F8, 0x801E9128, 0x801E9150, 0x801E91B4, 0x801E91E4, 0x801E920C, 0x801E9274, 0x801E92A4, 0x801E92D8, 0x801E9308, 0x801E9330, 0x801E9398, 0x801E93C8, 0x801E93F0, 0x801E9440, 0x801E9470, 0x801E94A4, 0x801E94D4, 0x801E94FC, 0x801E954C, 0x801E957C, 0x801E95A4, 0x801E95B4};

// Cut 2.
constexpr uint32_t kC2Lights[] = {0x801EACF0, 0x801EAD2C, 0x801EAD90, 0x801EADA0, 0x801EADB0, 0x801EADC0};
constexpr uint32_t kC2Stage1[] = {0x801EADD0, 0x801EAE04, 0x801EAEFC, 0x801EAF0C, 0x801EAF1C, 0x801EAF2C};
constexpr uint32_t kC2Stage2[] = {0x801EAF3C, 0x801EAF90, 0x801EB394, 0x801EB3A4, 0x801EB3B4};
constexpr uint32_t kC2Swing[] = {0x801EB3C4, 0x801EB408, 0x801EB418, 0x801EB470, 0x801EB570, 0x801EB5C4, 0x801EB5D4};
// This script lies between kC2Idle2, which ends at 0x801EB6DC, and kC2Idle3, which starts at
// 0x801EB928. Its place next to kC2Swing in the source is therefore not its place in memory.
constexpr uint32_t kC2Sink[] = {0x801EB6EC, 0x801EB730, 0x801EB740, 0x801EB798, 0x801EB8B4, 0x801EB908, 0x801EB918};
// The four idle scripts have five routines each at +0, +0x44, +0x54, +0x64 and +0x74. The first
// two follow one another directly, as do the last two, and the sink script separates the pairs.
constexpr uint32_t kC2Idle1[] = {0x801EB5E4, 0x801EB628, 0x801EB638, 0x801EB648, 0x801EB658};
constexpr uint32_t kC2Idle2[] = {0x801EB668, 0x801EB6AC, 0x801EB6BC, 0x801EB6CC, 0x801EB6DC};
constexpr uint32_t kC2Idle3[] = {0x801EB928, 0x801EB96C, 0x801EB97C, 0x801EB98C, 0x801EB99C};
constexpr uint32_t kC2Idle4[] = {0x801EB9AC, 0x801EB9F0, 0x801EBA00, 0x801EBA10, 0x801EBA20};
// The first address, 0x801E96E8, also serves as this script's identity in kCut2Meetings. The same
// holds for the other cut 2 scripts that have gates, so a changed first entry has to be changed
// there as well.
constexpr uint32_t kC2Camera[] = {0x801E96E8, 0x801E976C, 0x801E9818, 0x801E9864, 0x801E9908, 0x801E9954, 0x801E9A00, 0x801E9A10, 0x801E9A64, 0x801E9AB8, 0x801E9B0C, 0x801E9B68, 0x801E9BBC, 0x801E9C10, 0x801E9C6C, 0x801E9CC0, 0x801E9D14, 0x801E9D70, 0x801E9DC4, 0x801E9E18, 0x801E9E70, 0x801E9EC4, 0x801E9F20, 0x801E9FDC, 0x801EA030, 0x801EA084, 0x801EA0E0, 0x801EA134, 0x801EA188, 0x801EA1E0, 0x801EA234, 0x801EA290, 0x801EA354, 0x801EA3A8, 0x801EA3FC, 0x801EA458, 0x801EA4AC, 0x801EA500, 0x801EA55C, 0x801EA5B0, 0x801EA604, 0x801EA660, 0x801EA6B4, 0x801EA710, 0x801EA7CC, 0x801EA820, 0x801EA874, 0x801EA8D0, 0x801EA924, 0x801EA980, 0x801EAA24, 0x801EAA78, 0x801EAACC, 0x801EAB24, 0x801EAB78, 0x801EABD4, 0x801EAC7C, 0x801EACD0, 0x801EACE0};
constexpr uint32_t kC2Cast[] = {0x801EBA30, 0x801EBB64, 0x801EBC64, 0x801EBD2C, 0x801EBE14, 0x801EC0A8, 0x801EC0B8, 0x801EC110, 0x801EC274, 0x801EC284, 0x801EC2D8, 0x801EC32C, 0x801EC38C, 0x801EC39C, 0x801EC3F0, 0x801EC444, 0x801EC4CC, 0x801EC4DC, 0x801EC530, 0x801EC540};
constexpr uint32_t kC2Member1[] = {0x801EC550, 0x801EC594, 0x801EC674, 0x801EC6D8, 0x801EC708, 0x801EC76C, 0x801EC79C, 0x801EC7E8, 0x801EC870, 0x801EC880, 0x801EC8D4, 0x801EC900, 0x801EC988, 0x801EC9DC, 0x801ECA30, 0x801ECA5C, 0x801ECAE4, 0x801ECB38, 0x801ECB8C, 0x801ECBD8, 0x801ECCAC, 0x801ECD00, 0x801ECD54, 0x801ECD80, 0x801ECE08, 0x801ECE5C, 0x801ECEB0, 0x801ECEDC, 0x801ECF64, 0x801ECFB8, 0x801ECFC8};
constexpr uint32_t kC2Member2[] = {0x801ECFD8, 0x801ED01C, 0x801ED104, 0x801ED168, 0x801ED198, 0x801ED1FC, 0x801ED22C, 0x801ED278, 0x801ED2F8, 0x801ED308, 0x801ED334, 0x801ED3BC, 0x801ED410, 0x801ED464, 0x801ED490, 0x801ED518, 0x801ED56C, 0x801ED5C0, 0x801ED5F0, 0x801ED794, 0x801ED7E8, 0x801ED83C, 0x801ED868, 0x801ED8F0, 0x801ED944, 0x801ED998, 0x801ED9E4, 0x801EDAB8, 0x801EDB0C, 0x801EDB60, 0x801EDB8C, 0x801EDC14, 0x801EDC68, 0x801EDCBC, 0x801EDCE8, 0x801EDD70, 0x801EDDC4, 0x801EDE18, 0x801EDE44, 0x801EDECC, 0x801EDF20, 0x801EDF74, 0x801EDFBC, 0x801EDFEC, 0x801EE040, 0x801EE094, 0x801EE0DC, 0x801EE10C, 0x801EE160, 0x801EE1B4, 0x801EE1FC, 0x801EE22C, 0x801EE280, 0x801EE2D4, 0x801EE31C, 0x801EE34C, 0x801EE3A0, 0x801EE3F4, 0x801EE420, 0x801EE4A8, 0x801EE4FC, 0x801EE550, 0x801EE598, 0x801EE5C8, 0x801EE61C, 0x801EE62C};
constexpr uint32_t kC2Member3[] = {0x801EE63C, 0x801EE680, 0x801EE778, 0x801EE890, 0x801EEA28, 0x801EEA38, 0x801EEA80, 0x801EEA90, 0x801EEAE4, 0x801EEAF4};
constexpr uint32_t kC2Member4[] = {0x801EEB04, 0x801EEB48, 0x801EEC40, 0x801EEC50, 0x801EECA4, 0x801EEDC0, 0x801EEDF0, 0x801EEE44, 0x801EEE98, 0x801EEED8, 0x801EEF2C, 0x801EEF3C};
constexpr uint32_t kC2Member5[] = {0x801EEF4C, 0x801EEF90, 0x801EF09C, 0x801EF0AC, 0x801EF100, 0x801EF20C, 0x801EF21C, 0x801EF270, 0x801EF280};
constexpr uint32_t kC2Fade[] = {0x801EF290, 0x801EF2FC, 0x801EF32C, 0x801EF33C, 0x801EF394, 0x801EF418, 0x801EF48C, 0x801EF4B4, 0x801EF508, 0x801EF518};
// The last entry, 0x801F20BC, is the highest address these arrays cover. The next script starts
// 0x10 later at 0x801F20CC, which is the cut-off used when the registered rows are collected.
constexpr uint32_t kC2Conductor[] = {0x801EF528, 0x801EF538, 0x801EF56C, 0x801EF59C, 0x801EF600, 0x801EF630, 0x801EF658, 0x801EF6A8, 0x801EF6D8, 0x801EF70C, 0x801EF73C, 0x801EF764, 0x801EF7B4, 0x801EF7E4, 0x801EF80C, 0x801EF870, 0x801EF8A0, 0x801EF8D4, 0x801EF904, 0x801EF92C, 0x801EF990, 0x801EF9C0, 0x801EF9E8, 0x801EFA50, 0x801EFA80, 0x801EFAB4, 0x801EFAE4, 0x801EFB0C, 0x801EFB74, 0x801EFBA4, 0x801EFBCC, 0x801EFC1C, 0x801EFC4C, 0x801EFC80, 0x801EFCB0, 0x801EFCD8, 0x801EFD28, 0x801EFD58, 0x801EFD80, 0x801EFDE4, 0x801EFE14, 0x801EFE48, 0x801EFE78, 0x801EFEA0, 0x801EFF04, 0x801EFF34, 0x801EFF5C, 0x801EFFC4, 0x801EFFF4, 0x801F0028, 0x801F0058, 0x801F0080, 0x801F00E8, 0x801F0118, 0x801F0140, 0x801F01A8, 0x801F01D8, 0x801F0200, 0x801F0268, 0x801F0298, 0x801F02C0, 0x801F0310, 0x801F0340, 0x801F0368, 0x801F03B8, 0x801F03E8, 0x801F0410, 0x801F0444, 0x801F0474, 0x801F04DC, 0x801F050C, 0x801F0540, 0x801F0570, 0x801F0598, 0x801F0600, 0x801F0630, 0x801F0658, 0x801F06A8, 0x801F06D8, 0x801F070C, 0x801F073C, 0x801F0764, 0x801F07B4, 0x801F07E4, 0x801F080C, 0x801F0870, 0x801F08A0, 0x801F08D4, 0x801F0904, 0x801F092C, 0x801F0990, 0x801F09C0, 0x801F09E8, 0x801F0A38, 0x801F0A68, 0x801F0A9C, 0x801F0ACC, 0x801F0AF4, 0x801F0B44, 0x801F0B74, 0x801F0B9C, 0x801F0C00, 0x801F0C30, 0x801F0C58, 0x801F0CBC, 0x801F0CEC, 0x801F0D14, 0x801F0D48, 0x801F0D78, 0x801F0DE0, 0x801F0E10, 0x801F0E44, 0x801F0E74, 0x801F0E9C, 0x801F0F04, 0x801F0F34, 0x801F0F5C, 0x801F0FC0, 0x801F0FF0, 0x801F1024, 0x801F1054, 0x801F107C, 0x801F10E0, 0x801F1110, 0x801F1138, 0x801F11A0, 0x801F11D0, 0x801F1204, 0x801F1234, 0x801F125C, 0x801F12C4, 0x801F12F4, 0x801F131C, 0x801F1384, 0x801F13B4, 0x801F13DC, 0x801F1444, 0x801F1474, 0x801F149C, 0x801F14D0, 0x801F1500, 0x801F1568, 0x801F1598, 0x801F15CC, 0x801F15FC, 0x801F1624, 0x801F168C, 0x801F16BC, 0x801F16E4, 0x801F1734, 0x801F1764, 0x801F1798, 0x801F17C8, 0x801F17F0, 0x801F1840, 0x801F1870, 0x801F1898, 0x801F1900, 0x801F1930, 0x801F1958, 0x801F19C0, 0x801F19F0, 0x801F1A18, 0x801F1A68, 0x801F1A98, 0x801F1ACC, 0x801F1AFC, 0x801F1B24, 0x801F1B74, 0x801F1BA4, 0x801F1BCC, 0x801F1C1C, 0x801F1C4C, 0x801F1C80, 0x801F1CB0, 0x801F1CD8, 0x801F1D28, 0x801F1D58, 0x801F1D80, 0x801F1DD0, 0x801F1E00, 0x801F1E34, 0x801F1E64, 0x801F1E8C, 0x801F1EDC, 0x801F1F0C, 0x801F1F34, 0x801F1F98, 0x801F1FC8, 0x801F1FF0, 0x801F2054, 0x801F2084, 0x801F20AC, 0x801F20BC};

using script_seen::of;
using script_seen::vrams;

// Compares each script's routine table with its typed array as a sequence, so a swapped pair of
// steps fails here. This is the only test that ties an address to its script and step: the
// whole-file test sorts everything and would accept a routine moved from one script to another.
TEST(Scene102Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    EXPECT_EQ(vrams<&cut1_camera_script>(), of(kCamera));
    EXPECT_EQ(vrams<&cut1_light_script>(), of(kLights));
    EXPECT_EQ(vrams<&cut1_stage1_script>(), of(kStage1));
    EXPECT_EQ(vrams<&cut1_stage2_script>(), of(kStage2));
    EXPECT_EQ(vrams<&cut1_waiting_a_script>(), of(kWaitingA));
    EXPECT_EQ(vrams<&cut1_waiting_b_script>(), of(kWaitingB));
    EXPECT_EQ(vrams<&cut1_waiting_c_script>(), of(kWaitingC));
    EXPECT_EQ(vrams<&cut1_waiting_d_script>(), of(kWaitingD));
    EXPECT_EQ(vrams<&cut1_waiting_e_script>(), of(kWaitingE));
    EXPECT_EQ(vrams<&cut1_cast_script>(), of(kCast));
    EXPECT_EQ(vrams<&cut1_member1_script>(), of(kMember1));
    EXPECT_EQ(vrams<&cut1_member2_script>(), of(kMember2));
    EXPECT_EQ(vrams<&cut1_member3_script>(), of(kMember3));
    EXPECT_EQ(vrams<&cut1_member4_script>(), of(kMember4));
    EXPECT_EQ(vrams<&cut1_member5_script>(), of(kMember5));
    EXPECT_EQ(vrams<&cut1_member6_script>(), of(kMember6));
    EXPECT_EQ(vrams<&cut1_fade_script>(), of(kFades));
    EXPECT_EQ(vrams<&cut1_conductor_script>(), of(kConductor));
    EXPECT_EQ(vrams<&cut1_sound_script>(), of(kSound));
    EXPECT_EQ(vrams<&cut2_camera_script>(), of(kC2Camera));
    EXPECT_EQ(vrams<&cut2_light_script>(), of(kC2Lights));
    EXPECT_EQ(vrams<&cut2_stage1_script>(), of(kC2Stage1));
    EXPECT_EQ(vrams<&cut2_stage2_script>(), of(kC2Stage2));
    EXPECT_EQ(vrams<&cut2_swing_script>(), of(kC2Swing));
    EXPECT_EQ(vrams<&cut2_sink_script>(), of(kC2Sink));
    EXPECT_EQ(vrams<&cut2_idle1_script>(), of(kC2Idle1));
    EXPECT_EQ(vrams<&cut2_idle2_script>(), of(kC2Idle2));
    EXPECT_EQ(vrams<&cut2_idle3_script>(), of(kC2Idle3));
    EXPECT_EQ(vrams<&cut2_idle4_script>(), of(kC2Idle4));
    EXPECT_EQ(vrams<&cut2_cast_script>(), of(kC2Cast));
    EXPECT_EQ(vrams<&cut2_member1_script>(), of(kC2Member1));
    EXPECT_EQ(vrams<&cut2_member2_script>(), of(kC2Member2));
    EXPECT_EQ(vrams<&cut2_member3_script>(), of(kC2Member3));
    EXPECT_EQ(vrams<&cut2_member4_script>(), of(kC2Member4));
    EXPECT_EQ(vrams<&cut2_member5_script>(), of(kC2Member5));
    EXPECT_EQ(vrams<&cut2_fade_script>(), of(kC2Fade));
    EXPECT_EQ(vrams<&cut2_conductor_script>(), of(kC2Conductor));
    // The module's first routine belongs to none of the script arrays, so its address constant is
    // checked alone. It sits 0x20 below the camera script's first step.
    EXPECT_EQ(game::scene_102::vram::func_801E1BE0_1217350, 0x801E1BE0u);
}

// Checks that the registered rows and the typed arrays hold the same addresses, with nothing
// missing, extra or doubled. The order of the rows is tested first, because the later comparison
// sorts them and would hide a misplaced one.
TEST(Scene102Listing, File28HoldsBothCutsRoutinesEachOnceWithARoutineOfItsOwn) {
    // Seeded with the module's first routine, which no array below supplies. Without it the list
    // would come out one short of the 881 rows.
    std::vector<uint32_t> listed = {0x801E1BE0};
    // The arrays differ in length and so in type; viewing them as spans gives the braced list a
    // single element type to loop over. It takes 19 arrays from cut 1 and 18 from cut 2. A new
    // script needs its array added here as well as a line in the test above.
    for (auto l : {std::span<const uint32_t>(kCamera), std::span<const uint32_t>(kLights), std::span<const uint32_t>(kStage1),
                   std::span<const uint32_t>(kStage2), std::span<const uint32_t>(kWaitingA), std::span<const uint32_t>(kWaitingB),
                   std::span<const uint32_t>(kWaitingC), std::span<const uint32_t>(kWaitingD), std::span<const uint32_t>(kWaitingE),
                   std::span<const uint32_t>(kCast), std::span<const uint32_t>(kMember1), std::span<const uint32_t>(kMember2),
                   std::span<const uint32_t>(kMember3), std::span<const uint32_t>(kMember4), std::span<const uint32_t>(kMember5),
                   std::span<const uint32_t>(kMember6), std::span<const uint32_t>(kFades), std::span<const uint32_t>(kConductor),
                   std::span<const uint32_t>(kSound), std::span<const uint32_t>(kC2Camera), std::span<const uint32_t>(kC2Lights),
                   std::span<const uint32_t>(kC2Stage1), std::span<const uint32_t>(kC2Stage2), std::span<const uint32_t>(kC2Swing),
                   std::span<const uint32_t>(kC2Sink), std::span<const uint32_t>(kC2Idle1), std::span<const uint32_t>(kC2Idle2),
                   std::span<const uint32_t>(kC2Idle3), std::span<const uint32_t>(kC2Idle4), std::span<const uint32_t>(kC2Cast),
                   std::span<const uint32_t>(kC2Member1), std::span<const uint32_t>(kC2Member2), std::span<const uint32_t>(kC2Member3),
                   std::span<const uint32_t>(kC2Member4), std::span<const uint32_t>(kC2Member5), std::span<const uint32_t>(kC2Fade),
                   std::span<const uint32_t>(kC2Conductor)})
        listed.insert(listed.end(), l.begin(), l.end());
    // The 419 are the module's first routine and cut 1's 418 script steps, and the 462 are cut
    // 2's. This stops the test early when an array was left out of the list or mistyped in length,
    // before the rows themselves are blamed.
    ASSERT_EQ(listed.size(), 419u + 462u);
    std::vector<uint32_t> rows;
    // A set of function pointers keeps one entry for each distinct routine. Two addresses
    // registered with the same function would leave it smaller than the number of rows.
    std::set<vuderu_func*> funcs;
    // The file's rows come in several parts. They are joined in the order in which the parts are
    // given, so the order check below also covers the step from one part to the next.
    for (const auto part : game::code_file_rows(kFile))
        for (const auto& row : part) {
            if (row.vram >= 0x801F20CC) continue;  // the module's second part: its own listing test
            rows.push_back(row.vram);
            funcs.insert(row.func);
        }
    EXPECT_EQ(rows.size(), 881u);
    EXPECT_EQ(funcs.size(), 881u) << "a routine of its own for each row";
    // This must run before the sort below, and the checks on the first and last row also rely on
    // the registered order. Equal neighbours still count as sorted, so doubled rows need the
    // separate check that follows.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end())) << "rows in address order";
    EXPECT_EQ(rows.front(), 0x801E1BE0u);
    EXPECT_EQ(rows.back(), 0x801F20BCu) << "cut 2's conductor's rest, the last row below 0x801F20CC";
    std::sort(rows.begin(), rows.end());
    // adjacent_find sees only neighbours, so it finds every duplicate only because the rows were
    // sorted just before.
    EXPECT_EQ(std::adjacent_find(rows.begin(), rows.end()), rows.end()) << "none twice";
    std::sort(listed.begin(), listed.end());
    // With both sides sorted, equality means the same addresses the same number of times. Together
    // with the duplicate check it also shows that no address was typed twice in the arrays.
    EXPECT_EQ(rows, listed);
}

// Walks cut 1's lists as one run of memory. Each entry gives a table address and a record count,
// and the next table has to begin exactly where the previous one ended. The cut's messages are
// then compared in order.
TEST(Scene102Listing, TheConductorsListsAndMessagesComeInOrder) {
    const Seen c = seen<&cut1_conductor_script>();
    ASSERT_EQ(c.lists.size(), 44u);
    // The running address starts at the first table, and every list moves it on by its own size.
    // One wrong count therefore shows at the next list, and for the last list at the end address.
    uint32_t at = 0x80205988, triples = 0;
    for (const auto& [table, count] : c.lists) {
        EXPECT_EQ(table, at) << "no gap, no overlap";
        EXPECT_GE(count, 1u);
        EXPECT_LE(count, 6u);
        // A record is three 4-byte words, 12 bytes in all. A list of two records moves the address
        // on by 24.
        at += 12 * count;
        triples += count;
    }
    EXPECT_EQ(triples, 88u);
    // The end follows from the total: 88 records of 12 bytes are 1056, or 0x420, and 0x80205988 +
    // 0x420 = 0x80205DA8. This is one past the last byte of the final list.
    EXPECT_EQ(at, 0x80205DA8u);
    const std::vector<uint32_t> messages = {0x80201140, 0x80201394, 0x80201518, 0x802015D0, 0x802016FC,
                                            0x8020186C, 0x80201A90, 0x80201C08, 0x80201E48, 0x80202018,
                                            0x802020B0, 0x80202254, 0x80202424, 0x8020261C, 0x80202870};
    EXPECT_EQ(c.messages, messages);
    // The next test pairs lists and wait tests by index, so it depends on there being as many of
    // one as of the other.
    EXPECT_EQ(c.wait_tests.size(), 44u) << "each list its own test";
}

// The gates keyed on each wait test: as many as the list published before it.
TEST(Scene102Listing, EveryGateOnTheConductorKeysOnAWaitTestButTheNamedOnes) {
    const Seen c = seen<&cut1_conductor_script>();
    // Put into a set for quick lookup of a threshold. The vector in c keeps the conductor's order,
    // which the pairing with the lists at the end of this test needs.
    const std::set<int32_t> tests(c.wait_tests.begin(), c.wait_tests.end());
    // Only the scripts named here have their gates counted. The stage and waiting scripts are not
    // among them, so a gate given to one of those needs an entry here, and the total below changes
    // with it.
    const std::vector<Seen> gated = {seen<&cut1_camera_script>(),  seen<&cut1_light_script>(),   seen<&cut1_cast_script>(),
                                     seen<&cut1_member1_script>(), seen<&cut1_member2_script>(), seen<&cut1_member3_script>(),
                                     seen<&cut1_member4_script>(), seen<&cut1_member5_script>(), seen<&cut1_member6_script>(),
                                     seen<&cut1_fade_script>(),    seen<&cut1_sound_script>()};
    // Thresholds that match no wait test. They are collected in a vector rather than a set, so
    // that a second gate on the same odd number would also show up.
    std::vector<int32_t> other;
    std::map<int32_t, uint32_t> keyed;  // wait test -> gates
    size_t gates = 0;
    for (const Seen& s : gated)
        for (int32_t t : s.thresholds) {
            ++gates;
            if (!tests.count(t)) {
                other.push_back(t);
                // The gate on 76 is credited to the wait test at 75, since its record stands in
                // the list published for that test. Without this credit the list at 75 would
                // appear to hold one record more than it has gates.
                if (t == 76) ++keyed[75];  // the message start after the test at 75: in step 74's list
            } else {
                ++keyed[t];
            }
        }
    EXPECT_EQ(other, (std::vector<int32_t>{76})) << "the camera's step 22, on the message start after the test at 75";
    // Equal to the 88 records summed in the test before. Since each list is also matched with its
    // own gates below, a surplus at one wait test cannot make up for a lack at another.
    EXPECT_EQ(gates, 88u) << "every triple a gate";
    // The loop below indexes both vectors with the same i, so a difference in length has to end
    // the test here.
    ASSERT_EQ(c.lists.size(), c.wait_tests.size());
    // Looking up a wait test without gates creates a zero in the map. As a list holds at least one
    // record, that zero fails the comparison instead of passing unnoticed.
    for (size_t i = 0; i < c.lists.size(); ++i)
        EXPECT_EQ(keyed[c.wait_tests[i]], c.lists[i].second) << "the list of the wait test at " << c.wait_tests[i];
    // Step 26's threshold is read without the wait list.
    EXPECT_EQ(seen<&cut1_fade_script>().bare_thresholds, (std::vector<int32_t>{167}));
}

// Cut 2's meeting points: (wait test, the partners by their script's first
// step and their gate's step), as the conductor's tables give them.
struct Meeting {
    // The conductor's step that holds the wait test, which is also the number the partners' gates
    // key on.
    int32_t test;
    // One pair for each record in the meeting's list. The first address picks the script:
    // 0x801E96E8 is the camera, 0x801EBA30 the cast, 0x801EC550 and 0x801ECFD8 members 1 and 2.
    // The address 0x801F20CC belongs to the module's second part, whose gates are not collected in
    // this file.
    std::vector<std::pair<uint32_t, int32_t>> partners;
};
// The order matters: entry i is matched with the conductor's list i and with its wait test i.
// There are 49 entries with 95 partners in all, and a change to either number has to agree with
// the counts in the test below.
const std::vector<Meeting> kCut2Meetings = {
    {4, {{0x801E96E8, 8}, {0x801ECFD8, 11}, {0x801EE63C, 7}}},
    {7, {{0x801EC550, 9}}},
    {12, {{0x801EC550, 12}}},
    {15, {{0x801E96E8, 9}, {0x801EBA30, 6}, {0x801EC550, 13}}},
    {20, {{0x801E96E8, 11}, {0x801EBA30, 9}, {0x801EC550, 16}}},
    {23, {{0x801E96E8, 12}, {0x801EC550, 17}}},
    {28, {{0x801E96E8, 14}, {0x801EC550, 20}}},
    {31, {{0x801EC550, 21}}},
    {36, {{0x801EC550, 24}}},
    {39, {{0x801E96E8, 15}, {0x801EBA30, 10}, {0x801EC550, 25}}},
    {44, {{0x801E96E8, 17}, {0x801EBA30, 13}, {0x801EC550, 28}}},
    {47, {{0x801E96E8, 18}, {0x801EBA30, 14}}},
    {52, {{0x801E96E8, 20}, {0x801EBA30, 17}}},
    {55, {{0x801EEB04, 3}, {0x801F20CC, 3}}},
    {58, {{0x801EEB04, 6}, {0x801F20CC, 5}}},
    {61, {{0x801E96E8, 21}}},
    {64, {{0x801E96E8, 23}}},
    {69, {{0x801E96E8, 24}, {0x801ECFD8, 12}}},
    {74, {{0x801E96E8, 26}, {0x801ECFD8, 15}}},
    {77, {{0x801ECFD8, 16}}},
    {82, {{0x801ECFD8, 19}}},
    {85, {{0x801E96E8, 27}, {0x801ECFD8, 20}, {0x801EEF4C, 3}}},
    {90, {{0x801E96E8, 29}, {0x801ECFD8, 23}, {0x801EEF4C, 6}}},
    {93, {{0x801ECFD8, 24}}},
    {98, {{0x801ECFD8, 27}}},
    {101, {{0x801E96E8, 30}, {0x801EB6EC, 2}, {0x801F20CC, 6}}},
    {104, {{0x801E96E8, 32}, {0x801EB6EC, 4}, {0x801F20CC, 8}}},
    {109, {{0x801E96E8, 33}, {0x801ECFD8, 28}}},
    {114, {{0x801E96E8, 35}, {0x801ECFD8, 31}}},
    {117, {{0x801E96E8, 36}, {0x801ECFD8, 32}, {0x801EEB04, 7}}},
    {122, {{0x801E96E8, 38}, {0x801ECFD8, 35}, {0x801EEB04, 9}}},
    {125, {{0x801E96E8, 39}, {0x801ECFD8, 36}}},
    {130, {{0x801E96E8, 41}, {0x801ECFD8, 39}}},
    {133, {{0x801E96E8, 42}, {0x801ECFD8, 40}}},
    {136, {{0x801E96E8, 44}, {0x801ECFD8, 43}}},
    {141, {{0x801E96E8, 45}, {0x801ECFD8, 44}}},
    {146, {{0x801E96E8, 47}, {0x801ECFD8, 47}}},
    {149, {{0x801ECFD8, 48}}},
    {154, {{0x801ECFD8, 51}}},
    {157, {{0x801E96E8, 48}, {0x801ECFD8, 52}}},
    {160, {{0x801E96E8, 50}, {0x801ECFD8, 55}}},
    {163, {{0x801ECFD8, 56}}},
    {168, {{0x801ECFD8, 59}}},
    {171, {{0x801ECFD8, 60}}},
    {176, {{0x801ECFD8, 63}}},
    {179, {{0x801E96E8, 51}}},
    {184, {{0x801E96E8, 53}}},
    {187, {{0x801E96E8, 54}, {0x801EB3C4, 2}, {0x801EF290, 3}, {0x801F20CC, 9}}},
    {190, {{0x801E96E8, 56}, {0x801EB3C4, 4}, {0x801EF290, 7}, {0x801F20CC, 11}}},
};

// Adds one script's gates to a map from wait test to partners, written in the same form as
// kCut2Meetings so that the two can be compared directly. Calls for several scripts fill the same
// map.
template <const auto* S>
void gates_of(std::map<int32_t, std::set<std::pair<uint32_t, int32_t>>>& by_test) {
    // A gate carries the conductor step it waits on and its own step. The script's first routine
    // address is added to tell apart scripts that wait at the same step number. Being a set, it
    // merges exact repeats and ignores the order in which scripts are added.
    for (const auto& [on, step] : seen<S>().gates) by_test[on].insert({game::steps::script_vrams<S>[0], step});
}

// Checks cut 2's meetings from both sides: the conductor's lists must have the sizes and wait
// tests of kCut2Meetings, and the gates found in the partner scripts must be exactly the partners
// named there.
TEST(Scene102Listing, CutTwosConductorListsMessagesAndMeetingPartners) {
    const Seen c = seen<&cut2_conductor_script>();
    // This has to stop the test on failure, because the loop below uses the same index into
    // kCut2Meetings, which has 49 entries.
    ASSERT_EQ(c.lists.size(), 49u);
    uint32_t at = 0x80206544, triples = 0;
    for (size_t i = 0; i < c.lists.size(); ++i) {
        const auto& [table, count] = c.lists[i];
        EXPECT_EQ(table, at) << "list " << i + 1;
        EXPECT_EQ(count, kCut2Meetings[i].partners.size()) << "one record per partner, meeting " << i + 1;
        at += 12 * count;
        triples += count;
    }
    // The same sum as for cut 1: 95 records of 12 bytes are 1140, or 0x474, and 0x80206544 + 0x474
    // = 0x802069B8.
    EXPECT_EQ(at, 0x802069B8u);
    EXPECT_EQ(triples, 95u);
    const std::vector<uint32_t> messages = {0x802028EC, 0x80202B18, 0x80202C08, 0x80202DC8, 0x80202F50, 0x80203160, 0x802032F8, 0x8020338C,
                                            0x802035CC, 0x80203940, 0x80203A98, 0x80203BF0, 0x80203DC4, 0x80203F78, 0x802041E4, 0x80204240,
                                            0x80204460, 0x80204614, 0x80204754, 0x8020480C, 0x802049B4, 0x80204A24};
    EXPECT_EQ(c.messages, messages);
    std::vector<int32_t> tests;
    for (const Meeting& m : kCut2Meetings) tests.push_back(m.test);
    // Compared as sequences, so this also confirms that the list sizes checked above were paired
    // with the right meetings.
    EXPECT_EQ(c.wait_tests, tests);
    std::map<int32_t, std::set<std::pair<uint32_t, int32_t>>> by_test;
    gates_of<&cut2_camera_script>(by_test);
    // No meeting names the light script's first address, 0x801EACF0. A gate in that script would
    // therefore fail the comparison at its wait test or be left over at the end.
    gates_of<&cut2_light_script>(by_test);
    gates_of<&cut2_swing_script>(by_test);
    gates_of<&cut2_sink_script>(by_test);
    gates_of<&cut2_cast_script>(by_test);
    gates_of<&cut2_member1_script>(by_test);
    gates_of<&cut2_member2_script>(by_test);
    gates_of<&cut2_member3_script>(by_test);
    gates_of<&cut2_member4_script>(by_test);
    gates_of<&cut2_member5_script>(by_test);
    gates_of<&cut2_fade_script>(by_test);
    size_t gates = 0;
    // Counted before the loop below, which erases each meeting from the map as it goes. Afterwards
    // the sum would cover only the leftovers.
    for (const auto& [on, set] : by_test) gates += set.size();
    for (const Meeting& m : kCut2Meetings) {
        std::set<std::pair<uint32_t, int32_t>> want;
        // Partners from the module's second part are dropped, as their gates were never added to
        // the map. At the wait test at 55, for example, two partners are named and only member 4's
        // step 3 is expected.
        for (const auto& p : m.partners)
            if (p.first != 0x801F20CC) want.insert(p);  // the module's second part
        // The whole set is compared, so a missing partner, an extra one and a gate at the wrong
        // step all fail here. A meeting without gates yields an empty set, which also fails, since
        // every meeting keeps at least one partner after the second part is dropped.
        EXPECT_EQ(by_test[m.test], want) << "meeting at the wait test " << m.test;
        // Removing each meeting once it is compared leaves behind only the gates that wait on a
        // step that is no meeting.
        by_test.erase(m.test);
    }
    // The message reads the map's first entry, which exists only when the map is not empty. That
    // is sound because the streamed text is evaluated only when the expectation fails.
    EXPECT_TRUE(by_test.empty()) << "every gate keys on a wait test: " << by_test.begin()->first;
    // The six are the partners at 0x801F20CC in the meetings at 55, 58, 101, 104, 187 and 190,
    // which leaves 89 gates. A seventh such record would have to change this number too.
    EXPECT_EQ(gates, 95u - 6u) << "the six records of the script from 0x801F20CC aside";
}

}  // namespace scene_102_listing_test
