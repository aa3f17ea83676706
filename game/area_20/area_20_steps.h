#pragma once
// Code file 15's scene steps, camera views and player animations, as its
// listing gives them.
#include "game/area_20/scene_steps.h"

namespace game::area_20::steps {

// Sequence one's camera views (a Coord with an address is the module's float there).
inline constexpr StagedView kFirstView{
    0x80258290, 421, {{-72.0f}, {16.0f}, {0, 0x80258554}}, {{0, 0x80258558}, {0, 0x8025855C}, {312.0f}}};
inline constexpr StagedView kSecondView{
    0x802582D0, 560, {{0, 0x80258564}, {18.0f}, {0, 0x80258568}}, {{0, 0x8025856C}, {0, 0x80258570}, {0, 0x80258574}}};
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

inline constexpr PlayerAnimation kAt102{3, 0x1000, 0x01B8000B, 1.0f, 10};
inline constexpr PlayerAnimation kAt142{4, 0, 0x01B8000B, 3.0f};

// Sequence one's steps that wait for the player to be free.
inline constexpr PlayerStep kStepB50{"func_80241B50_1127990", 0x80241B50, false, 0, 0, nullptr,
                                     {3, 0x1000, 0x04100045, 1.0f, 10}, -1, false, 0, 0x80241BBC};
inline constexpr PlayerStep kStepBBC{"func_80241BBC_11279FC", 0x80241BBC, false, 0, 0, nullptr,
                                     {4, 0, 0x04100045, 3.0f}, -1, false, 0, 0x80241C1C};
inline constexpr PlayerStep kStepC1C{"func_80241C1C_1127A5C", 0x80241C1C, false, 0, 425, nullptr,
                                     {4, 0, 0x04100046, 3.0f}, -1, false, 0, 0x80241C88};
inline constexpr PlayerStep kStepC88{"func_80241C88_1127AC8", 0x80241C88, true, 0, 426, nullptr,
                                     {3, 0x1000, 0x04100044, 1.0f, 10}, -1, true, 0, 0x80241D4C};
inline constexpr PlayerStep kStepD4C{"func_80241D4C_1127B8C", 0x80241D4C, false, 30, 0, nullptr,
                                     {4, 0x1000, 0x04100044, 6.0f}, -1, false, 0, 0x80241DD0};
inline constexpr PlayerStep kStepDD0{"func_80241DD0_1127C10", 0x80241DD0, false, 0, 0, &kSecondView,
                                     {4, 0x1000, 0x04100025, 3.0f}, 0x1C00, true, 0, 0x80241F20};
inline constexpr PlayerStep kStep236C{"func_8024236C_11281AC", 0x8024236C, false, 0, 0, nullptr,
                                      {3, 0x1000, 0x04100026, 1.0f, 10}, -1, true, 0, 0x802423E0};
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
inline constexpr ActorFlagWait kTalkerWait{115, 0x802520C8, 0x80242874};
inline constexpr ActorFlagWait kWatcherWait{119, 0x80252128, 0x802433D4};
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
inline constexpr PlayerAnimation kTwoTurn[5] = {{4, 0x1010, 0x01B8000B, 5.0f},
                                                {3, 0x1000, 0x04100024, 1.0f, 10},
                                                {4, 0x1000, 0x04100024, 5.0f},
                                                {3, 0x1000, 0x0348007A, 1.0f, 20},
                                                {4, 0x1100, 0x0348007A, 8.0f}};
inline constexpr PlayerAnimation kTwoWave{3, 0x1000, 0x04100044, 1.0f, 20};
inline constexpr PlayerAnimation kTwoEnd[3] = {
    {4, 0x1000, 0x04100044, 6.0f}, {3, 0x1000, 0x04100026, 1.0f, 10}, {4, 0x1000, 0x04100026, 6.0f}};

// Sequence two's actors: their places and first references, the kind-48
// actor's three flag waits.
inline constexpr ActorPlace kTwoTalkerPlace{{-56.5f}, {0.0f}, {274.0f}, 0x1C00, 0x80252400, 0x80244060};
inline constexpr ActorPlace kTwoWatcherPlace{{0, 0x80258754}, {0.0f}, {0, 0x80258758}, 0x1C00, 0x80252448, 0x8024470C};
inline constexpr ActorFlagWait kTwoFirstWait{115, 0x80252418, 0x802440EC};
inline constexpr ActorEndFlag kTwoHandBack{115, 0x80244138};
inline constexpr ActorFlagWait kTwoSecondWait{115, 0x80252418, 0x80244240, 0x80252510};
inline constexpr ActorFlagWait kTwoThirdWait{115, 0x80252424, 0x80244320, 0, false};

}  // namespace game::area_20::steps
