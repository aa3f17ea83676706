#pragma once
// Scalar reference models of the audio microcode's signal commands, written from
// their descriptions with plain 64-bit integer arithmetic on a big-endian DMEM
// image. They run one command of a one-command task, so vector registers start
// at zero. ENVMIXER models its quad loads and stores at any alignment (one
// register for the input and one per bus); the other models take their buffers
// at 16-byte aligned addresses.
#include <cstdint>
#include <vector>

#include "tests/rsp/asp_support.h"

namespace asptest {

// RDRAM window 0x000000-0x00FFFF of the reference models, big-endian.
struct RefRdram {
    std::vector<uint8_t> b = std::vector<uint8_t>(0x10000);
};

struct RefState {
    BeMem m;
    RefRdram rd;
};

// The effects of the command loop on a one-command list (the command words in
// the command buffer, segment 0 cleared).
void ref_loop_prologue(RefState& s, uint32_t w0, uint32_t w1);

void ref_adpcm(RefState& s, uint32_t w0, uint32_t w1);
void ref_resample(RefState& s, uint32_t w0, uint32_t w1);
void ref_envmixer(RefState& s, uint32_t w0, uint32_t w1);
void ref_polef(RefState& s, uint32_t w0, uint32_t w1);
void ref_mixer(RefState& s, uint32_t w0, uint32_t w1);

}  // namespace asptest
