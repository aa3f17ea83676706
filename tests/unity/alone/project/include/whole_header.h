/*
 * Holds one inline constant, which several units may include together.
 */
#pragma once
inline constexpr int whole_offset = 1;
