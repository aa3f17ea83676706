#pragma once
// The display-list state's side of the texture cache for one workload: its
// recorded TMEM loads are replayed draw call by draw call, so that TMEM holds what
// it held when each call was recorded, and every tile of the call reaches the
// texture tracker; once per workload old textures are evicted and their hashes
// forgotten.
#include <cstdint>

#include "renderer/textures/texture_tracker.h"

namespace VE64 {

class State;
struct Workload;

// What the tracker reads of the state: RDRAM, the RDP's TMEM and load records,
// the dump folder.
TextureTrackerSource textureTrackerSource(const State& state);

// Gives every valid tile of the workload's draw calls that does not come from a
// framebuffer its texture hash (stored as the tile's texture reference). Nothing
// happens without a texture cache.
void trackWorkloadTextures(State& state, Workload& workload);

// Evicts the textures no frame has used for a while and makes the tracker forget
// them, so that they are queued again when next drawn.
void evictWorkloadTextures(State& state, uint64_t frame);

}  // namespace VE64
