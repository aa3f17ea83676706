#pragma once
// What the audio microcode's command routines share while one task runs.
#include <cstdint>

#include "rsp/asp_vector.h"
#include "rsp/rsp_dma.h"
#include "rsp/rsp_dmem.h"

namespace rsp {

// DMEM map of the audio microcode.
inline constexpr uint32_t kConstVector = 0x000;
inline constexpr uint32_t kJumpTable = 0x010;
inline constexpr uint32_t kAdpcmMasks = 0x030;
inline constexpr uint32_t kAdpcmMultipliers = 0x038;
inline constexpr uint32_t kSegmentTable = 0x320;
inline constexpr uint32_t kBufferState = 0x360;
inline constexpr uint32_t kCommandBuffer = 0x380;
inline constexpr uint32_t kCommandBufferSize = 320;
inline constexpr uint32_t kCoefTable = 0x4C0;
inline constexpr uint32_t kSampleBase = 0x5C0;
inline constexpr uint32_t kStateScratch = 0xF90;
inline constexpr uint32_t kWetScratch = 0xFE0;
inline constexpr uint32_t kTaskDataPtr = 0xFF0;
inline constexpr uint32_t kTaskDataSize = 0xFF4;

// `AudioBufferState` fields.
inline constexpr uint32_t kBufIn = 0x360;
inline constexpr uint32_t kBufOut = 0x362;
inline constexpr uint32_t kBufCount = 0x364;
inline constexpr uint32_t kBufVolLeft = 0x366;
inline constexpr uint32_t kBufVolRight = 0x368;
inline constexpr uint32_t kBufDryRight = 0x36A;
inline constexpr uint32_t kBufWetLeft = 0x36C;
inline constexpr uint32_t kBufWetRight = 0x36E;
inline constexpr uint32_t kBufEnvParams = 0x370;  // also the loop address word
inline constexpr uint32_t kBufRightRate = 0x378;
inline constexpr uint32_t kBufDryGain = 0x37C;
inline constexpr uint32_t kBufWetGain = 0x37E;

// Return points after the microcode's transfer calls, as they show in r31.
inline constexpr uint32_t kRetBlockLoad = 0x1178;
inline constexpr uint32_t kRetLoadBuff = 0x1240;
inline constexpr uint32_t kRetSaveBuff = 0x1280;
inline constexpr uint32_t kRetLoadAdpcm = 0x12BC;
inline constexpr uint32_t kRetAdpcmIn = 0x14FC;
inline constexpr uint32_t kRetAdpcmOut = 0x16F8;
inline constexpr uint32_t kRetPolefIn = 0x1790;
inline constexpr uint32_t kRetPolefOut = 0x1868;
inline constexpr uint32_t kRetResampleIn = 0x18C8;
inline constexpr uint32_t kRetResampleOut = 0x1B24;
inline constexpr uint32_t kRetEnvmixerIn = 0x1B8C;
inline constexpr uint32_t kRetEnvmixerOut = 0x1E10;

struct AspTask {
    uint8_t* rdram = nullptr;
    uint32_t r[32] = {};  // scalar registers, for the roles the reports show
    RspVectorState vs;

    // Transfers as the microcode's transfer routine does them: r1 the DMEM
    // address, r4 cleared once the (instant) transfer is done, r31 the return point.
    void dma_in(uint32_t dmem_addr, uint32_t rdram_addr, uint32_t length_reg, uint32_t ret) {
        r[1] = dmem_addr;
        r[31] = ret;
        dma_read(rdram, dmem_addr, rdram_addr, length_reg);
        r[4] = 0;
    }
    void dma_out(uint32_t dmem_addr, uint32_t rdram_addr, uint32_t length_reg, uint32_t ret) {
        r[1] = dmem_addr;
        r[31] = ret;
        dma_write(rdram, dmem_addr, rdram_addr, length_reg);
        r[4] = 0;
    }
};

// The RDRAM address named by a segmented address.
inline uint32_t segmented(uint32_t w) { return dmem_u32(kSegmentTable + 4 * (w >> 24)) + (w & 0xFFFFFF); }

inline uint32_t flags_of(uint32_t w0) { return (w0 >> 16) & 0xFF; }
inline uint16_t op_a(uint32_t w0) { return static_cast<uint16_t>(w0); }
inline uint16_t op_b(uint32_t w1) { return static_cast<uint16_t>(w1 >> 16); }
inline uint16_t op_c(uint32_t w1) { return static_cast<uint16_t>(w1); }

// Constant vector element k (DMEM 0x000 + 2k).
inline int16_t const_element(unsigned k) { return dmem_s16(kConstVector + 2 * k); }

// Command routines.
void cmd_clearbuff(AspTask& t, uint32_t w0, uint32_t w1);
void cmd_loadbuff(AspTask& t, uint32_t w0, uint32_t w1);
void cmd_savebuff(AspTask& t, uint32_t w0, uint32_t w1);
void cmd_segment(AspTask& t, uint32_t w0, uint32_t w1);
void cmd_setbuff(AspTask& t, uint32_t w0, uint32_t w1);
void cmd_setvol(AspTask& t, uint32_t w0, uint32_t w1);
void cmd_dmemmove(AspTask& t, uint32_t w0, uint32_t w1);
void cmd_loadadpcm(AspTask& t, uint32_t w0, uint32_t w1);
void cmd_interleave(AspTask& t, uint32_t w0, uint32_t w1);
void cmd_mixer(AspTask& t, uint32_t w0, uint32_t w1);
void cmd_setloop(AspTask& t, uint32_t w0, uint32_t w1);
void cmd_adpcm(AspTask& t, uint32_t w0, uint32_t w1);
void cmd_resample(AspTask& t, uint32_t w0, uint32_t w1);
void cmd_envmixer(AspTask& t, uint32_t w0, uint32_t w1);
void cmd_polef(AspTask& t, uint32_t w0, uint32_t w1);

}  // namespace rsp
