// The frame strip: a screen object's first state makes a three-piece strip of
// kind-203 pictures across x 80..240 at y 166 and then idles.
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"

namespace game::scene_module {

namespace frame_strip {
namespace gv = ::game::vram;
namespace sv = ::game::scene_module::vram;

// Code file 10's picture maker (`spawn_template_actor`, reached through the lookup).
constexpr uint32_t kSpawnTemplateActor = 0x802169AC;

struct StripPiece {
    uint32_t flags, x, width, entry;
};
constexpr StripPiece kPieces[] = {{102, 80, 16, 0}, {118, 96, 128, 1}, {102, 224, 16, 2}};
}  // namespace frame_strip

void frame_sprites_state_create(uint8_t* rdram, vuderu_context* ctx) {
    using namespace frame_strip;
    const uint32_t self = arg0(ctx);
    {
        StackFrame frame(ctx, 8);
        store_u8(rdram, frame.addr(), 0);
        for (const StripPiece& p : kPieces) {
            call_args(rdram, ctx, kSpawnTemplateActor,
                      {self, frame.addr(), p.flags, p.x, 166, p.width, 32, 0, 0, 255, 203, p.entry});
            call(rdram, ctx, gv::set_last_part_colors, self, 2, 0);
        }
    }
    call(rdram, ctx, gv::object_set_state, self, sv::module_idle_routine);
}

}  // namespace game::scene_module
