// Key identifiers and modifier bits of the input the host feeds to a context.
#pragma once

namespace docengine::input {

// Values without an initialiser count up from the one before, so the explicit numbers pin where a
// run starts. Inserting a name inside a run shifts the rest of it and can collide with the next
// run.
enum KeyIdentifier : int {
    KI_UNKNOWN = 0,
    KI_SPACE = 1,
    KI_0 = 2, KI_1, KI_2, KI_3, KI_4, KI_5, KI_6, KI_7, KI_8, KI_9,
    // The letters run from 12 to 37, right up to KI_OEM_1 at 38, so KI_C is KI_A + 2 = 14.
    KI_A = 12, KI_B, KI_C, KI_D, KI_E, KI_F, KI_G, KI_H, KI_I, KI_J, KI_K, KI_L, KI_M, KI_N, KI_O, KI_P,
    KI_Q, KI_R, KI_S, KI_T, KI_U, KI_V, KI_W, KI_X, KI_Y, KI_Z,
    KI_OEM_1 = 38, KI_OEM_PLUS, KI_OEM_COMMA, KI_OEM_MINUS, KI_OEM_PERIOD, KI_OEM_2, KI_OEM_3,
    KI_OEM_4 = 45, KI_OEM_5, KI_OEM_6, KI_OEM_7,
    KI_NUMPAD0 = 51, KI_NUMPAD1, KI_NUMPAD2, KI_NUMPAD3, KI_NUMPAD4, KI_NUMPAD5, KI_NUMPAD6, KI_NUMPAD7,
    KI_NUMPAD8, KI_NUMPAD9, KI_NUMPADENTER = 61, KI_MULTIPLY, KI_ADD, KI_SEPARATOR, KI_SUBTRACT, KI_DECIMAL,
    KI_DIVIDE, KI_OEM_NEC_EQUAL,
    KI_BACK = 69, KI_TAB = 70, KI_CLEAR = 71, KI_RETURN = 72, KI_PAUSE = 73, KI_CAPITAL = 74,
    KI_ESCAPE = 81,
    KI_PRIOR = 86, KI_NEXT = 87, KI_END = 88, KI_HOME = 89,
    KI_LEFT = 90, KI_UP = 91, KI_RIGHT = 92, KI_DOWN = 93,
    KI_INSERT = 98, KI_DELETE = 99, KI_HELP = 100,
    KI_F1 = 107, KI_F2, KI_F3, KI_F4, KI_F5, KI_F6, KI_F7, KI_F8, KI_F9, KI_F10, KI_F11, KI_F12, KI_F13, KI_F14,
    KI_F15, KI_F16, KI_F17, KI_F18, KI_F19, KI_F20, KI_F21, KI_F22, KI_F23, KI_F24,
    KI_NUMLOCK = 131, KI_SCROLL = 132,
    KI_LSHIFT = 138, KI_RSHIFT, KI_LCONTROL, KI_RCONTROL, KI_LMENU, KI_RMENU,
    KI_LMETA = 175, KI_RMETA = 176,
};

// One bit each, so modifiers held together combine by bitwise or: KM_CTRL with KM_SHIFT is 1 + 2 =
// 3.
enum KeyModifier : int {
    KM_CTRL = 1 << 0,
    KM_SHIFT = 1 << 1,
    KM_ALT = 1 << 2,
    KM_META = 1 << 3,
    KM_CAPSLOCK = 1 << 4,
    KM_NUMLOCK = 1 << 5,
};

}  // namespace docengine::input
