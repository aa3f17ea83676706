#pragma once
// The texts the controls page shows for bindings, drawn in the prompt font whose
// glyphs for keys, buttons and stick directions sit at fixed code points. UTF-8.

#include <cstdint>
#include <string>

namespace vuderuinput {

std::string get_key_glyph(int32_t scancode);    // "UNKNOWN" for a key without a glyph
std::string get_button_glyph(int32_t button);   // SDL game-controller button 0 to 20
std::string get_axis_glyph(int32_t axis_id);    // +-1 to +-6

struct InputField;
// The binding in plain words ("Space", "A", "LS Up" for the left stick up), for text drawn
// without the prompt font: empty for none, "UNKNOWN" where the glyph text is.
std::string get_binding_name(const InputField& field);

}  // namespace vuderuinput
