#pragma once
// What scene 125's dissolve and assembly share: the glow given to a model's parts,
// the walk over a part list of 24 gathered-part indexes, and the matrix
// decompositions (rows of one form, in degrees or in angle units).
#include "game/script_library/effect_forms.h"

namespace game::script_library::fx {

// Colour 1 of a grey level: (v, v, v, alpha).
inline uint32_t grey(uint32_t v, uint32_t alpha) { return (v << 24) | (v << 16) | (v << 8) | alpha; }

// The model's parts 1 .. count - 1 with a nonnegative word: render bit 0x100, the list
// by render mode (`list21` for mode 21, else `other`), colour 1 = `rgba`.
void glow_model_parts(uint8_t* rdram, uint32_t model, Site at, const char* routine, uint32_t list21, uint32_t other,
                      uint32_t rgba);

// The listed parts that exist and were drawn (matrix word +0x1C not 0), in list order:
// `each(i, state record, matrix word)`. An index whose table word lies outside RDRAM, or a
// gathered entry of 0, is reported and skipped; other stale entries are read as they stand.
inline constexpr uint32_t kPartMatrix = 0x1C;
bool listed_part(uint8_t* rdram, uint32_t list, uint32_t i, Site at, const char* routine, uint32_t& state,
                 uint32_t& matrix);
template <typename Each>
void for_drawn_listed(uint8_t* rdram, uint32_t list, Site at, const char* routine, Each each) {
    for (uint32_t i = 0; i < kListedParts; ++i) {
        uint32_t state = 0, matrix = 0;
        if (listed_part(rdram, list, i, at, routine, state, matrix)) each(i, state, matrix);
    }
}

// Each listed drawn part i placed at from_i + (to_i - from_i) * t per axis, with from_i =
// from + from_stride * i and to_i the same (a stride of 0: one point for all).
void fly_listed(uint8_t* rdram, uint32_t list, Site at, const char* routine, uint32_t from, uint32_t from_stride,
                uint32_t to, uint32_t to_stride, float t);

// The part's drawn matrix as floats into the 64 bytes at `to` (mtx_fixed_to_float).
void drawn_matrix(uint8_t* rdram, vuderu_context* ctx, uint32_t matrix, uint32_t to);
// matrix_decompose_* through the lookup with the record's angles and scale, the position
// written to `position` (three floats) and the float matrix at `m`.
void decompose_into(uint8_t* rdram, vuderu_context* ctx, uint32_t routine, uint32_t state, uint32_t position,
                    uint32_t m);

// The decompositions: translation, row scales (rows normalised in place when not 0),
// then the angles, from degrees or in units.
enum class Angles : uint8_t { degrees, units };
void matrix_decompose(uint8_t* rdram, vuderu_context* ctx, Angles angles);

}  // namespace game::script_library::fx
