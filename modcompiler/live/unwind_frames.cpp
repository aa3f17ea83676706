/*
 * Builds a DWARF call-frame table in memory for functions in generated code and hands it to the
 * unwinder. Small encoders append integers to one byte vector. register_frames uses them to write
 * a shared CIE, then an FDE per function, then a zero terminator. The unwinder receives a pointer
 * into that vector, so the bytes must stay where they are until the destructor passes the same
 * pointer back.
 */
#include "modcompiler/live/unwind_frames.h"

#include <cstring>

extern "C" void __register_frame(void* begin);
extern "C" void __deregister_frame(void* begin);

namespace N64Vuderu {
namespace {

constexpr uint8_t DW_CFA_advance_loc4 = 0x04;
constexpr uint8_t DW_CFA_def_cfa = 0x0c;
constexpr uint8_t DW_CFA_def_cfa_offset = 0x0e;
// The low six bits of this opcode carry the register number, so it is ORed with the register,
// while the other opcodes here are whole bytes followed by operands.
constexpr uint8_t DW_CFA_offset = 0x80;
constexpr uint8_t DW_CFA_nop = 0x00;
constexpr uint8_t DW_EH_PE_absptr = 0x00;

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put_u64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Emits seven bits per byte, lowest group first, with the top bit set while more follow: 300
// becomes AC 02. The do loop makes zero produce one byte.
void put_uleb(std::vector<uint8_t>& out, uint64_t v) {
    do {
        uint8_t byte = v & 0x7F;
        v >>= 7;
        if (v) byte |= 0x80;
        out.push_back(byte);
    } while (v);
}
// Stops once the remaining value is pure sign extension of bit 6 of the last byte. For -8 the byte
// is 0x78 and v becomes -1, so one byte is enough; 64 needs C0 00, because 0x40 alone would read
// as negative.
void put_sleb(std::vector<uint8_t>& out, int64_t v) {
    bool more = true;
    while (more) {
        uint8_t byte = v & 0x7F;
        v >>= 7;
        more = !((v == 0 && !(byte & 0x40)) || (v == -1 && (byte & 0x40)));
        if (more) byte |= 0x80;
        out.push_back(byte);
    }
}
// Pads the record that began at `start` (its length word) to 8 bytes and writes its length.
void close_record(std::vector<uint8_t>& out, size_t start) {
    while ((out.size() - start) % 8 != 0) out.push_back(DW_CFA_nop);
    // The length word does not count itself: the CIE below takes 22 bytes, is padded to 24 and
    // stores 20.
    const uint32_t length = static_cast<uint32_t>(out.size() - start - 4);
    std::memcpy(out.data() + start, &length, 4);
}

}  // namespace

void UnwindRegistration::register_frames(const std::vector<FunctionFrame>& frames) {
    std::vector<uint8_t>& out = table_;
    out.clear();
    // CIE: code alignment 1, data alignment -8, return address column 16,
    // augmentation "zR" with absolute pointers; at entry CFA = rsp + 8, RA at CFA - 8.
    const size_t cie = out.size();
    // Placeholder that close_record overwrites once the size is known.
    put_u32(out, 0);
    put_u32(out, 0);  // CIE id
    out.push_back(1);  // version
    out.insert(out.end(), {'z', 'R', 0});
    put_uleb(out, 1);
    put_sleb(out, -8);
    put_uleb(out, dwarf_reg::return_address);
    put_uleb(out, 1);  // augmentation data length
    out.push_back(DW_EH_PE_absptr);
    out.push_back(DW_CFA_def_cfa);
    put_uleb(out, dwarf_reg::rsp);
    put_uleb(out, 8);
    out.push_back(DW_CFA_offset | dwarf_reg::return_address);
    put_uleb(out, 1);
    close_record(out, cie);

    for (const FunctionFrame& frame : frames) {
        const size_t fde = out.size();
        put_u32(out, 0);
        // The distance is measured from this field, not from the start of the FDE. With a 24-byte
        // CIE, the first FDE's field sits at 28 and holds 28.
        put_u32(out, static_cast<uint32_t>(out.size() - cie));  // back to the CIE
        put_u64(out, frame.start);
        put_u64(out, frame.size);
        put_uleb(out, 0);  // no augmentation data
        uint32_t at = 0;
        for (const FrameStep& step : frame.steps) {
            // Advances are relative, so steps at offsets 1 and 4 emit 1 and then 3. Steps must
            // come in ascending order; one at the same offset needs no advance.
            if (step.offset > at) {
                out.push_back(DW_CFA_advance_loc4);
                put_u32(out, step.offset - at);
                at = step.offset;
            }
            out.push_back(DW_CFA_def_cfa_offset);
            put_uleb(out, step.cfa_offset);
            if (step.saved_register >= 0) {
                out.push_back(static_cast<uint8_t>(DW_CFA_offset | step.saved_register));
                // The operand is multiplied by the data alignment of -8: a register saved when the
                // CFA offset is 16 stores 2, meaning CFA - 16.
                put_uleb(out, step.cfa_offset / 8);
            }
        }
        close_record(out, fde);
    }
    put_u32(out, 0);  // terminator
    // With no functions the table is still written but never registered, and the destructor then
    // has nothing to undo.
    if (frames.empty()) return;
    __register_frame(out.data());
    registered_ = true;
}

UnwindRegistration::~UnwindRegistration() {
    if (registered_) __deregister_frame(table_.data());
}

}  // namespace N64Vuderu
