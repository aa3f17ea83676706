// The PI calls: cartridge handles, DMA and single-word reads.
#include "os/errors.h"
#include "services/pi_dma.h"
#include "services/sdk_args.h"
#include "services/sdk_replacements.h"

using namespace vuderu::sdk;

namespace {

// OSPiHandle fields.
constexpr uint32_t kHandleType = 0x04;    // u8
constexpr uint32_t kHandleDomain = 0x09;  // u8
// build_handle writes the base and the EPI calls read it back from RDRAM, so a handle the game
// filled in itself works too if its base is at this offset.
constexpr uint32_t kHandleBase = 0x0C;    // u32

// OSIoMesg fields.
constexpr uint32_t kIoReplyQueue = 0x04;
// These offsets are read by osEPiStartDma when the call is made; the older osPiStartDma takes the
// same values from its arguments.
constexpr uint32_t kIoRamAddress = 0x08;
constexpr uint32_t kIoDeviceAddress = 0x0C;
constexpr uint32_t kIoSize = 0x10;

// The handles live just past the 8 MB of RDRAM.
constexpr uint32_t kCartHandle = 0x80800000u;
// Lies 0x5C bytes after the cartridge handle; build_handle writes no further than offset 0x0F, so
// the two do not overlap.
constexpr uint32_t kDriveHandle = 0x8080005Cu;

// Sets these three fields and leaves the rest of the handle as it was. Repeated calls write the
// same values again.
void build_handle(uint8_t* rdram, uint32_t handle, uint8_t type, uint32_t base) {
    vuderu::store_u8(rdram, handle + kHandleType, type);
    vuderu::store_u8(rdram, handle + kHandleDomain, 0);
    vuderu::store_u32(rdram, handle + kHandleBase, base);
}

// Reports before exiting, because nothing runs after the exit. The exit must not come back, as the
// function is declared noreturn.
[[noreturn]] void raw_dma_stub(const char* name) {
    n64os::report_error(std::string("Stub `") + name +
                        "` function called!\n"
                        "Most games do not call this function directly, which means the libultra function\n"
                        "that uses this function was not properly named.\n\n"
                        "If you triggered this message, please make sure you have properly identified\n"
                        "every libultra function on your vuderuiled game. If you are sure every libultra\n"
                        "function has been identified and you still get this problem then open an issue on\n"
                        "the R64AvudezIzudori Github repository mentioning the game you are trying to\n"
                        "vuderuile and steps to reproduce the issue.\n\n"
                        "The application will close now, bye and good luck!");
    N64OS_FATAL_EXIT(1);
}

}  // namespace

void osCartRomInit_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    // The base is an uncached address; the EPI calls mask it with 0x1FFFFFFF, which gives
    // 0x10000000.
    build_handle(rdram, kCartHandle, 0, 0xB0000000u);
    return_s32(ctx, static_cast<int32_t>(kCartHandle));
}

void osDriveRomInit_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    // Type 1 and this base set the drive apart from the cartridge; masked, the base is 0x06000000.
    build_handle(rdram, kDriveHandle, 1, 0xA6000000u);
    return_s32(ctx, static_cast<int32_t>(kDriveHandle));
}

void osPiStartDma_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t direction = a2(ctx);
    // The top four bits of the device address are dropped, so 0x00001000 and 0xB0001000 reach the
    // same place.
    const uint32_t physical = vuderu::kPiRomBase | (a3(ctx) & 0x0FFFFFFFu);
    // The stack holds the RAM address at 0x10, the size at 0x14 and the reply queue at 0x18, while
    // do_dma takes the queue first.
    vuderu::do_dma(rdram, stack_arg(rdram, ctx, 0x18), stack_arg(rdram, ctx, 0x10), physical,
                   stack_arg(rdram, ctx, 0x14), direction);
    return_s32(ctx, 0);
}

void osEPiStartDma_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t handle = a0(ctx);
    const uint32_t mesg = a1(ctx);
    const uint32_t base = vuderu::load_u32(rdram, handle + kHandleBase);
    // The base is joined with OR, so an address that already contains it is not shifted twice:
    // with base 0xB0000000, both 0x1000 and 0xB0001000 give 0x10001000.
    const uint32_t physical = (vuderu::load_u32(rdram, mesg + kIoDeviceAddress) | base) & 0x1FFFFFFFu;
    vuderu::do_dma(rdram, vuderu::load_u32(rdram, mesg + kIoReplyQueue), vuderu::load_u32(rdram, mesg + kIoRamAddress),
                   physical, vuderu::load_u32(rdram, mesg + kIoSize), a2(ctx));
    return_s32(ctx, 0);
}

void osEPiReadIo_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t base = vuderu::load_u32(rdram, a0(ctx) + kHandleBase);
    // Forms the address as osEPiStartDma does, but from a1 directly; a2 is where the word read
    // goes.
    const uint32_t physical = (base | a1(ctx)) & 0x1FFFFFFFu;
    if (physical > vuderu::kPiRomBase) vuderu::do_rom_pio(rdram, a2(ctx), physical);
    return_s32(ctx, 0);
}

void osPiRawStartDma_vuderu(uint8_t*, vuderu_context*) { raw_dma_stub("osPiRawStartDma_vuderu"); }
void osEPiRawStartDma_vuderu(uint8_t*, vuderu_context*) { raw_dma_stub("osEPiRawStartDma_vuderu"); }
