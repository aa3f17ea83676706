/*
 * Describes the camera moves as compile-time rows that one routine, camera_move_state, plays a
 * frame at a time. Each row pairs a travelling request with the shot that replaces it on arrival,
 * plus what the actors, the sound and the frame counter do at that moment. Rows chain through
 * next, the address of the routine that takes over, so the order of play lives in those addresses
 * and not in the order of the rows.
 */
#pragma once
// Scene 200's nine camera moves: one form, a row each. A move's frame: move
// 2's rule for the first actor, the move request (anything but 0 ends the
// frame), then the shot, its end actions, the next routine.
#include "game/scene_200/director.h"
#include "game/scene_steps/scene_shapes.h"

namespace game::scene_200 {

struct CameraMove {
    // Left empty, watched is 0 and idle_rule does nothing; when set, it runs every frame before
    // the camera request.
    IdleRule first{};
    Request camera_move{}, end_shot{};
    // Unused slots stay Act::none, which perform skips; used ones run in order.
    ActorAct acts[2] = {};
    // Negative means no sound, so 0 stays a playable number.
    int32_t sound = -1;
    // For a next routine that counts from 0; nothing else in this form touches frame_count.
    bool resets_count = false;
    uint32_t next = 0;
};
void camera_move_state(uint8_t* rdram, vuderu_context* ctx, const CameraMove& m);

namespace moves {
using steps::shapes::F;
// In move's argument order F(0x8024823C) is the field of view and F(0x80248238) its step; a row
// that leaves both out gets 35.0 and 0.0. kKeep fills the look-at time, so only the eye brings a
// time of its own.
inline constexpr CameraMove k1{
    .camera_move = move(0x802477A8, 1030, F(0x80248224), {0.0f, F(0x80248228), F(0x8024822C)}, kKeep,
                        {0.5f, F(0x80248230), F(0x80248234)}, F(0x8024823C), F(0x80248238)),
    .end_shot = shot(0x802477E4, 1035, {F(0x80248240), F(0x80248244), -22.5f}, {F(0x80248248), F(0x8024824C), F(0x80248250)}),
    .acts = {move_to(kActor41, 0x80246840)}, .next = 0x80242158};
// The placement precedes the command, so actor 283 is put at (1, 0, 12) before its move is given.
inline constexpr CameraMove k2{
    .first = {kActor41, command_3(kActor41, 0x8024684C, 15), false},
    .camera_move = move(0x80247820, 1054, F(0x80248254), {F(0x80248258), F(0x8024825C), F(0x80248260)}, kKeep,
                        {F(0x80248264), F(0x80248268), F(0x8024826C)}),
    .end_shot = shot(0x8024785C, 1059, {F(0x80248274), F(0x80248270), F(0x80248278)}, {F(0x8024827C), 16.0f, F(0x80248270)}),
    .acts = {place(kActor283, 1.0f, 0.0f, 12.0f), move_to(kActor283, 0x8024693C)}, .sound = 533, .next = 0x8024231C};
inline constexpr CameraMove k3{
    .camera_move = move(0x80247898, 1077, F(0x80248280), {F(0x80248284), 13.0f, -3.0f}, kKeep, {F(0x80248288), 16.0f, F(0x8024828C)}),
    .end_shot = shot(0x802478D4, 1082, {F(0x80248290), F(0x80248294), 27.5f}, {F(0x80248298), 15.0f, F(0x8024829C)}),
    .next = 0x80242488};
// F(0x802482BC) serves as both the end shot's eye y and its field of view, so changing that word
// changes both.
inline constexpr CameraMove k4{
    .camera_move = move(0x80247910, 1095, F(0x802482A0), {F(0x802482A4), F(0x802482A8), F(0x802482AC)}, kKeep,
                        {F(0x802482B0), F(0x802482B4), F(0x802482B8)}),
    .end_shot = shot(0x8024794C, 1100, {F(0x802482C0), F(0x802482BC), F(0x802482C4)}, {F(0x802482C8), F(0x802482CC), -33.0f},
                     F(0x802482BC)),
    .next = 0x802425EC};
inline constexpr CameraMove k5{
    .camera_move = move(0x80247988, 1113, F(0x802482D0), {F(0x802482D4), 15.5f, F(0x802482D8)}, kKeep,
                        {F(0x802482DC), F(0x802482E0), F(0x802482E4)}, F(0x802482E8)),
    .end_shot = shot(0x802479C4, 1118, {-10.5f, F(0x802482EC), F(0x802482F0)}, {F(0x802482F4), F(0x802482F8), F(0x802482FC)}),
    .next = 0x80242758};
inline constexpr CameraMove k6{
    .camera_move = move(0x80247A00, 1131, F(0x80248300), {F(0x80248304), F(0x80248308), F(0x8024830C)}, kKeep,
                        {F(0x80248310), F(0x80248314), F(0x80248318)}),
    .end_shot = shot(0x80247A3C, 1136, {F(0x8024831C), F(0x80248320), -48.5f}, {0.0f, 19.5f, F(0x80248324)}),
    .next = 0x802428BC};
inline constexpr CameraMove k7{
    .camera_move = move(0x80247A78, 1149, F(0x80248328), {-4.0f, 5.5f, F(0x8024832C)}, kKeep,
                        {F(0x80248330), F(0x80248334), F(0x80248338)}),
    .end_shot = shot(0x80247AB4, 1154, {F(0x8024833C), 14.0f, F(0x80248340)}, {F(0x80248344), 16.5f, F(0x80248348)}),
    .next = 0x80242A28};
inline constexpr CameraMove k8{
    .camera_move = move(0x80247AF0, 1167, F(0x8024834C), {F(0x80248350), F(0x80248354), F(0x80248358)}, kKeep,
                        {F(0x8024835C), 16.5f, F(0x80248360)}),
    .end_shot = shot(0x80247B2C, 1172, {F(0x80248368), F(0x80248364), F(0x8024836C)}, {F(0x80248370), 17.5f, F(0x80248374)},
                     F(0x80248364)),
    .next = 0x80242B8C};
// Hands over to the first drift stage, which acts at counts 6 and 36 and so needs the counter back
// at 0.
inline constexpr CameraMove k9{
    .camera_move = move(0x80247B68, 1187, F(0x80248378), {F(0x8024837C), F(0x80248380), -16.0f}, kKeep,
                        {F(0x80248384), F(0x80248388), F(0x8024838C)}),
    .end_shot = shot(0x80247BA4, 1199, {F(0x80248390), F(0x80248394), F(0x80248398)}, {F(0x8024839C), 16.5f, 13.0f}),
    .resets_count = true, .next = 0x80242D38};
}  // namespace moves

}  // namespace game::scene_200
