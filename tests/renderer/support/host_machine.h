#pragma once
// The host's side of the machine as the renderer application sees it (RDRAM,
// MI_INTR and the VI registers), and what the tests and benches put there: a
// display list filling the 320 x 240 16-bit image in one colour, and the VI
// registers that show that image.
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "os/events.h"
#include "renderer/app/application.h"
#include "runtime/rdram.h"

namespace cvtest {

// The VI registers of a 320 x 240 16-bit picture of the image at `image` (its
// origin is the second line's start, as the games set it).
inline void show320x240(n64os::ViRegisters& registers, uint32_t image, uint32_t vStart = 0x00230203) {
    registers[n64os::VI_STATUS] = 0x2;
    registers[n64os::VI_ORIGIN] = image + 640;
    registers[n64os::VI_WIDTH] = 320;
    registers[n64os::VI_H_START] = 0x006C02EC;
    registers[n64os::VI_V_START] = vStart;
    registers[n64os::VI_X_SCALE] = 0x200;
    registers[n64os::VI_Y_SCALE] = 0x400;
}

// An application configuration that reads and writes no files.
inline VE64::ApplicationConfiguration noFiles() {
    VE64::ApplicationConfiguration configuration;
    configuration.useDefaultPath = false;
    configuration.useConfigurationFile = false;
    return configuration;
}

struct HostMachine {
    std::vector<uint8_t> rdram = std::vector<uint8_t>(vuderu::kRdramSize, 0);
    uint32_t miIntr = 0;
    n64os::ViRegisters vi{};

    // The application's core over this machine: RDRAM, MI_INTR and every VI
    // register aimed at its words.
    VE64::Application::Core core() {
        VE64::Application::Core c;
        c.RDRAM = rdram.data();
        c.MI_INTR_REG = &miIntr;
        uint32_t** registers[n64os::kViRegisterCount] = {
            &c.VI_STATUS_REG, &c.VI_ORIGIN_REG,   &c.VI_WIDTH_REG,   &c.VI_INTR_REG,    &c.VI_V_CURRENT_LINE_REG,
            &c.VI_TIMING_REG, &c.VI_V_SYNC_REG,   &c.VI_H_SYNC_REG,  &c.VI_LEAP_REG,    &c.VI_H_START_REG,
            &c.VI_V_START_REG, &c.VI_V_BURST_REG, &c.VI_X_SCALE_REG, &c.VI_Y_SCALE_REG};
        for (uint32_t i = 0; i < n64os::kViRegisterCount; ++i) *registers[i] = &vi[i];
        return c;
    }

    // One command at `address` (RDRAM keeps host-order words).
    void command(uint32_t address, uint32_t w0, uint32_t w1) {
        std::memcpy(rdram.data() + address, &w0, 4);
        std::memcpy(rdram.data() + address + 4, &w1, 4);
    }

    // A display list at `list` filling the whole 320 x 240 16-bit image at `image`
    // with the fill colour `fill`, then a full sync.
    void writeFillList(uint32_t list, uint32_t image, uint32_t fill) {
        const std::pair<uint32_t, uint32_t> commands[] = {{0xFF10013Fu, image},
                                                          {0xED000000u, (320u * 4 << 12) | 240u * 4},
                                                          {0xEF000000u | 0x00300000u, 0},
                                                          {0xF7000000u, fill},
                                                          {0xF6000000u | (1276u << 12) | 956u, 0},
                                                          {0xE9000000u, 0},
                                                          {0xDF000000u, 0}};
        uint32_t at = list;
        for (const auto& [w0, w1] : commands) {
            command(at, w0, w1);
            at += 8;
        }
    }
};

}  // namespace cvtest
