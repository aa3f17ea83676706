#pragma once
// Where a function's general registers are live and where they may hold values
// not yet written back to the context, over the function's control flow as the
// live generator translates it (delay slots, likely branches, calls that write
// the context back and read it again, returns).

#include "modcompiler/decode/context.h"
#include "modcompiler/decode/decoder.h"

#include <array>
#include <cstdint>
#include <vector>

namespace N64Vuderu {

// Bit n of a mask is general register n; the zero register is never set.
struct RegisterFlow {
    enum class Sync : uint8_t {
        None,
        Call,  // after the instruction, the context is written back, a call runs, registers are read again
        Exit,  // after the instruction, the context is written back and the function returns
    };
    // False when the function has control flow the analysis does not follow (jump
    // tables, indirect jumps that are no return, branch-and-link, branches out of the
    // function, branches in delay slots or into them, COP0, inserted code): the masks
    // are then empty.
    bool exact = false;
    std::vector<uint32_t> reads, writes;  // by instruction, as the generator reads and writes them
    std::vector<Sync> sync;
    // Registers whose value the code after this point may read from its host
    // register: read, or written back at a sync point, before they are written or
    // read again from the context.
    std::vector<uint32_t> live_in, live_out;
    // Registers written on some path since the context was last written back.
    std::vector<uint32_t> written_in;
    // Registers whose upper half need not be kept (it follows from bit 31): written
    // only by operations with 32-bit results (of such values, for the logical ones),
    // and holding such a value wherever they are read in full or written back. A
    // value read from the context (at entry, after a call) may be any 64-bit value
    // where only its low half is read and it is not written back.
    uint32_t words = 0;
    // By instruction: word registers that the paths falling through into it write
    // back (where paths that wrote them join paths that did not); past it they are
    // current in the context.
    std::vector<uint32_t> joins;
    // By instruction: registers holding a sign-extended 32-bit value before it on
    // every path (none at entry, none after a call).
    std::vector<uint32_t> word_in;
    // By instruction: the registers it writes whose value may stay a low half in its
    // host register (a sign-extended 32-bit value, from which no path reaches a full
    // read or a write-back where the register may hold another value before it is
    // written again or read again from the context); every write of a word register.
    std::vector<uint32_t> narrow_defs;
    // By instruction: registers whose host register may hold only the low half of
    // their value before it (a narrow write reaches it; none after a call).
    std::vector<uint32_t> narrow_in;
    // Registers read at every return (their host registers then hold them).
    uint32_t returned = 0;
    // By instruction (empty: none): registers that the call synced after it leaves in
    // host registers, not written back; past the call they count as written.
    std::vector<uint32_t> call_written;
    // By instruction: its successors (up to two; the instruction count for none).
    std::vector<std::array<size_t, 2>> successors;
    // By instruction: an mflo or mfhi moving a sign-extended 32-bit half (a 32-bit
    // multiply or divide of the same straight run wrote it).
    std::vector<bool> moved;
    // Zero extension (analyze_zero_extension; empty until then). By instruction:
    // registers whose host register holds the low half of their value with its upper
    // half zero, on every path before it, and after it (`zext_out`); the writes that
    // leave it so (`zext_defs`: narrow ones, which the live generator makes with
    // 32-bit operations, and the values from 0 to 2^31 - 1 whatever their form,
    // `nonneg_defs`). At a branch target, a register that may hold a low half there
    // (narrow_in) is made so on the paths that do not bring it so: by instruction,
    // `zext_fall` on the paths falling into the target's label, and on a jump there
    // what its delay slot's zext_out lacks.
    std::vector<uint32_t> zext_in, zext_out, zext_defs, nonneg_defs, zext_fall;
};

// The registers instruction `ins` reads and writes as the live generator translates
// it: a call does not set its link register, `jr $ra` reads nothing.
uint32_t register_reads(const Instruction& ins);
uint32_t register_writes(const Instruction& ins);

// `entry_written`: registers that arrive in host registers, not yet written to the
// context (they count as written at entry). `returned`: registers whose host
// registers hold their values at every return (live there). `call_written`: see
// RegisterFlow::call_written.
RegisterFlow analyze_register_flow(const Function& f, const std::vector<Instruction>& instructions,
                                   uint32_t entry_written = 0, uint32_t returned = 0,
                                   std::vector<uint32_t> call_written = {});

// The same flow with other registers passed in, returned and written by calls: the
// control flow found before is kept (cheaper than analysing the function again).
RegisterFlow analyze_register_flow_again(const std::vector<Instruction>& instructions, RegisterFlow flow,
                                         uint32_t entry_written, uint32_t returned,
                                         std::vector<uint32_t> call_written = {});

// Hands a flow that is no longer needed back, for the next analysis on this thread
// to reuse its arrays (generation analyzes every function).
void recycle_register_flow(RegisterFlow&& flow);

// Fills the zero extension of an exact flow (RegisterFlow::zext_in). Nothing is zero-
// extended at entry and past a call; `kill_in` and `kill_after` (by instruction,
// empty for none) name the registers the generator makes whole or reads again from
// the context where the instruction starts and after it (a join's write-backs, a
// host helper's reloads, the end of a loop laid out pass after pass). `fixed_jumps`
// (by instruction, empty for none): delay slots whose branch jumps to its target
// without code of its own on the way (a conditional jump straight to the label, a
// loop laid out pass after pass), where nothing is made zero-extended.
void analyze_zero_extension(const std::vector<Instruction>& instructions, RegisterFlow& flow,
                            const std::vector<uint32_t>& kill_in, const std::vector<uint32_t>& kill_after,
                            const std::vector<bool>& fixed_jumps = {});

}  // namespace N64Vuderu
