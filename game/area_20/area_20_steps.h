/*
 * Constant rows that fill in file 15's events: views, walks, animations, actor places, dialogue
 * lines, fades and lift states, built at compile time with no logic of their own. A row ending in
 * a routine address names the state that follows, so control passes from row to row by address;
 * where a row for that state stands here, its vram is the same number. Rows refer to views by
 * pointer and to texts and references by address, so those constants come before the rows using
 * them. The addresses mean file 15's contents only while that file is in its slot.
 */
#pragma once
// Code file 15's scene steps, camera views and player animations, as its
// listing gives them.
#include "game/area_20/actor_scene.h"
#include "game/area_20/cut_step.h"
#include "game/area_20/descending_lift.h"
#include "game/area_20/guided_walk.h"
#include "game/area_20/scene_steps.h"
#include "game/area_20/sequel.h"

namespace game::area_20::steps {

// Sequence one's camera views (a Coord with an address is the module's float there).
inline constexpr StagedView kFirstView{
    0x80258290, 421, {{-72.0f}, {16.0f}, {0, 0x80258554}}, {{0, 0x80258558}, {0, 0x8025855C}, {312.0f}}};
// Each Coord is a literal, such as {18.0f}, or a pair whose leading 0 is a placeholder and whose
// address supplies the float. kStepDD0 keeps a pointer to this view; inline constexpr makes it one
// object in the whole program, so that pointer is the same in each source file that includes this
// header.
inline constexpr StagedView kSecondView{
    0x802582D0, 560, {{0, 0x80258564}, {18.0f}, {0, 0x80258568}}, {{0, 0x8025856C}, {0, 0x80258570}, {0, 0x80258574}}};
// Sequence one's site words are 0x40 apart: 0x802582D0 + 0x40 = 0x80258310, and so on up to
// kTalkView4 at 0x80258510. The number beside them rises too, but unevenly (560, 600, 615).
inline constexpr StagedView kView90{
    0x80258310, 600, {{0, 0x80258578}, {13.0f}, {0, 0x8025857C}}, {{0, 0x80258580}, {0, 0x80258584}, {0, 0x80258588}}};
inline constexpr StagedView kView102{
    0x80258350, 615, {{-75.0f}, {0, 0x8025858C}, {0, 0x80258590}}, {{0, 0x80258594}, {0, 0x80258598}, {0, 0x8025859C}}};
inline constexpr StagedView kView132{
    0x80258390, 636, {{-75.0f}, {0, 0x802585A0}, {0, 0x802585A4}}, {{0, 0x802585A8}, {0, 0x802585AC}, {0, 0x802585B0}}};
inline constexpr StagedView kView142{
    0x802583D0, 653, {{-59.5f}, {0, 0x802585BC}, {0, 0x802585C0}}, {{0, 0x802585C4}, {12.0f}, {0, 0x802585C8}}};
inline constexpr StagedView kLastView{
    0x80258410, 771, {{-71.0f}, {0, 0x802585D4}, {0, 0x802585D8}}, {{0, 0x802585DC}, {0, 0x802585E0}, {0, 0x802585E4}}};

// Sequence one's walks: in with the view, out after the hand-back.
inline constexpr PlayerWalk kFirstWalk{{-58.0f}, {0, 0x80258560}, {0.0f}, 0x1100, 0x0168003E, {1.0f}, 0, 150, 6, 0xC00};
// The float addresses climb in the order of use: kView142 ends at 0x802585C8, this walk takes
// 0x802585CC and 0x802585D0, and kLastView starts at 0x802585D4. An address that breaks the climb
// deserves a second look.
inline constexpr PlayerWalk kLastWalk{{0, 0x802585CC}, {0, 0x802585D0}, {0.0f}, 0x1100, 0x01B8001B, {1.0f}, 0, 150};

// The first number is the request's code. The rows here with code 3 or 5 also give a last number,
// in this case 10; the rows with code 4 stop at the float and leave that member at its default.
inline constexpr PlayerAnimation kAt102{3, 0x1000, 0x01B8000B, 1.0f, 10};
// Repeats the 0x01B8000B of kAt102 under code 4. The same pairing, code 3 first and then code 4 on
// one reference, recurs in kStepB50 with kStepBBC, so such pairs are changed together.
inline constexpr PlayerAnimation kAt142{4, 0, 0x01B8000B, 3.0f};

// Sequence one's steps that wait for the player to be free.
inline constexpr PlayerStep kStepB50{"func_80241B50_1127990", 0x80241B50, false, 0, 0, nullptr,
                                     {3, 0x1000, 0x04100045, 1.0f, 10}, -1, false, 0, 0x80241BBC};
// Entered from kStepB50, whose last value is this row's vram, 0x80241BBC. The linking runs on
// through kStepC1C, kStepC88, kStepD4C and kStepDD0, which leaves for 0x80241F20. Moving one step
// means changing the row before it as well.
inline constexpr PlayerStep kStepBBC{"func_80241BBC_11279FC", 0x80241BBC, false, 0, 0, nullptr,
                                     {4, 0, 0x04100045, 3.0f}, -1, false, 0, 0x80241C1C};
// The name holds both addresses of the routine, which gives a check on the row: 0x80241C1C -
// 0x802408F0 (the slot) = 0x132C, and kSectionRom 0x1126730 + 0x132C = 0x1127A5C.
inline constexpr PlayerStep kStepC1C{"func_80241C1C_1127A5C", 0x80241C1C, false, 0, 425, nullptr,
                                     {4, 0, 0x04100046, 3.0f}, -1, false, 0, 0x80241C88};
// These rows are positional. The true after the -1 is clear_counter, which is declared between
// animation and next, as the designated rows in flag_117 show. Inserting a member in PlayerStep
// would shift the values silently wherever the types still convert.
inline constexpr PlayerStep kStepC88{"func_80241C88_1127AC8", 0x80241C88, true, 0, 426, nullptr,
                                     {3, 0x1000, 0x04100044, 1.0f, 10}, -1, true, 0, 0x80241D4C};
// Continues the 0x04100044 that kStepC88 asked for, now with code 4, so it relies on running
// directly after that step.
inline constexpr PlayerStep kStepD4C{"func_80241D4C_1127B8C", 0x80241D4C, false, 30, 0, nullptr,
                                     {4, 0x1000, 0x04100044, 6.0f}, -1, false, 0, 0x80241DD0};
// Unlike the steps before it in this run, which pass nullptr and so have no view, this one brings
// kSecondView. It also gives 0x1C00 where the other steps of sequence one have -1.
inline constexpr PlayerStep kStepDD0{"func_80241DD0_1127C10", 0x80241DD0, false, 0, 0, &kSecondView,
                                     {4, 0x1000, 0x04100025, 3.0f}, 0x1C00, true, 0, 0x80241F20};
// Starts a second linked run: this step goes to kStep23E0 at 0x802423E0, which goes on to
// 0x8024244C. Both use 0x04100026, first under code 3 and then under code 4.
inline constexpr PlayerStep kStep236C{"func_8024236C_11281AC", 0x8024236C, false, 0, 0, nullptr,
                                      {3, 0x1000, 0x04100026, 1.0f, 10}, -1, true, 0, 0x802423E0};
// The 115 is the same number that kTalkerWait and kTalkerHandBack carry. If it is changed here,
// the actor's rows have to follow.
inline constexpr PlayerStep kStep23E0{"func_802423E0_1128220", 0x802423E0, false, 0, 0, nullptr,
                                      {4, 0x1100, 0x04100026, 5.0f}, -1, false, 115, 0x8024244C};
inline constexpr PlayerStep kStep24FC{"func_802424FC_112833C", 0x802424FC, false, 0, 0, &kLastView,
                                      {3, 0, 0x0348007A, 1.0f, 20}, -1, true, 0, 0x80242638};

// Sequence one's kind-48 actor: its camera views.
inline constexpr StagedView kTalkView1{
    0x80258450, 886, {{0, 0x802585EC}, {0, 0x802585F0}, {0, 0x802585F4}}, {{0, 0x802585F8}, {16.5f}, {0, 0x802585FC}}};
inline constexpr StagedView kTalkView2{
    0x80258490, 941, {{0, 0x80258604}, {0, 0x80258608}, {0, 0x8025860C}}, {{-61.5f}, {16.5f}, {0, 0x80258610}}};
inline constexpr StagedView kTalkView3{
    0x802584D0, 964, {{0, 0x80258614}, {0, 0x80258618}, {0, 0x8025861C}}, {{0, 0x80258620}, {16.5f}, {0, 0x80258624}}};
inline constexpr StagedView kTalkView4{
    0x80258510, 1008, {{-115.0f}, {0, 0x80258628}, {0, 0x8025862C}}, {{0, 0x80258630}, {23.0f}, {0, 0x80258634}}};
// Sequence one's actors: their places and first references, their flag waits.
inline constexpr ActorPlace kTalkerPlace{{-59.5f}, {0.0f}, {0, 0x802585E8}, 0x1B1C, 0x802520BC, 0x802427E8};
inline constexpr ActorPlace kWatcherPlace{{0, 0x80258638}, {0.0f}, {0, 0x8025863C}, 0x1C00, 0x8025211C, 0x80243348};
// The second value is a reference 12 bytes after the one in kTalkerPlace: 0x802520BC + 0xC =
// 0x802520C8. kWatcherWait stands in the same relation to kWatcherPlace (0x8025211C, 0x80252128).
inline constexpr ActorFlagWait kTalkerWait{115, 0x802520C8, 0x80242874};
// Waits on 119 where the talker waits on 115, so the two actors can be released at different
// moments.
inline constexpr ActorFlagWait kWatcherWait{119, 0x80252128, 0x802433D4};
// Uses the talker's own wait number again, so 115 carries signals at two points of the scene, and
// the state the actor is in tells them apart.
inline constexpr ActorEndFlag kTalkerHandBack{115, 0x8024324C};

// Sequence two's camera views and the player's animations, in the order the
// scene plays them.
inline constexpr StagedView kTwoFirstView{
    0x80258640, 356, {{0, 0x80258708}, {16.0f}, {0, 0x8025870C}}, {{0, 0x80258710}, {0, 0x80258714}, {0, 0x80258718}}};
inline constexpr StagedView kTwoTurnView{
    0x80258680, 532, {{0, 0x80258730}, {0, 0x80258734}, {0, 0x80258738}}, {{-51.0f}, {0, 0x8025873C}, {0, 0x80258740}}};
inline constexpr StagedView kTwoLastView{
    0x802586C0, 621, {{-64.5f}, {0, 0x80258744}, {0, 0x80258748}}, {{0, 0x8025874C}, {15.5f}, {0, 0x80258750}}};
inline constexpr PlayerAnimation kTwoStand{4, 0x1000, 0x04100036, 10.0f};
inline constexpr PlayerAnimation kTwoLook{4, 0x1000, 0x04100027, 6.0f};
inline constexpr PlayerAnimation kTwoAnswer{5, 0x1010, 0x04100028, 6.0f, 10};
// The index is the order of play, so an inserted entry shifts the rest. Entries 1 and 2 are a code
// 3 and code 4 pair on 0x04100024, entries 3 and 4 a pair on 0x0348007A; splitting a pair would
// leave its code 4 request following another reference.
inline constexpr PlayerAnimation kTwoTurn[5] = {{4, 0x1010, 0x01B8000B, 5.0f},
                                                {3, 0x1000, 0x04100024, 1.0f, 10},
                                                {4, 0x1000, 0x04100024, 5.0f},
                                                {3, 0x1000, 0x0348007A, 1.0f, 20},
                                                {4, 0x1100, 0x0348007A, 8.0f}};
inline constexpr PlayerAnimation kTwoWave{3, 0x1000, 0x04100044, 1.0f, 20};
// The first entry takes up the 0x04100044 that kTwoWave asked for, under code 4; the other two are
// a pair of their own on 0x04100026. The array therefore belongs after kTwoWave.
inline constexpr PlayerAnimation kTwoEnd[3] = {
    {4, 0x1000, 0x04100044, 6.0f}, {3, 0x1000, 0x04100026, 1.0f, 10}, {4, 0x1000, 0x04100026, 6.0f}};

// Sequence two's actors: their places and first references, the kind-48
// actor's three flag waits.
inline constexpr ActorPlace kTwoTalkerPlace{{-56.5f}, {0.0f}, {274.0f}, 0x1C00, 0x80252400, 0x80244060};
inline constexpr ActorPlace kTwoWatcherPlace{{0, 0x80258754}, {0.0f}, {0, 0x80258758}, 0x1C00, 0x80252448, 0x8024470C};
// The reference is two 12-byte steps past the one in kTwoTalkerPlace: 0x80252400 + 0x18 =
// 0x80252418.
inline constexpr ActorFlagWait kTwoFirstWait{115, 0x80252418, 0x802440EC};
// The three waits and this row share flag 115. The number alone does not say which cue is meant;
// that follows from the state the actor has reached.
inline constexpr ActorEndFlag kTwoHandBack{115, 0x80244138};
// Same flag and reference as kTwoFirstWait, with a further address, 0x80252510, and another
// following state.
inline constexpr ActorFlagWait kTwoSecondWait{115, 0x80252418, 0x80244240, 0x80252510};
// The 0 only fills the fourth place so that false can reach the fifth; a positional list cannot
// skip a member. The reference moves on by one step, 0x80252418 + 0xC = 0x80252424.
inline constexpr ActorFlagWait kTwoThirdWait{115, 0x80252424, 0x80244320, 0, false};

// The flag-116 event's camera moves C1-C10 (C5 sends again what C3 staged;
// C10 is the hand-back, written by camera_hand_back) and the player's
// requests P1-P6 (P7 is code 1 without a record).
namespace flag_116 {
using S = StagedView;
// Gives the two points and leaves the remaining members at their defaults. kC4 and kC5 spell those
// members out: a 1 or 2, two move times and the way the view is sent.
inline constexpr StagedView kC1{0x80258780, 536, {{0, 0x80258A90}, {0, 0x80258A94}, {0, 0x80258A98}},
                                {{0, 0x80258A9C}, {0, 0x80258AA0}, {0, 0x80258AA4}}};
inline constexpr StagedView kC2{0x802587C0, 588, {{0, 0x80258AB0}, {0, 0x80258AB4}, {0, 0x80258AB8}},
                                {{0, 0x80258ABC}, {0, 0x80258AC0}, {0, 0x80258AC4}}};
// These points are needed twice, since kC5 sends them again from the staging floats. A change here
// therefore also changes the later move.
inline constexpr StagedView kC3{0x80258800, 625, {{0, 0x80258AD0}, {0, 0x80258AD4}, {0, 0x80258AD8}},
                                {{-278.0f}, {0, 0x80258ADC}, {0, 0x80258AE0}}};
// A 2 in the fifth place goes with two move times, one for each point. Being sent directly, this
// move leaves the staging floats as kC3 filled them; if it were staged, kC5 would send these
// points instead. Its floats lie as time, point, time, point: 0x80258AE4, AE8 to AF0, AF4, AF8 to
// B00.
inline constexpr StagedView kC4{0x80258840, 637, {{0, 0x80258AE8}, {0, 0x80258AEC}, {0, 0x80258AF0}},
                                {{0, 0x80258AF8}, {0, 0x80258AFC}, {0, 0x80258B00}}, 2, {0, 0x80258AE4},
                                {0, 0x80258AF4}, S::direct};
// Both points are empty because as_stands takes them from the staging floats. Only the two move
// times are this row's own.
inline constexpr StagedView kC5{0x80258880, 674, {}, {}, 2, {0, 0x80258B04}, {0, 0x80258B08}, S::as_stands};
inline constexpr StagedView kC6{0x802588C0, 689, {{0, 0x80258B0C}, {0, 0x80258B10}, {0, 0x80258B14}},
                                {{0, 0x80258B18}, {0, 0x80258B1C}, {0, 0x80258B20}}};
inline constexpr StagedView kC7{0x80258900, 777, {{0, 0x80258B24}, {0, 0x80258B28}, {0, 0x80258B2C}},
                                {{-278.0f}, {0, 0x80258B30}, {0, 0x80258B34}}};
inline constexpr StagedView kC8{0x80258940, 823, {{-330.0f}, {0, 0x80258B38}, {0, 0x80258B3C}},
                                {{0, 0x80258B40}, {0, 0x80258B44}, {0, 0x80258B48}}};
inline constexpr StagedView kC9{0x80258980, 861, {{0, 0x80258B60}, {0, 0x80258B64}, {0, 0x80258B68}},
                                {{0, 0x80258B6C}, {0, 0x80258B70}, {0, 0x80258B74}}};
inline constexpr uint32_t kC10Site = 0x80258AC0, kC10Number = 935;  // the listed site word; the request does not read it

// 4352 is 0x1100, the value the walks of sequence one write in hex, and the 4096 in the requests
// below is 0x1000. The last number is 0 here, where those walks have 150.
inline constexpr PlayerWalk kP1{{-304.0f}, {0, 0x80258AA8}, {0.0f}, 4352, 0x0168003F, {0, 0x80258AAC}, 0, 0};
inline constexpr PlayerAnimation kP2{3, 4096, 0x01680041, 1.0f, 10};
inline constexpr PlayerAnimation kP3{4, 0, 0x04100043, 4.0f};
inline constexpr PlayerAnimation kP4{5, 4096, 0x04100022, 1.5f, 6};
inline constexpr PlayerAnimation kP5{4, 4096, 0x04100023, 1.0f};
// Comes back to the 0x01680041 of kP2, now under code 5 and with 4352 in place of 4096.
inline constexpr PlayerAnimation kP6{5, 4352, 0x01680041, 1.0f, 10};

// The first figure: its camera move D1, place, and the steps of the form.
inline constexpr uint32_t kB0 = 0x8025294C, kB1 = 0x80252958, kB2 = 0x80252964, kB3 = 0x80252970, kB4 = 0x8025297C,
                          kB5 = 0x80252994, kB6 = 0x802529A0;
inline constexpr StagedView kD1{0x80258A00, 1232, {{0, 0x80258BB4}, {-87.5f}, {0, 0x80258BB8}},
                                {{0, 0x80258BBC}, {0, 0x80258BC0}, {0, 0x80258BC4}}};
inline constexpr ActorPlace kFigurePlace{{-278.0f}, {-125.0f}, {0, 0x80258BB0}, 4096, kB0, 0x80246760};
// Names only a reference and the following state. Wait, blend, sound and the other members keep
// their defaults, so the row asks for nothing else.
inline constexpr CastStep kFigureB2{.reference = kB2, .next = 0x80246874};
// Closes a loop: 0x80246760 is also the state kFigurePlace starts in. Blend and reference are both
// kB0, the reference the figure was placed with, so that state finds the figure on the same
// reference as the first time.
inline constexpr CastStep kFigureBack{
    .blend = kB0, .reference = kB0, .clear = {0x90}, .sound = 437, .near_only = true, .next = 0x80246760};
inline constexpr CastStep kFigureB4{.clear = {0x90}, .next = 0x80246A44};
// Blends to kB0 like kFigureBack, but waits 30 first, sets 20 frames for the blend and goes
// forward to 0x80246B38 instead of round the loop again.
inline constexpr CastStep kFigureRest{
    .wait = 30, .blend = kB0, .frames = 20, .reference = kB0, .sound = 437, .near_only = true, .next = 0x80246B38};
inline constexpr CastStep kFigureTurnEnd{.clear = {0x90}, .reset_time = true, .next = 0x80246D34};
// Blend and reference name the same record, so the figure goes on with what it was blended to;
// change both together. kB5 lies 24 bytes after kB4, not 12 like its neighbours, so these
// addresses cannot be computed from the index.
inline constexpr CastStep kFigureB5{.wait = 30, .blend = kB5, .frames = 15, .reference = kB5, .clear = {0x90},
                                    .sound = 437, .near_only = true, .next = 0x80246E34};
// The one step of the figure that names a flag. Its sound, 1639, is not limited by near_only,
// unlike the 437 in kFigureBack, kFigureRest and kFigureB5.
inline constexpr CastStep kFigureSignal{
    .wait = 5, .flag = 115, .reset_time = true, .sound = 1639, .next = 0x80246EB8};

// The companion: its place, the first cue, and the steps of the form (the
// later ones with the cue check: flag 119 sends it to its closing blend).
inline constexpr uint32_t kA0 = 0x802529AC, kA1 = 0x802529B8, kA2 = 0x802529C4, kA3 = 0x802529D0;
// Kept as a constant because kCompanionSecond and kCompanionBack both leave for it; the two exits
// have to stay the same.
inline constexpr uint32_t kClosing = 0x8024770C;
// The last value, 0x92, is the offset that kCompanionIdle and kCompanionBack clear later on, so
// the three rows have to agree on it.
inline constexpr ActorPlace kCompanionPlace{{-300.0f}, {-114.0f}, {378.0f}, 0, kA0, 0x8024723C, 0x92};
// Flag 119 has two uses: it starts the companion here and later sends it to kClosing. If it were
// still up when the later steps check it, the companion would leave its loop at once. The zeros
// mean that this wait brings no reference and no further address.
inline constexpr ActorFlagWait kCompanionCue{119, 0, 0x80247284, 0, false};
inline constexpr CastStep kCompanionOpening{.reset_time = true, .next = 0x802472D4};
// Enters the companion's loop at 0x80247380 and clears both offsets, where the two later steps
// clear one each. It names no cue flag, so 119 is not checked in this step.
inline constexpr CastStep kCompanionIdle{.blend = kA1, .reference = kA1, .clear = {0x92, 0x3C}, .next = 0x80247380};
// Has two ways out: next is the ordinary one, and cue_next is taken when flag 119 is up. Both cue
// members are needed together.
inline constexpr CastStep kCompanionSecond{
    .blend = kA2, .reference = kA2, .clear = {0x3C}, .next = 0x80247568, .cue_flag = 119, .cue_next = kClosing};
// Leads to the same state as kCompanionIdle, 0x80247380, which makes the loop. Without the flag
// 119 exit the companion would keep going round.
inline constexpr CastStep kCompanionBack{
    .blend = kA1, .reference = kA1, .clear = {0x92}, .next = 0x80247380, .cue_flag = 119, .cue_next = kClosing};
inline constexpr CastStep kCompanionClosing{.blend = kA3, .reference = kA3, .next = 0x802477B0};
}  // namespace flag_116

// The flag-117 event's camera moves E1-E4 (E5 is the hand-back), the
// player's requests Q1-Q10 (Q11 is code 1 without a record) and the steps
// that wait until no action is pending.
namespace flag_117 {
using S = StagedView;
inline constexpr uint32_t kM1 = 0x80252A44, kM2 = 0x80252A84, kM3 = 0x80252B64, kM4 = 0x80252DEC;
// The 1 and the two empty times are written out only to reach S::direct, because a positional list
// cannot skip them.
inline constexpr StagedView kE1{0x80258BD0, 191, {{0, 0x80258D04}, {0, 0x80258D08}, {0, 0x80258D0C}},
                                {{0, 0x80258D10}, {0, 0x80258D14}, {0, 0x80258D18}}, 1, {}, {}, S::direct};
// Sends the points from the staging floats, so whatever is staged before it decides the picture;
// the row itself supplies only the two times.
inline constexpr StagedView kE2{0x80258C0C, 262, {}, {}, 2, {0, 0x80258D34}, {0, 0x80258D38}, S::as_stands};
// The second time is 2^32, the value sequel::kKeep names, so the second point is kept while the
// first one moves. A power of two is exact in a float.
inline constexpr StagedView kE3{0x80258C48, 332, {}, {}, 2, {0, 0x80258D50}, {4294967296.0f}, S::as_stands};
inline constexpr StagedView kE4{0x80258C84, 343, {{0, 0x80258D54}, {0, 0x80258D58}, {201.0f}},
                                {{0, 0x80258D5C}, {0, 0x80258D60}, {0, 0x80258D64}}, 1, {}, {}, S::direct};
// The sites of this event are 0x3C apart, not 0x40 as in flag_116: 0x80258C84 + 0x3C = 0x80258CC0.
inline constexpr uint32_t kE5Site = 0x80258CC0, kE5Number = 459;

inline constexpr PlayerWalk kQ1{{0, 0x80258CFC}, {200.0f}, {0, 0x80258D00}, 4352, 0x0168003E, {1.0f}, 0, 120};
inline constexpr PlayerAnimation kQ2{3, 4096, 0x03480017, 1.0f, 20};
inline constexpr PlayerAnimation kQ3{4, 0, 0x03480017, 3.0f};
inline constexpr PlayerAnimation kQ4{3, 0, 0x03480014, 1.0f, 20};
inline constexpr PlayerAnimation kQ5{4, 0, 0x03480014, 3.0f};
inline constexpr PlayerAnimation kQ6{3, 0, 0x03480015, 1.0f, 20};
inline constexpr PlayerAnimation kQ7{4, 0, 0x03480015, 3.0f};
// Used in two places: as the last entry of kTurnSteps, which copies it, and in kLastBow. A change
// here alters both.
inline constexpr PlayerAnimation kQ8{5, 4352, 0x0348007A, 5.0f, 20};
inline constexpr PlayerWalk kQ9{{0, 0x80258D68}, {188.0f}, {0, 0x80258D6C}, 4352, 0x0168003E, {1.0f}, 0, 90};
// The same request as kQ2 with 0 in place of 4096. kQ3 follows either of them, in kFirstStand
// after kQ2 and in kSecondStand after this one.
inline constexpr PlayerAnimation kQ10{3, 0, 0x03480017, 1.0f, 20};
// The turn's requests by the step counter 0..4.
inline constexpr PlayerAnimation kTurnSteps[5] = {kQ4, kQ5, kQ6, kQ7, kQ8};

// Members not named keep their defaults, and the named ones have to stay in the order PlayerStep
// declares them or the row does not compile. The step leads to kFirstStand at 0x80247AAC.
inline constexpr PlayerStep kAfterWalk{.name = "func_80247A2C_112D86C", .vram = 0x80247A2C, .animation = kQ2,
                                       .next = 0x80247AAC, .message = kM2, .grouped = 124};
// Six floats make two points of three coordinates. They start at 0x80258D1C and take 6 * 4 = 0x18
// bytes, ending where kE2's first move time begins, 0x80258D34. A larger count would run into the
// times.
inline constexpr PlayerStep kFirstStand{.name = "func_80247AAC_112D8EC", .vram = 0x80247AAC, .animation = kQ3,
                                        .clear_counter = true, .next = 0x80247B60, .stage_at = 0x80258D1C,
                                        .stage_count = 6};
// Opens the closing run: 0x80247FA4 leads to kSecondStand at 0x8024800C, then to kLastBow at
// 0x8024806C, which leaves for 0x80248108.
inline constexpr PlayerStep kRise{.name = "func_80247FA4_112DDE4", .vram = 0x80247FA4, .animation = kQ10,
                                  .next = 0x8024800C};
inline constexpr PlayerStep kSecondStand{.name = "func_8024800C_112DE4C", .vram = 0x8024800C, .animation = kQ3,
                                         .next = 0x8024806C};
// Three floats are a single point, at 0x80258D70, D74 and D78, against the two points kFirstStand
// has. It asks for kQ8, as the turn's last step does.
inline constexpr PlayerStep kLastBow{.name = "func_8024806C_112DEAC", .vram = 0x8024806C, .animation = kQ8,
                                     .clear_counter = true, .next = 0x80248108, .stage_at = 0x80258D70,
                                     .stage_count = 3};
}  // namespace flag_117

namespace lift {
// The descending lift's two moving states: accelerating to -1.0, then braking
// from below -390.0 to the stop at -410.0.
inline constexpr LiftDescent kAccelerate{"func_8024B350_1131190", 0x8024B350, false, 0, 0x802593E0, -390.0f,
                                         0x8024B4C4, 0, 0x80259330, 218, 0x802593E8, 0x802593F8, 0x802593FC,
                                         0x80259400, 0x802593F0};
// Entered from kAccelerate, whose next address is this vram. The limits -390.0 and -410.0 leave 20
// units for braking, so moving either one changes how much room the lift has to slow down.
inline constexpr LiftDescent kBrake{"func_8024B4C4_1131304", 0x8024B4C4, true, 0x80259408, 0x80259410, -410.0f,
                                    0x8024B654, 508, 0x80259368, 240, 0x80259418, 0x80259428, 0x8025942C,
                                    0x80259430, 0x80259420};
}  // namespace lift

namespace ride {
// The ride's walk off, its animation and its fixed view (sent directly).
inline constexpr PlayerWalk kWalkOff{{0, 0x80259434}, {0, 0x80259438}, {0.0f}, 0x1100, 0x0168003E, {1.0f}, 0, 150};
inline constexpr PlayerAnimation kStandUp{5, 0x1100, 0x0348007A, 5.0f, 10};
// Both points take their middle coordinate from the same float, 0x8025943C, so that coordinate is
// equal in the two, and changing the float moves both points together.
inline constexpr StagedView kView{0, 0, {{0, 0x80259440}, {0, 0x8025943C}, {0, 0x80259444}},
                                  {{0, 0x80259448}, {0, 0x8025943C}, {0, 0x8025944C}}, 1, {}, {}, StagedView::direct};
// The arrival's walk and animation, its follow camera.
inline constexpr PlayerWalk kArrivalWalk{{0, 0x80259710}, {0, 0x80259714}, {0.0f}, 0x1100, 0x0168003E, {1.0f}, 0, 150};
inline constexpr PlayerAnimation kArrivalPose{5, 0x1100, 0x0348007A, 10.0f, 20};
// Follows the same form as proximity::kCamera, but with true where that one has false, so the two
// cannot share a row.
inline constexpr FollowCamera kArrivalCamera{"func_8024C028_1131E68", 0x8024C028, 0x80259718, 0x80259720, true,
                                             0x8024C2F4};
}  // namespace ride

namespace proximity {
// The first address, 0x8024D898, is also where kCamera goes when it is done, so both rows lead to
// the same state; keep the two numbers equal.
inline constexpr GatedStart kStart{126, 0x8024D898, 0x8024D2A4};
// The proximity walk's walk, animation and fixed view (staged), its follow camera.
inline constexpr PlayerWalk kWalk{{0, 0x80259A68}, {0, 0x80259A6C}, {0.0f}, 0x1100, 0x0168003F, {1.0f}, 0, 250};
inline constexpr PlayerAnimation kPose{5, 0x1100, 0x0348007A, 10.0f, 20};
inline constexpr StagedView kView{0, 0, {{0, 0x80259A70}, {-117.0f}, {0, 0x80259A74}},
                                  {{0, 0x80259A78}, {0, 0x80259A7C}, {0, 0x80259A80}}};
inline constexpr FollowCamera kCamera{"func_8024D5DC_113341C", 0x8024D5DC, 0x80259A88, 0x80259A90, false, 0x8024D898};
}  // namespace proximity

namespace approach {
inline constexpr GatedStart kStart{118, 0x8024A984, 0x8024A434};
// The approach event's walk, the player's gesture and pose, view C1 (staged).
inline constexpr PlayerWalk kWalk{{-370.0f}, {-540.0f}, {0, 0x802592E0}, 0x1100, 0x0168003E, {1.0f}, 0, 90};
inline constexpr PlayerAnimation kGesture{3, 0, 0x0348007A, 10.0f, 20};
// Holds the 0x0348007A of kGesture, moving from code 3 to code 4, and is therefore meant to come
// after it.
inline constexpr PlayerAnimation kPose{4, 0x1100, 0x0348007A, 10.0f};
inline constexpr StagedView kC1{0x802591F0, 323, {{0, 0x802592E4}, {0, 0x802592E8}, {0, 0x802592EC}},
                                {{-75.0f}, {0, 0x802592F0}, {0, 0x802592F4}}};
// Its kind-48 actor: the place, the cue, the four lines, view C2.
inline constexpr ActorPlace kActorPlace{{-70.0f}, {-200.0f}, {-540.0f}, 0x1800, 0, 0x8024AA38, 0};
// Its reference, 0x802534A0, is the first of five that lie 12 bytes apart; the four lines go on
// with 0x802534AC, B8, C4 and D0.
inline constexpr ActorFlagWait kActorCue{115, 0x802534A0, 0x8024AAC4, 0x80253524, false};
inline constexpr StagedView kActorC1{
    0x80259268, 440, {{-110.5f}, {0, 0x802592FC}, {0, 0x80259300}}, {{0, 0x80259304}, {0, 0x80259308}, {0, 0x8025930C}}};
inline constexpr StagedView kActorC2{
    0x802592A4, 510, {{0, 0x80259310}, {0, 0x80259314}, {0, 0x80259318}}, {{-75.0f}, {0, 0x8025931C}, {0, 0x80259320}}};
// The only one of the four lines with a view. The other three pass nullptr, which leaves the
// camera as this line set it.
inline constexpr TalkStep kLine1{0x802534AC, 0x8025360C, &kActorC1, 0x8024AC24};
inline constexpr TalkStep kLine2{0x802534B8, 0x80253738, nullptr, 0x8024ACB8};
inline constexpr TalkStep kLine3{0x802534C4, 0x80253800, nullptr, 0x8024AD4C};
inline constexpr TalkStep kLine4{0x802534D0, 0x802538B8, nullptr, 0x8024ADE0};
}  // namespace approach

namespace walk_talk {
inline constexpr uint32_t kR0 = 0x80253064, kR1 = 0x80253070, kR2 = 0x8025307C, kR3 = 0x80253088, kR4 = 0x80253094,
                          kR5 = 0x802530A0, kR6 = 0x802530AC, kR7 = 0x802530B8;
// The texts begin right after the references: kR7 0x802530B8 + 0xC = 0x802530C4. They differ in
// length, so unlike the references they have no fixed distance.
inline constexpr uint32_t kM0 = 0x802530C4, kM1 = 0x80253164, kM2 = 0x802532B4, kM3 = 0x80253300, kM4 = 0x80253410;
// Ends with 0x9C, a value that most places in this file leave to the default of ActorPlace.
inline constexpr ActorPlace kPlace{{0.0f}, {-200.0f}, {-100.0f}, 0x800, kR0, 0x8024990C, 0x9C};
// The player's action when the walk's gesture ends.
inline constexpr PlayerAnimation kGesture{3, 0x1000, 0x01680041, 1.0f, 15};
// Camera moves C1-C4 (C4 the timed move onto what 0x8024A120 staged).
inline constexpr StagedView kC1{0x80258FEC, 857, {{0, 0x80259180}, {0, 0x80259184}, {0, 0x80259188}},
                                {{0, 0x8025918C}, {0, 0x80259190}, {0, 0x80259194}}};
inline constexpr StagedView kC2{0x8025902C, 903, {{0, 0x80259198}, {0, 0x8025919C}, {0, 0x802591A0}},
                                {{0, 0x802591A4}, {0, 0x802591A8}, {0, 0x802591AC}}};
// The 1, the empty times and StagedView::staged are there only to reach the Coord after them,
// which this view takes from 0x802591C4.
inline constexpr StagedView kC3{0x8025906C, 944, {{0, 0x802591B0}, {0, 0x802591B4}, {0, 0x802591B8}},
                                {{0, 0x802591BC}, {-184.0f}, {0, 0x802591C0}}, 1, {}, {}, StagedView::staged,
                                {0, 0x802591C4}};
// Has no points of its own, so it is right only after routine 0x8024A120 has staged them. Sent
// earlier, it would move the camera towards whatever was staged last.
inline constexpr StagedView kC4{0x802590AC, 992, {}, {}, 2, {0, 0x802591E0}, {0, 0x802591E4}, StagedView::as_stands};
// nullptr means that the line has no view, so the camera stays where it was. Of the four lines
// this is the one with the second bool set.
inline constexpr TalkLine kLineM2{nullptr, kM2, kR4, false, true, 0x80249DD0};
inline constexpr TalkLine kLineM3{&kC2, kM3, kR3, false, false, 0x80249F30};
inline constexpr TalkLine kLineM4{nullptr, kM4, kR5, false, false, 0x80249FC4};
// Has a view but no text, hence the 0 in the message place. It leads to 0x8024A120, the routine
// that stages the points kC4 needs, so this line has to run before that move.
inline constexpr TalkLine kLineC3{&kC3, 0, kR6, true, false, 0x8024A120};
}  // namespace walk_talk

namespace ride_burst {
using S = StagedView;
// The ride-and-burst event's camera moves C1-C8 (C1, C4, C7 and C8 send what
// stands in the staging floats; C2 is sent directly; C9 is the hand-back).
inline constexpr StagedView kC1{0x80258D80, 361, {}, {}, 1, {}, {}, S::as_stands};
// Only a site and a number are kept for this move, as for the hand-back below; its points are not
// in this table.
inline constexpr uint32_t kC2Site = 0x80258DC0, kC2Number = 406;
inline constexpr StagedView kC3{0x80258E00, 421, {{0, 0x80259100}, {0, 0x80259104}, {0, 0x80259108}},
                                {{0, 0x8025910C}, {-187.0f}, {0, 0x80259110}}};
inline constexpr StagedView kC4{0x80258E40, 444, {}, {}, 1, {}, {}, S::as_stands};
inline constexpr StagedView kC5{0x80258E80, 488, {{0, 0x80259124}, {0, 0x80259128}, {0, 0x8025912C}},
                                {{0, 0x80259130}, {0, 0x80259134}, {0, 0x80259138}}};
// This site is 0x50 after kC5, while the others in this event are 0x40 apart, so a site cannot be
// worked out from the move's index.
inline constexpr StagedView kC6{0x80258ED0, 520, {{41.5f}, {-95.5f}, {0, 0x8025913C}},
                                {{0, 0x80259140}, {0, 0x80259144}, {0, 0x80259148}}};
inline constexpr StagedView kC7{0x80258F10, 642, {}, {}, 1, {}, {}, S::as_stands};
// Sends the staged points like kC7, but adds 35.0 and a closing 2, which none of the other views
// in this file gives. The members before them are spelled out to reach those places.
inline constexpr StagedView kC8{0x80258F50, 672, {}, {}, 1, {}, {}, S::as_stands, {35.0f}, 2};
inline constexpr uint32_t kC9Site = 0x80258F90, kC9Number = 701;
// The player's actions: the stand-up as the rise starts, the walk at its
// frame 40; in the burst the turn at 8, the reaction at 58 and the last pose.
inline constexpr PlayerAnimation kRiseStand{5, 0x1000, 0x01B8000B, 1.0f, 10};
inline constexpr PlayerWalk kRiseWalk{{100.0f}, {-160.0f}, {0.0f}, 0x1100, 0x01680040, {0, 0x80259120}, 0, 150};
inline constexpr PlayerAnimation kTurn{4, 0, 0x0410002A, 2.0f};
inline constexpr PlayerAnimation kReaction{4, 0, 0x01900077, 1.0f};
inline constexpr PlayerAnimation kLastPose{3, 0, 0x01680041, 1.0f, 15};
}  // namespace ride_burst

namespace two_talk {
using S = StagedView;
// Module addresses, not actors: an actor exists only at run time, so the constant rows can name
// just the place through which it is found.
inline constexpr uint32_t kA = 0x8025A2D4, kB = 0x8025A2D8;
// Offsets two bytes apart, so each has room for 16 bits at most; a wider write at 0x90 would spill
// into 0x92.
inline constexpr uint32_t kCounter = 0x90, kStep = 0x92;
// Actor A's references and actor B's.
inline constexpr uint32_t kA0 = 0x80253968, kA1 = 0x80253974, kA2 = 0x80253980, kA3 = 0x8025398C, kA4 = 0x80253998,
                          kA5 = 0x802539A4, kB0 = 0x802539B0;
// ActorReady takes plain floats, so these coordinates are literals and cannot name a module float
// as a Coord can.
inline constexpr ActorReady kPlaceA{kA, 111.8f, -130.0f, -213.3f, 0x1000, kA0, 0x8024C3D8};
// The views: after the first dialogue, the two white phases, before and after the second.
inline constexpr StagedView kAfterFirst{0, 0, {{0, 0x80259758}, {0, 0x8025975C}, {0, 0x80259760}},
                                        {{0, 0x80259764}, {0, 0x80259768}, {0, 0x8025976C}}, 1, {}, {}, S::staged,
                                        {0, 0x80259770}};
inline constexpr StagedView kWhite1{0, 0, {{0, 0x8025977C}, {0, 0x80259780}, {0, 0x80259784}},
                                    {{0, 0x80259788}, {12.5f}, {-6.0f}}};
// Given to kTimedToWhite as each_frame, so it is sent again on each frame of that step. It is
// direct, which keeps the repeated sends out of the staging floats.
inline constexpr StagedView kTimed1{0, 0, {{0, 0x80259790}, {0, 0x80259794}, {0, 0x80259798}},
                                    {{0, 0x802597A0}, {0, 0x802597A4}, {0, 0x802597A8}}, 2, {0, 0x8025978C},
                                    {0, 0x8025979C}, S::direct};
inline constexpr StagedView kTimed2{0, 0, {{0, 0x802597B0}, {0, 0x802597B4}, {0, 0x802597B8}},
                                    {{0, 0x802597C0}, {0, 0x802597C4}, {0, 0x802597C8}}, 2, {0, 0x802597AC},
                                    {0, 0x802597BC}, S::direct};
inline constexpr StagedView kWhite2{0, 0, {{0, 0x802597CC}, {0, 0x802597D0}, {0, 0x802597D4}},
                                    {{0, 0x802597D8}, {0, 0x802597DC}, {0, 0x802597E0}}, 1, {}, {}, S::staged,
                                    {0, 0x802597E4}};
inline constexpr StagedView kBeforeSecond{0, 0, {{0, 0x802597E8}, {0, 0x802597EC}, {0, 0x802597F0}},
                                          {{0, 0x802597F4}, {0, 0x802597F8}, {0, 0x802597FC}}};
inline constexpr StagedView kAfterSecond{0, 0, {{0, 0x80259814}, {0, 0x80259818}, {0, 0x8025981C}},
                                         {{0, 0x80259820}, {0, 0x80259824}, {0, 0x80259828}}};
// The two dialogues' step tables.
inline constexpr DialogueLine kFirstLines[5] = {
    {.move = {kA2}, .message = 0x802539BC},
    {.move = {kA4}, .message = 0x80253A64},
    {.move = {kA4}, .message = 0x80253BA8, .if_idle = true},
    {.move = {kA4}, .message = 0x80253C60, .if_idle = true},
    {.view = &kAfterFirst, .message = 0x80253D50, .next = 0x8024C824}};
// The last line has no text and is the only one with a next address; that is the way out of the
// dialogue. A line added after it would move the end, so the exit has to stay on the last row.
inline constexpr DialogueLine kSecondLines[5] = {
    {.move = {kA3}, .message = 0x80253ED4, .if_idle = true},
    {.move = {kA4}, .message = 0x80253F68, .if_idle = true},
    {.move = {kA0, 20}, .message = 0x8025401C, .if_idle = true},
    {.move = {kA5}, .message = 0x802540D0, .if_idle = true},
    {.view = &kAfterSecond, .move = {kA1, 10}, .next = 0x8024D134}};
// The pointer does not carry the array's length, so the 5 has to match kFirstLines. Too large a
// count would read past the table, and too small a one would never reach the line with the next
// address.
inline constexpr ActorDialogue kFirst{kA, kStep, kFirstLines, 5};
inline constexpr ActorDialogue kSecond{kA, kStep, kSecondLines, 5};
// The white flashes.
inline constexpr uint8_t kDimColours[9] = {100, 100, 100, 100, 100, 100, static_cast<uint8_t>(-100), 0, 0};
// Nine bytes like kDimColours, where -100 needs its cast because a braced list rejects a negative
// constant for uint8_t; it is stored as 256 - 100 = 156. one_talk::kWhite uses this table as well,
// so a change recolours both scenes.
inline constexpr uint8_t kWarmColours[9] = {117, 108, 64, 255, 176, 128, 0, 64, 0};
inline constexpr WhiteFade kToWhite{.on_message_closed = true, .frames = 20, .mode = 1, .next = 0x8024C8F0};
// The wait of 25 is 5 more than the 20 frames kToWhite gives its fade, so colours, view and actor
// B's reference can change while the screen is white. A wait below 20 could show the change.
inline constexpr WhiteFade kFirstWhite{.wait = 25, .colours = kDimColours, .view = &kWhite1, .frames = 8, .mode = 2,
                                       .actor_at = kB, .reference = kB0, .next = 0x8024CA84};
// Keeps kTimed1 running for its wait of 40 and then fades in mode 1 over 20 frames, the same fade
// as kToWhite.
inline constexpr WhiteFade kTimedToWhite{.each_frame = &kTimed1, .wait = 40, .frames = 20, .mode = 1, .next = 0x8024CBB0};
// Waits 30 against the 20 frames of the fade before it, with kTimed2 sent meanwhile, and then
// brings in kWhite2 and the warm colours over 8 frames.
inline constexpr WhiteFade kSecondWhite{.each_frame = &kTimed2, .wait = 30, .colours = kWarmColours, .view = &kWhite2,
                                        .frames = 8, .mode = 2, .next = 0x8024CDE8};
// Passes kStep, the offset that kSecond also uses. The opening and the dialogue have to agree on
// it, because the step count is kept there.
inline constexpr DialogueOpening kOpening{60, &kBeforeSecond, 0x80253E2C, kA, kA2, kStep, true, 0x8024CF30};
inline constexpr TurnUntilIdle kTurn{kA, kA1, 0x8024D19C};
// Names both actors. The 2048 is 0x800 and the last number, 115, is a flag number that other
// events in this file use too.
inline constexpr TurnAndRemove kLeave{kA, kB, 2048, 40, 115};
}  // namespace two_talk

namespace one_talk {
inline constexpr uint32_t kC = 0x8025A2E4, kCounter = 0x90;
inline constexpr uint32_t kC0 = 0x80254208, kC1 = 0x80254214, kC2 = 0x80254220, kC3 = 0x8025422C, kC4 = 0x80254238,
                          kC5 = 0x80254244, kC6 = 0x80254250;
// The scene has a single actor, found through kC, which the dialogues, the opening and the leaving
// rows below also name.
inline constexpr ActorReady kPlace{kC, 590.8f, 370.0f, 110.7f, 0x1000, kC0, 0x8024DA8C};
inline constexpr StagedView kAfterFirst{0, 0, {{0, 0x80259AAC}, {-120.0f}, {71.0f}},
                                        {{0, 0x80259AB0}, {0, 0x80259AB4}, {0, 0x80259AB8}}};
inline constexpr StagedView kFlash{0, 0, {{0, 0x80259ABC}, {-120.0f}, {71.0f}},
                                   {{0, 0x80259AC0}, {0, 0x80259AC4}, {0, 0x80259AC8}}};
inline constexpr StagedView kLine5{0, 0, {{0, 0x80259AE8}, {0, 0x80259AEC}, {0, 0x80259AF0}},
                                   {{0, 0x80259AF4}, {0, 0x80259AF8}, {110.0f}}};
inline constexpr StagedView kLine6{0, 0, {{0, 0x80259AFC}, {-117.0f}, {0, 0x80259B00}},
                                   {{0, 0x80259B04}, {0, 0x80259B08}, {0, 0x80259B0C}}};
// Used by the last row of kFirstLines and by kOpening. Both go with kC3 and lead to 0x8024DFA4, so
// the scene reaches that state with the same text and reference by either way.
inline constexpr uint32_t kClosingText = 0x802545D4;
inline constexpr DialogueLine kFirstLines[5] = {
    {.move = {kC1}, .message = 0x802542F0},
    {.move = {kC3}, .message = 0x8025438C, .if_idle = true},
    {.move = {kC2}, .message = 0x80254470, .if_idle = true},
    {.move = {kC4}, .message = 0x802544D4, .if_idle = true},
    {.view = &kAfterFirst, .move = {kC3}, .message = kClosingText, .message_first = true, .clear = true,
     .next = 0x8024DFA4}};
// Seven lines, and kSecond's count has to match. The last two change the view; the last has no
// text and leads to 0x8024E2BC.
inline constexpr DialogueLine kSecondLines[7] = {
    {.move = {kC3}, .message = 0x802546C4, .if_idle = true},
    {.move = {kC3}, .message = 0x80254760, .if_idle = true},
    {.move = {kC3}, .message = 0x802547D4, .if_idle = true},
    {.move = {kC5}, .message = 0x80254864, .if_idle = true},
    {.move = {kC1}, .message = 0x80254940, .if_idle = true},
    {.view = &kLine5, .move = {kC4}, .message = 0x802549F0},
    {.view = &kLine6, .move = {kC6, 10}, .next = 0x8024E2BC}};
// Keeps its step at kCounter (0x90), where two_talk uses 0x92. kOpening passes the same offset, so
// the two have to change together.
inline constexpr ActorDialogue kFirst{kC, kCounter, kFirstLines, 5};
inline constexpr ActorDialogue kSecond{kC, kCounter, kSecondLines, 7};
inline constexpr WhiteFade kToWhite{.wait = 23, .frames = 20, .mode = 1, .next = 0x8024DDA0};
// As in two_talk, the wait of 25 outlasts the 20 frames of kToWhite by 5, which covers the change
// to kFlash and the warm colours.
inline constexpr WhiteFade kWhite{.wait = 25, .colours = two_talk::kWarmColours, .view = &kFlash, .frames = 8,
                                  .mode = 2, .next = 0x8024DF34};
inline constexpr DialogueOpening kOpening{28, nullptr, kClosingText, kC, kC3, kCounter, false, 0x8024DFA4};
inline constexpr TurnUntilIdle kTurn{kC, kC6, 0x8024E324};
// The second address is 0 because there is no second actor here, where two_talk passes kB.
inline constexpr TurnAndRemove kLeave{kC, 0, 6144, 60, 119};
}  // namespace one_talk

namespace guided {
using S = StagedView;
// The guided walk's three views, its walks and its animations.
inline constexpr StagedView kFirstView{0, 0, {{0, 0x8025A040}, {-126.5f}, {0, 0x8025A044}},
                                       {{0, 0x8025A048}, {0, 0x8025A04C}, {0, 0x8025A050}}, 1, {}, {}, S::staged,
                                       {0, 0x8025A054}};
inline constexpr StagedView kSecondView{0, 0, {{-73.5f}, {0, 0x8025A060}, {0, 0x8025A064}},
                                        {{0, 0x8025A068}, {0, 0x8025A06C}, {0, 0x8025A070}}};
inline constexpr StagedView kThirdView{0, 0, {{0, 0x8025A074}, {0, 0x8025A078}, {0, 0x8025A07C}},
                                       {{0, 0x8025A080}, {0, 0x8025A084}, {0, 0x8025A088}}, 1, {}, {}, S::staged,
                                       {0, 0x8025A08C}};
inline constexpr PlayerWalk kFirstWalk{{150.0f}, {0, 0x8025A058}, {0.0f}, 0x1100, 0x0168003E, {1.0f}, 0, 150};
// Takes the value before the last two numbers from 0x8025A05C instead of the 1.0 of kFirstWalk,
// and asks for 0x0168003F instead of 0x0168003E.
inline constexpr PlayerWalk kSecondWalk{{-45.0f}, {464.0f}, {0.0f}, 0x1100, 0x0168003F, {0, 0x8025A05C}, 0, 150};
inline constexpr PlayerAnimation kPose{5, 0x1100, 0x0348007A, 5.0f, 20};
// Clears the counter on the way to 0x8024E8EC, so the state there starts counting from zero.
inline constexpr PlayerStep kFirstPose{.name = "func_8024E87C_11346BC", .vram = 0x8024E87C, .animation = kPose,
                                       .clear_counter = true, .next = 0x8024E8EC};
// Brings a view with its count of 30, where kFourthCue passes nullptr and leaves the camera alone.
inline constexpr CountedCue kThirdCue{30, &kThirdView, 0x8024ECAC};
inline constexpr FlagAnswer kFirstAnswer{119, 0, {5, 0x1100, 0x01900016, 1.0f, 20}, true, 0x8024ED2C};
inline constexpr CountedCue kFourthCue{20, nullptr, 0x8024ED80};
// Answers the same flag 119 as kFirstAnswer with the same reference 0x01900016, but has 370 in the
// place where that row has 0. It leads into kFirstFade at 0x8024EE04.
inline constexpr FlagAnswer kLastAnswer{119, 370, {5, 0x1000, 0x01900016, 1.0f, 20}, false, 0x8024EE04};
inline constexpr PartFadeIn kFirstFade{"func_8024EE04_1134C44", 0x8024EE04, 0, 0, true, 0x8024EE60};
// Follows kFirstFade, whose next address is this vram, 0x8024EE60. The rows name parts 0 and 1, so
// the parts come in one after the other, not together.
inline constexpr PartFadeIn kSecondFade{"func_8024EE60_1134CA0", 0x8024EE60, 1, 70, false, 0x8024EED0};
}  // namespace guided

namespace cutscene {
using C = CutStep;
using S = StagedView;
// Twelve references 12 bytes apart, which gives a check on each: kR11 = 0x80254AB8 + 11 * 0xC =
// 0x80254B3C. The three in sequel follow directly, from 0x80254B48.
inline constexpr uint32_t kR0 = 0x80254AB8, kR1 = 0x80254AC4, kR2 = 0x80254AD0, kR3 = 0x80254ADC, kR4 = 0x80254AE8, kR5 = 0x80254AF4, kR6 = 0x80254B00, kR7 = 0x80254B0C, kR8 = 0x80254B18, kR9 = 0x80254B24, kR10 = 0x80254B30, kR11 = 0x80254B3C;
inline constexpr uint32_t kM0 = 0x80254CE0, kM1 = 0x80254D64, kM2 = 0x80254E1C, kM3 = 0x80254F6C, kM4 = 0x80254FE0, kM5 = 0x80255030, kM6 = 0x80255078, kM7 = 0x8025513C, kM8 = 0x8025522C, kM9 = 0x80255324;
// Camera moves C1-C10 (C4 and C9 are sent as the staging floats stand, written in kind48_cutscene.cpp).
inline constexpr StagedView kC1{0x80259BFC, 0x3B0, {{0, 0x8025A090}, {0, 0x8025A094}, {0, 0x8025A098}}, {{27.5f}, {0, 0x8025A09C}, {0, 0x8025A0A0}}};
// The numbers in this scene are written in hex, where most of the others are decimal: 0x456 is
// 1110.
inline constexpr StagedView kC2{0x80259C3C, 0x456, {{0, 0x8025A0B8}, {0, 0x8025A0BC}, {0, 0x8025A0C0}}, {{0, 0x8025A0C4}, {0, 0x8025A0C8}, {0, 0x8025A0CC}}};
inline constexpr StagedView kC3{0x80259C7C, 0x4C8, {{0, 0x8025A0D8}, {-127.5f}, {0, 0x8025A0DC}}, {{0, 0x8025A0E0}, {0, 0x8025A0E4}, {0, 0x8025A0E8}}};
inline constexpr uint32_t kC4Site = 0x80259CBC, kC4Number = 0x4E5;
inline constexpr StagedView kC5{0x80259CFC, 0x520, {{0, 0x8025A0F4}, {0, 0x8025A0F8}, {0, 0x8025A0FC}}, {{0, 0x8025A100}, {0, 0x8025A104}, {0, 0x8025A108}}};
inline constexpr StagedView kC6{0x80259D3C, 0x54D, {{0, 0x8025A10C}, {-113.0f}, {454.0f}}, {{0, 0x8025A110}, {0, 0x8025A114}, {0, 0x8025A118}}};
inline constexpr StagedView kC7{0x80259D7C, 0x575, {{0, 0x8025A124}, {0, 0x8025A128}, {454.0f}}, {{0, 0x8025A12C}, {0, 0x8025A130}, {0, 0x8025A134}}};
inline constexpr StagedView kC8{0x80259DBC, 0x582, {{0, 0x8025A138}, {-116.0f}, {450.0f}}, {{0, 0x8025A13C}, {-111.5f}, {450.0f}}};
inline constexpr uint32_t kC9Site = 0x80259DFC, kC9Number = 0x5A4;
inline constexpr StagedView kC10{0x80259E3C, 0x5B0, {{0, 0x8025A148}, {0, 0x8025A14C}, {0, 0x8025A150}}, {{0, 0x8025A154}, {0, 0x8025A158}, {0, 0x8025A15C}}};
// Starts the actor in kCue1, whose vram is this next address, 0x8024F024. The final 0 is written
// out because leaving it off would take the default of ActorPlace.
inline constexpr ActorPlace kPlace{{27.0f}, {-130.0f}, {406.0f}, 0x800, kR0, 0x8024F024, 0};
// The cut-step rows, in the listing's order.
inline constexpr CutStep kCue1{.name = "func_8024F024_1134E64", .vram = 0x8024F024, .every = C::animate, .when = C::cue, .view = &kC1, .message = kM0, .reference = kR1, .next = 0x8024F188};
// Leads to kTurnBack at 0x8024F2D4, then kBlendR5 at 0x8024F334, which leaves for 0x8024F3D8.
// These rows run unbroken; the next table row starts a separate run.
inline constexpr CutStep kLineR3{.name = "func_8024F24C_113508C", .vram = 0x8024F24C, .every = C::animate, .when = C::ended_idle, .reference = kR3, .next = 0x8024F2D4};
// The turn of -58 is the opposite of the 58 in kTurnOn. Change the two together, or the turns no
// longer mirror each other.
inline constexpr CutStep kTurnBack{.name = "func_8024F2D4_1135114", .vram = 0x8024F2D4, .every = C::animate, .when = C::ended, .turn = -58, .message = kM2, .next = 0x8024F334};
inline constexpr CutStep kBlendR5{.name = "func_8024F334_1135174", .vram = 0x8024F334, .every = C::blend, .when = C::ended, .blend_to = kR5, .frames = 10, .reference = kR5, .next = 0x8024F3D8};
inline constexpr CutStep kBlendR4{.name = "func_8024F4D4_1135314", .vram = 0x8024F4D4, .every = C::blend, .when = C::ended_idle, .blend_to = kR4, .frames = 40, .reference = kR4, .next = 0x8024F588};
// Reached from kBlendR4, and puts the actor on kR2 along with the opposite turn and text kM3.
inline constexpr CutStep kTurnOn{.name = "func_8024F588_11353C8", .vram = 0x8024F588, .every = C::animate, .when = C::ended, .turn = 58, .message = kM3, .reference = kR2, .next = 0x8024F624};
inline constexpr CutStep kBlendR6{.name = "func_8024F818_1135658", .vram = 0x8024F818, .every = C::blend, .when = C::ended, .blend_to = kR6, .frames = 10, .reference = kR6, .clear_counter = true, .next = 0x8024F8C0};
// Gives no reference, unlike the other blends that carry no view. The step it leads to, kCue2,
// sets kR2 itself, which is what this row blends to.
inline constexpr CutStep kBlendR2{.name = "func_8024F984_11357C4", .vram = 0x8024F984, .every = C::blend, .when = C::ended, .blend_to = kR2, .frames = 10, .next = 0x8024F9F0};
// Stands still until the cue, then has the message sent before the reference is set. Its next,
// kDone2 at 0x8024FA7C, marks the line as done, and kCue3 waits for another cue in the same way.
inline constexpr CutStep kCue2{.name = "func_8024F9F0_1135830", .vram = 0x8024F9F0, .every = C::still, .when = C::cue, .message = kM4, .message_first = true, .reference = kR2, .next = 0x8024FA7C};
inline constexpr CutStep kDone2{.name = "func_8024FA7C_11358BC", .vram = 0x8024FA7C, .every = C::animate, .when = C::ended_idle, .done = true, .next = 0x8024FAD8};
inline constexpr CutStep kCue3{.name = "func_8024FAD8_1135918", .vram = 0x8024FAD8, .every = C::still, .when = C::cue, .message = kM5, .message_first = true, .reference = kR2, .next = 0x8024FB64};
// Changes to view kC3 and clears the counter, so 0x8024FCC0 begins with a fresh count.
inline constexpr CutStep kLineC3{.name = "func_8024FB64_11359A4", .vram = 0x8024FB64, .every = C::animate, .when = C::ended_idle, .view = &kC3, .reference = kR7, .clear_counter = true, .next = 0x8024FCC0};
// Opens the longest linked run: kLineM8, kLineM9, kLineC5, kBlendR9, kPlayed and kBlendR10 follow
// by their vram addresses, ending at 0x80250334.
inline constexpr CutStep kLineM7{.name = "func_8024FE38_1135C78", .vram = 0x8024FE38, .every = C::animate, .when = C::ended_idle, .message = kM7, .reference = kR2, .next = 0x8024FECC};
inline constexpr CutStep kLineM8{.name = "func_8024FECC_1135D0C", .vram = 0x8024FECC, .every = C::animate, .when = C::ended_idle, .message = kM8, .reference = kR1, .next = 0x8024FF60};
// Only this one of the three text lines sets if_idle, so its message depends on a condition the
// other two do not have.
inline constexpr CutStep kLineM9{.name = "func_8024FF60_1135DA0", .vram = 0x8024FF60, .every = C::animate, .when = C::ended_idle, .message = kM9, .if_idle = true, .reference = kR7, .next = 0x8024FFF4};
inline constexpr CutStep kLineC5{.name = "func_8024FFF4_1135E34", .vram = 0x8024FFF4, .every = C::animate, .when = C::ended_idle, .view = &kC5, .next = 0x80250110};
inline constexpr CutStep kBlendR9{.name = "func_80250110_1135F50", .vram = 0x80250110, .every = C::blend, .when = C::ended, .blend_to = kR9, .frames = 30, .reference = kR9, .next = 0x802501B4};
// Adds nothing of its own: it lets the kR9 animation set by kBlendR9 run to its end before
// kBlendR10 starts.
inline constexpr CutStep kPlayed{.name = "func_802501B4_1135FF4", .vram = 0x802501B4, .every = C::animate, .when = C::ended, .next = 0x802501F4};
// Blends to kR10 but sets no reference, and brings view kC6 and a cleared counter with it for
// 0x80250334.
inline constexpr CutStep kBlendR10{.name = "func_802501F4_1136034", .vram = 0x802501F4, .every = C::blend, .when = C::ended, .blend_to = kR10, .frames = 20, .view = &kC6, .clear_counter = true, .next = 0x80250334};
}  // namespace cutscene

namespace sequel {
using S = StagedView;
inline constexpr uint32_t kFirst = 0x80254B48, kSecond = 0x80254B54, kThird = 0x80254B60;
inline constexpr float kKeep = 4294967296.0f;  // a move time of 2^32: the point kept
// The sequel's moves, none of them staged.
inline constexpr StagedView kFirstView{0x80259E9C, 0x607, {{0, 0x8025A168}, {0, 0x8025A16C}, {450.0f}},
                                       {{0, 0x8025A170}, {0, 0x8025A174}, {450.0f}}, 1, {}, {}, S::direct};
// Two views in one row: first a timed move, marked 2, whose second point is held by kKeep, then a
// cut, marked 1, with both points new. Their order in the row is the order the camera takes them.
inline constexpr TimedCut kSecondMove{
    {0x80259EDC, 0x618, {{0, 0x8025A17C}, {-124.0f}, {450.0f}}, {{0, 0x8025A180}, {0, 0x8025A184}, {450.0f}}, 2,
     {0, 0x8025A178}, {kKeep}, S::direct},
    {0x80259F1C, 0x61C, {{0, 0x8025A188}, {0, 0x8025A18C}, {0, 0x8025A190}},
     {{0, 0x8025A194}, {0, 0x8025A198}, {0, 0x8025A19C}}, 1, {}, {}, S::direct},
    true, 0, 0x80250C58};
// Has the same shape as kSecondMove, but with false and an address where that row has true and 0,
// so here the two differ in more than their points.
inline constexpr TimedCut kThirdMove{
    {0x80259F5C, 0x62F, {{0, 0x8025A1A4}, {0, 0x8025A1A8}, {0, 0x8025A1AC}},
     {{0, 0x8025A1B0}, {0, 0x8025A1B4}, {0, 0x8025A1B8}}, 2, {0, 0x8025A1A0}, {kKeep}, S::direct},
    {0x80259F9C, 0x633, {{0, 0x8025A1BC}, {0, 0x8025A1C0}, {450.0f}}, {{0, 0x8025A1C4}, {-116.0f}, {450.0f}}, 1, {}, {},
     S::direct},
    false, 0x8025A1C8, 0x80250DDC};
// The two spinning effects.
inline constexpr SpinEffect kSpinA{"func_80251688_11374C8", 0x80251688, {0, 0x8025A200}, {0, 0x8025A204}, 0x8025A208,
                                   0x8025A210, 0x8025A214, {32, 64, 192, 255}, {32, 128, 255}, 0x80251884};
// The same form as kSpinA with other numbers. Its first Coord is the literal 1.0, where kSpinA
// reads the module's float at 0x8025A200.
inline constexpr SpinEffect kSpinB{"func_80251978_11377B8", 0x80251978, {1.0f}, {0, 0x8025A238}, 0x8025A240,
                                   0x8025A248, 0x8025A24C, {32, 255, 128, 0}, {128, 255, 0}, 0x80251B6C};
}  // namespace sequel

}  // namespace game::area_20::steps
