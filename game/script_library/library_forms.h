#pragma once
// The forms of the script library's routines that come in families (rows of
// library_routines.def). Their bodies are in library_forms.cpp.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::script_library {

// v0 = the word at `at`.
void word_result(uint8_t* rdram, vuderu_context* ctx, uint32_t at);
// The word at `at` = a0.
void word_store(uint8_t* rdram, vuderu_context* ctx, uint32_t at);
// The count at `count` + 1; v0 = 1 while the new count is below 10.
void count_add(uint8_t* rdram, vuderu_context* ctx, uint32_t count);
// Word a0 of the table at `table` = a1; v0 = 1.
void table_word_set(uint8_t* rdram, vuderu_context* ctx, uint32_t table);
// The object in the word at `object` back to `state`.
void state_restart(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state);

}  // namespace game::script_library
