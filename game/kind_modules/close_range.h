#pragma once
// The close-range modules: the kinds whose main state is a row of
// `close_range_main` (kind_frame.h). The far branch and the close-range steps
// each row names are written in the kind's module file and declared here.
#include "game/kind_modules/kind_frame.h"

namespace game::kind_modules {

namespace kind85 {
void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s, float dist);
void close_steps(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s);
}  // namespace kind85

namespace kind91 {
void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s, float dist);
void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s);
}  // namespace kind91

namespace kind92 {
void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s, float dist);
void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s);
}  // namespace kind92

namespace kind240 {
void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s, float dist);
void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s);
}  // namespace kind240

namespace kind242 {
void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s, float dist);
void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s);
}  // namespace kind242

namespace kind244 {
void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s, float dist);
void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s);
}  // namespace kind244

namespace kind250 {
void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s, float dist);
}  // namespace kind250

namespace kind251 {
void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s, float dist);
}  // namespace kind251

namespace kind286 {
void approach(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s, float dist);
void engaged_step(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s);
}  // namespace kind286

namespace kind327 {
void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s, float dist);
}  // namespace kind327

}  // namespace game::kind_modules
