#pragma once
// Scene 200's eleven dialogue lines: one form, a row each. A line's frame:
// its return rule (the second actor without a command goes back to the
// line's spot and marks idle_seen), line 4's rule for the first actor, its
// camera move (sent every frame; anything but 0 ends the frame), then it
// waits for the message and, with a return rule, for idle_seen; at its end
// the shot, line 8's animation, the text, the commands, idle_seen cleared
// where the row says, the next line.
#include "game/scene_200/director.h"
#include "game/scene_steps/scene_shapes.h"

namespace game::scene_200 {

struct Line {
    IdleRule back{};
    IdleRule also{};
    bool has_move = false;
    Request camera_move{};
    bool has_shot = false;
    Request end_shot{};
    bool animates = false;  // line 8: the second actor's animation pair 2
    uint32_t text = 0;
    ActorAct acts[2] = {};
    bool clears = false;
    uint32_t next = 0;
};
void dialogue_line(uint8_t* rdram, vuderu_context* ctx, Site at, const Line& line);

namespace lines {
using steps::shapes::F;
constexpr IdleRule back_to(uint32_t spot) { return {kActor283, move_to(kActor283, spot), true}; }

inline constexpr Line k1{
    .back = back_to(0x802468C4), .has_move = true,
    .camera_move = move(0x8024749C, 775, kKeep, {F(0x8024811C), 2.5f, F(0x8024811C)}, F(0x80248120),
                        {F(0x80248124), F(0x80248128), F(0x8024812C)}),
    .has_shot = true,
    .end_shot = shot(0x802474D8, 780, {F(0x80248130), F(0x80248134), F(0x80248138)}, {F(0x8024813C), F(0x80248140), F(0x80248144)}),
    .text = 0x80246A84, .acts = {command_3(kActor283, 0x802468DC, 5)}, .clears = true, .next = 0x80241304};
inline constexpr Line k2{
    .back = back_to(0x802468C4), .has_move = true,
    .camera_move = move(0x80247514, 802, F(0x80248148), {F(0x8024814C), F(0x80248150), 58.0f}, kKeep,
                        {-1.0f, F(0x80248154), F(0x80248158)}),
    .has_shot = true,
    .end_shot = shot(0x80247550, 808, {F(0x8024815C), F(0x80248160), F(0x80248164)}, {F(0x80248168), F(0x8024816C), 16.5f}),
    .text = 0x80246B28, .acts = {command_3(kActor283, 0x802468E8, 5)}, .clears = true, .next = 0x802414E8};
inline constexpr Line k3{
    .back = back_to(0x802468C4), .has_shot = true,
    .end_shot = shot(0x8024758C, 831, {F(0x80248170), F(0x80248174), 28.0f}, {F(0x80248178), F(0x8024817C), F(0x80248180)}),
    .text = 0x80246B98, .acts = {command_3(kActor283, 0x802468B8, 5), command_3(kActor41, 0x8024681C, 20)},
    .clears = true, .next = 0x80241638};
inline constexpr Line k4{
    .back = back_to(0x802468C4), .also = {kActor41, command_3(kActor41, 0x80246828, 15), false}, .has_move = true,
    .camera_move = move(0x802475C8, 857, F(0x80248184), {F(0x80248188), F(0x8024818C), F(0x80248190)}, kKeep,
                        {F(0x80248194), F(0x80248198), F(0x8024819C)}),
    .has_shot = true,
    .end_shot = shot(0x80247604, 863, {F(0x802481A0), F(0x802481A4), 10.0f}, {F(0x802481A8), F(0x802481AC), F(0x802481B0)}),
    .text = 0x80246C10, .acts = {command_3(kActor283, 0x802468D0, 5)}, .clears = true, .next = 0x80241844};
inline constexpr Line k5{
    .back = back_to(0x802468C4), .has_shot = true,
    .end_shot = shot(0x80247640, 886, {F(0x802481B8), F(0x802481BC), F(0x802481C0)}, {F(0x802481B4), F(0x802481C4), F(0x802481B4)}),
    .text = 0x80246D10, .acts = {command_3(kActor283, 0x802468E8, 5)}, .clears = true, .next = 0x80241974};
inline constexpr Line k6{
    .back = back_to(0x802468C4), .has_shot = true,
    .end_shot = shot(0x8024767C, 909, {10.0f, F(0x802481C8), F(0x802481CC)}, {-1.0f, F(0x802481D0), F(0x802481D4)}),
    .text = 0x80246DBC, .clears = false, .next = 0x80241A88};
inline constexpr Line k7{
    .has_shot = true,
    .end_shot = shot(0x802476B8, 925, {F(0x802481D8), 7.5f, F(0x802481DC)}, {0.5f, F(0x802481E0), F(0x802481E4)}),
    .text = 0x80246E10, .acts = {command_3(kActor283, 0x802468F4, 5), place(kActor283, 1.0f, 0.0f, 17.0f)},
    .clears = true, .next = 0x80241B98};
inline constexpr Line k8{
    .back = back_to(0x80246900), .has_move = true,
    .camera_move = move(0x802476F4, 948, F(0x802481E8), {F(0x802481EC), F(0x802481F0), F(0x802481F4)}, kKeep,
                        {0.5f, F(0x802481F8), F(0x802481FC)}),
    .animates = true, .text = 0x80246E60, .acts = {command_3(kActor283, 0x8024690C, 5)}, .clears = true,
    .next = 0x80241D14};
inline constexpr Line k9{
    .back = back_to(0x80246918), .has_shot = true,
    .end_shot = shot(0x80247730, 981, {F(0x80248200), 18.5f, F(0x80248204)}, {F(0x80248208), F(0x8024820C), -32.0f}),
    .text = 0x80246F3C, .acts = {move_to(kActor41, 0x80246834)}, .clears = false, .next = 0x80241E3C};
inline constexpr Line k10{
    .has_shot = true,
    .end_shot = shot(0x8024776C, 998, {F(0x80248210), F(0x80248214), 9.5f}, {0.5f, F(0x80248218), F(0x8024821C)}, F(0x80248220)),
    .text = 0x80247034, .acts = {move_to(kActor283, 0x80246924)}, .clears = true, .next = 0x80241F30};
inline constexpr Line k11{
    .back = back_to(0x80246918),
    .acts = {place(kActor41, -2.0f, 0.0f, -33.0f), command_3(kActor283, 0x80246930, 5)}, .clears = false,
    .next = 0x80241FD8};
}  // namespace lines

}  // namespace game::scene_200
