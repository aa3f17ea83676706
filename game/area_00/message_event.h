#pragma once
// The three-part message event's states as code file 13's listing gives them:
// timed states (a countdown of +0x94 with what each frame does to the three
// green parts) and message steps (the next text once the last one is closed).
#include "game/area_modules/area_kit.h"
#include "game/vram/area_00.h"

namespace game::area_00 {

struct MessageTimed;
using MessageEnd = void (*)(uint8_t* rdram, vuderu_context* ctx, uint32_t object, const MessageTimed& row);

struct MessageTimed {
    const char* name;  // the routine, for the missing-part report
    uint32_t vram;
    // Every frame, before the countdown:
    int8_t size = 0;          // +0x90 plus (1) or minus (-1) the double at `size_at`, the size of parts 0/1
    uint32_t size_at = 0;
    int16_t spin = 0;         // added to the headings of parts 0/1
    bool tilt = false;        // ... and to their x angles
    float colour = 0.0f;      // nonzero: the colour step with it
    uint8_t byte = 0;         // nonzero: part 1's colour byte at this offset plus `byte_delta`
    int8_t byte_delta = 0;
    int8_t slide = 0;         // part 2's z plus (1) or minus (-1) the double at `slide_at`
    uint32_t slide_at = 0;
    // On the frame the countdown reads 0:
    const area_modules::ScriptRequest* request = nullptr;
    uint32_t message = 0;     // message_start with this text
    int16_t count = -1;       // the next countdown (-1: none)
    MessageEnd end = nullptr; // what a row does besides
    uint32_t next = 0;
};
void message_timed(uint8_t* rdram, vuderu_context* ctx, const MessageTimed* row);

struct MessageStep {
    uint32_t text;       // message_start_if_idle (0: none)
    uint16_t sound;
    bool go;             // 1 in the script request's go halfword
    uint32_t animation;  // the script block's animation word (0: left)
    int16_t count;
    uint32_t next;
};
void message_step(uint8_t* rdram, vuderu_context* ctx, const MessageStep* row);

// What the rows' ends do besides.
void message_slide_done(uint8_t* rdram, vuderu_context* ctx, uint32_t object, const MessageTimed& row);
void message_shrink_done(uint8_t* rdram, vuderu_context* ctx, uint32_t object, const MessageTimed& row);
void message_event_end(uint8_t* rdram, vuderu_context* ctx, uint32_t object, const MessageTimed& row);

namespace message_rows {
namespace am = ::game::area_modules;
// The player script requests.
inline constexpr am::ScriptRequest kStepIn{4, 0x03480010, 0, 0x1000, 4.0f};
inline constexpr am::ScriptRequest kWalkTo{2, 0x0168003E, 0, 0x1100, 1.0f, 0, 0x80249ADC, 0x80249AD8, 332.0f};
inline constexpr am::ScriptRequest kAnswer{3, 0x02A80003, 0, 0x1000, 1.0f};
inline constexpr am::ScriptRequest kWalkAway{2, 0x0168003E, 0x1000, 0x1102, 0.0f, 0x80249B18, 0x80249B14, 0x80249B10, 312.0f};

inline constexpr MessageTimed kStepInLeg{.name = "func_802419B4_1114324", .vram = vram::func_802419B4_1114324,
                                         .request = &kStepIn, .count = 20, .next = vram::func_80241AF0_1114460};
inline constexpr MessageTimed kWalkToLeg{.name = "func_80241AF0_1114460", .vram = vram::func_80241AF0_1114460,
                                         .request = &kWalkTo, .next = vram::func_80241B88_11144F8};
inline constexpr MessageTimed kSlide{.name = "func_80241CC8_1114638", .vram = vram::func_80241CC8_1114638,
                                     .slide = -1, .slide_at = 0x80249AF0, .count = 63, .end = message_slide_done,
                                     .next = vram::func_80241D7C_11146EC};
inline constexpr MessageTimed kGrow{.name = "func_80241D7C_11146EC", .vram = vram::func_80241D7C_11146EC,
                                    .size = 1, .size_at = 0x80249AF8, .spin = 254, .message = 0x802456C0, .count = 7,
                                    .next = vram::func_80241E64_11147D4};
inline constexpr MessageTimed kFirstAnswer{.name = "func_80241E64_11147D4", .vram = vram::func_80241E64_11147D4,
                                           .colour = 9.0f, .request = &kAnswer, .next = vram::func_80241F18_1114888};
inline constexpr MessageTimed kSpin{.name = "func_80241F88_11148F8", .vram = vram::func_80241F88_11148F8,
                                    .spin = 127, .count = 7, .next = vram::func_80241FEC_111495C};
inline constexpr MessageTimed kSecondColour{.name = "func_80241FEC_111495C", .vram = vram::func_80241FEC_111495C,
                                            .colour = 9.0f, .next = vram::func_80242064_11149D4};
inline constexpr MessageTimed kRedden{.name = "func_802420C4_1114A34", .vram = vram::func_802420C4_1114A34,
                                      .spin = 127, .tilt = true, .byte = 0x48, .byte_delta = 15, .count = 15,
                                      .next = vram::func_80242164_1114AD4};
inline constexpr MessageTimed kThirdColour{.name = "func_80242164_1114AD4", .vram = vram::func_80242164_1114AD4,
                                           .colour = 12.0f, .next = vram::func_802421DC_1114B4C};
inline constexpr MessageTimed kFastSpin{.name = "func_8024224C_1114BBC", .vram = vram::func_8024224C_1114BBC,
                                        .spin = 511, .tilt = true, .byte = 0x49, .byte_delta = -14, .count = 31,
                                        .next = vram::func_802422EC_1114C5C};
inline constexpr MessageTimed kFourthColour{.name = "func_802422EC_1114C5C", .vram = vram::func_802422EC_1114C5C,
                                            .colour = 11.0f, .next = vram::func_80242364_1114CD4};
inline constexpr MessageTimed kShrink{.name = "func_802423C0_1114D30", .vram = vram::func_802423C0_1114D30,
                                      .size = -1, .size_at = 0x80249B00, .spin = 640, .tilt = true, .count = 18,
                                      .end = message_shrink_done, .next = vram::func_802424D8_1114E48};
inline constexpr MessageTimed kReturn{.name = "func_802424D8_1114E48", .vram = vram::func_802424D8_1114E48,
                                      .slide = 1, .slide_at = 0x80249B08, .request = &kWalkAway,
                                      .end = message_event_end, .next = vram::func_802425F4_1114F64};

inline constexpr MessageStep kSecondText{0x8024577C, 991, true, 0x02A80004, 15, vram::func_80241F88_11148F8};
inline constexpr MessageStep kThirdText{0x802458E0, 991, true, 0, 15, vram::func_802420C4_1114A34};
inline constexpr MessageStep kFourthText{0x80245AD0, 991, true, 0x02A80003, 15, vram::func_8024224C_1114BBC};
inline constexpr MessageStep kLastClosed{0, 446, false, 0x02A80003, 31, vram::func_802423C0_1114D30};
}  // namespace message_rows

}  // namespace game::area_00
