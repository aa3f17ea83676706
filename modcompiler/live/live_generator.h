#pragma once
// The live generator: translated MIPS functions become x86-64 machine code at
// load time. One generator serves all functions of one body of code; `finish`
// places them in one executable block with their tables and call-target slots
// and returns the output, which the code handle owns while the code may run.
//
// Calls of imports and game routines go through slots beside the code (one load
// and an indirect call), filled by the code handle before the code first runs,
// so code pages are never written after they were made executable.

#include "modcompiler/plan/byte_loops.h"
#include "modcompiler/plan/counted_loops.h"
#include "modcompiler/live/emitter.h"
#include "modcompiler/live/executable_memory.h"
#include "modcompiler/translate/generator.h"
#include "modcompiler/plan/register_flow.h"
#include "modcompiler/live/unwind_frames.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// The register file of generated code (runtime/vuderu_context.h; its layout is
// fixed: general register n at 8n, float register n at 256 + 8n, f_odd at 528).
struct vuderu_context;

namespace N64Vuderu {

using VuderuiledFunction = void (*)(uint8_t* rdram, vuderu_context* ctx);

struct LiveGeneratorInputs {
    uint32_t base_event_index = 0;
    void (*cop0_status_write)(vuderu_context* ctx, uint32_t value) = nullptr;
    uint64_t (*cop0_status_read)(vuderu_context* ctx) = nullptr;
    void (*switch_error)(const char* function_name, uint32_t vram, uint32_t jump_table_vram) = nullptr;
    void (*do_break)(uint32_t vram) = nullptr;
    VuderuiledFunction (*get_function)(int32_t vram) = nullptr;
    // Empty: a syscall instruction is refused.
    void (*syscall_handler)(uint8_t* rdram, vuderu_context* ctx, uint32_t vram) = nullptr;
    void (*pause_self)(uint8_t* rdram) = nullptr;
    void (*trigger_event)(uint8_t* rdram, vuderu_context* ctx, uint32_t event_index) = nullptr;
    // FCSR reads and writes (the host thread's rounding mode).
    uint32_t (*get_cop1_cs)() = nullptr;
    void (*set_cop1_cs)(uint32_t value) = nullptr;
    // Read at run time: the arrays must stay in place and may be filled after generation.
    const int32_t* reference_section_addresses = nullptr;
    const int32_t* local_section_addresses = nullptr;
    void (*run_hook)(uint8_t* rdram, vuderu_context* ctx, uint64_t slot) = nullptr;
    std::unordered_map<size_t, size_t> entry_func_hooks;   // function index -> hook slot
    std::unordered_map<size_t, size_t> return_func_hooks;  // function index -> hook slot
    // Not empty: maps a context section index to its index in the section address arrays.
    std::vector<uint16_t> base_section_indices;
    // The three-operand AVX forms where the host has them; false keeps to the SSE
    // forms every x86-64 host has (the tests run both).
    bool avx = true;
};

// What `finish` returns: the placed code, its tables and its call-target slots.
class LiveGeneratorOutput {
public:
    LiveGeneratorOutput() = default;
    LiveGeneratorOutput(const LiveGeneratorOutput&) = delete;
    LiveGeneratorOutput& operator=(const LiveGeneratorOutput&) = delete;
    LiveGeneratorOutput(LiveGeneratorOutput&&) = default;
    LiveGeneratorOutput& operator=(LiveGeneratorOutput&&) = default;

    bool good = false;
    const uint8_t* code = nullptr;
    size_t code_size = 0;
    std::vector<VuderuiledFunction> functions;  // by function index; null when never started

    // One entry per call of a game routine: key = target section offset << 32 | section index.
    size_t reference_symbol_count() const { return reference_symbol_keys_.size(); }
    uint64_t reference_symbol_key(size_t i) const { return reference_symbol_keys_[i]; }
    void set_reference_symbol_target(size_t i, VuderuiledFunction target);
    // Every call of import `import_index` reaches `target`; an import no code calls has no slot.
    void set_import_target(size_t import_index, VuderuiledFunction target);
    bool has_import_calls(size_t import_index) const { return import_slots_.contains(import_index); }

private:
    friend class LiveGenerator;
    ExecutableMemory memory_;
    std::vector<uint64_t> reference_symbol_keys_;
    std::vector<VuderuiledFunction*> reference_symbol_slots_;
    std::unordered_map<size_t, VuderuiledFunction*> import_slots_;
    std::unique_ptr<UnwindRegistration> unwind_;
};

class LiveGenerator final : public Generator {
public:
    // emit_comment writes nothing: the translator does not format the comments' text.
    static constexpr bool kDropsComments = true;
    // A conditional branch whose delay slot may run first comes as emit_branch_goto.
    static constexpr bool kRunsDelaySlotsFirst = true;

    // In a plan's fused multiplies: an mflo or mfhi whose multiply wrote its register.
    static constexpr int32_t kFusedRead = 1 << 20;

    LiveGenerator(size_t function_count, const LiveGeneratorInputs& inputs);
    ~LiveGenerator();

    void emit_binary_op(const BinaryOp& op, const InstructionContext& ctx) override;
    void emit_unary_op(const UnaryOp& op, const InstructionContext& ctx) override;
    void emit_store_op(const StoreOp& op, const InstructionContext& ctx) override;
    void emit_function_start(const std::string& function_name, size_t func_index) override;
    void emit_function_end() override;
    void emit_lookup_call(uint32_t target_vram) override;
    void emit_register_call(int reg) override;
    void emit_reference_call(const Context& context, uint16_t section_index, size_t symbol_index,
                             uint32_t target_section_offset) override;
    void emit_function_call(const Context& context, size_t function_index) override;
    void emit_named_call(const std::string& function_name) override;
    void emit_goto(const std::string& target) override;
    void emit_label(const std::string& label_name) override;
    void emit_jump_table_index(const JumpTable& jtbl, int reg) override;
    void emit_branch_open(const ConditionalBranchOp& op, const InstructionContext& ctx) override;
    void emit_branch_close() override;
    // Jumps to `target` when the comparison holds (no region: the delay slot ran before).
    void emit_branch_goto(const ConditionalBranchOp& op, const InstructionContext& ctx, const std::string& target);
    void emit_switch(const Context& context, const JumpTable& jtbl, int reg) override;
    void emit_case(int case_index, const std::string& target_label) override;
    void emit_switch_error(uint32_t instr_vram, uint32_t jtbl_vram) override;
    void emit_switch_close() override;
    void emit_return(const Context& context, size_t func_index) override;
    void emit_check_fr(int fpr) override;
    void emit_check_nan(int fpr, bool is_double) override;
    void emit_cop0_status_read(int reg) override;
    void emit_cop0_status_write(int reg) override;
    void emit_cop1_cs_read(int reg) override;
    void emit_cop1_cs_write(int reg) override;
    void emit_muldiv(InstrId instr_id, int reg1, int reg2) override;
    void emit_syscall(uint32_t instr_vram) override;
    void emit_break(uint32_t instr_vram) override;
    void emit_pause_self() override;
    void emit_trigger_event(uint32_t event_index) override;
    void emit_comment(const std::string& comment) override;

    // Chooses, from the function's instructions, the general registers that live in
    // host registers for the whole of the next function started with this index
    // (the most used, loops counting more). Without a plan a function keeps
    // registers only within straight-line runs.
    void plan_registers(const Context& context, size_t function_index);
    // The translator starts the instruction at `address` (a delay slot too).
    void at_instruction(uint32_t address);
    // The counted loop whose head is instruction `index`, laid out pass after pass;
    // null for none. The translator then calls emit_counted_loop and translates the
    // passes.
    const CountedLoop* counted_loop_at(size_t index) const;
    // How many layouts of the passes follow (1 or 2); after each one's passes the
    // translator calls end_counted_version.
    uint32_t emit_counted_loop(const CountedLoop& loop, std::span<const Instruction> instructions);
    void end_counted_version();

    // Places the code; call once, after the last function.
    LiveGeneratorOutput finish();

    bool errored() const { return errored_ || emitter_.failed(); }

private:
    struct PendingTable {
        asmjit::Label table;
        std::vector<asmjit::Label> targets;
    };
    struct SwitchError {
        asmjit::Label stub;
        uint32_t jr_vram, table_vram;
    };
    struct FunctionState {
        std::string name;
        size_t index = 0;
        uint32_t start = 0;       // the entry
        uint32_t body_start = 0;  // the body (see Emitter::entry_stub)
        uint32_t passed = 0;      // registers the body takes in host registers
        uint32_t left = 0;        // registers the body leaves in host registers at its returns
        bool host_free = false;   // see RegisterPlan::host_free
        bool own_entry = false;   // see RegisterPlan::own_entry
        asmjit::Label core;       // the body past its prologue (where the loading entry goes on)
        asmjit::Label epilogue;
        struct NamedLabel {
            asmjit::Label label;
            bool bound = false;
        };
        std::unordered_map<std::string, NamedLabel> labels;
        std::vector<std::pair<asmjit::Label, std::vector<std::string>>> tables;
        std::vector<SwitchError> switch_errors;
        std::vector<FrameStep> steps;
        bool branch_open = false;
        asmjit::Label branch_end;
        size_t branch_index = 0;  // the instruction of the open branch
        bool branch_likely = false;
        // A likely branch not taken jumps past its skipped delay slot: its end is
        // bound with the label after the delay slot (no jump to a jump).
        bool likely_end_pending = false;
        asmjit::Label likely_end;
        bool calls = false;  // the body calls out (see call_host)
        bool no_ram = false;  // see RegisterPlan::no_ram
        bool index_captured = false;
        uint32_t captured_jr = 0;
        bool open = false;
    };

    // The operations (live_operations.cpp).
    bool load_int(const asmjit::x86::Gp& dst, Operand operand, const InstructionContext& ctx);
    bool store_int(const asmjit::x86::Gp& src, Operand operand, const InstructionContext& ctx);
    bool load_reloc_address(const asmjit::x86::Gp& dst, const InstructionContext& ctx);
    bool float_slot(Operand operand, const InstructionContext& ctx, asmjit::x86::Mem& slot);
    void emit_unaligned_load(BinaryOpType type, Operand output, const InstructionContext& ctx);
    void emit_unaligned_store(StoreOpType type);
    void emit_run_hook(size_t slot);
    // A call of a host function from the open body.
    void call_host(const void* function) {
        fn_.calls = true;
        emitter_.call_host(function);
    }
    // Integer operations, loads, stores and branch comparisons of general registers
    // and immediates, reading registers where they live (or into a free host
    // register) and writing the result straight into its host register; false when
    // the general form is needed.
    // `low`: the operation reads only the low half (a word register's upper half is
    // then not made).
    asmjit::x86::Gp gpr_source(int n, const asmjit::x86::Gp& scratch, bool low = false);
    // A pinned register whose host register may hold only the low half of its value
    // (a sign-extended 32-bit one, RegisterFlow::narrow_defs): the upper half is made
    // where a full read or a write-back needs it.
    bool narrow(int n) const { return n > 0 && pinned_slot_[n] >= 0 && slots_[pinned_slot_[n]].narrow; }
    // The value that instruction `index` writes into pinned register n may stay a low half.
    bool narrow_def(int n, size_t index) const {
        return n > 0 && pinned_slot_[n] >= 0 && index < flow_.narrow_defs.size() &&
               ((flow_.narrow_defs[index] >> n) & 1) != 0;
    }
    bool narrow_def(int n) const { return narrow_def(n, index_); }
    // A register that holds a sign-extended 32-bit value at the instruction being
    // translated, on every path (then its low half alone can be compared).
    bool word_here(int n) const {
        return n == 0 || (flow_.exact && index_ < flow_.word_in.size() && ((flow_.word_in[index_] >> n) & 1) != 0);
    }
    // The plan's zero extension (RegisterFlow::zext_in) of pinned register n where the
    // instruction being translated starts: its host register's upper half is zero.
    bool zext_here(int n) const {
        return n > 0 && pinned_slot_[n] >= 0 && index_ < flow_.zext_in.size() && ((flow_.zext_in[index_] >> n) & 1) != 0;
    }
    // The write of n by the instruction being translated leaves it zero-extended in the
    // plan (and a value from 0 to 2^31 - 1, in any form).
    bool zext_def(int n) const {
        return n > 0 && index_ < flow_.zext_defs.size() && ((flow_.zext_defs[index_] >> n) & 1) != 0;
    }
    bool nonneg_def(int n) const {
        return n > 0 && index_ < flow_.nonneg_defs.size() && ((flow_.nonneg_defs[index_] >> n) & 1) != 0;
    }
    asmjit::x86::Gp gpr_output(int n, bool also_read);
    bool emit_fast_binary(const BinaryOp& op, const InstructionContext& ctx);
    // The steps of emit_fast_binary that take an instruction of a pattern found in the
    // plan, and those of its compares and its plain operations.
    bool emit_shift_multiply(const BinaryOp& op, const InstructionContext& ctx);
    bool emit_masked_shift(const BinaryOp& op, const InstructionContext& ctx);
    bool emit_word_rotation(const BinaryOp& op, const InstructionContext& ctx);
    bool emit_folded_constant(const BinaryOp& op, const InstructionContext& ctx);
    bool emit_variable_shift(const BinaryOp& op, const InstructionContext& ctx);
    bool emit_fast_compare(const BinaryOp& op, const InstructionContext& ctx, bool has_imm, int n1, int8_t carry);
    void emit_fast_load(const BinaryOp& op, const asmjit::x86::Gp& out, bool out_narrow, const asmjit::x86::Gp& src0,
                        int32_t imm32, int n0, int fuse);
    bool emit_fast_store(const StoreOp& op, const InstructionContext& ctx);
    // `base_n`: the general register `base` holds (-1: none known); a pinned one that
    // is zero-extended there is the index itself (no lea) for an access without a swap.
    asmjit::x86::Mem rdram_at(const asmjit::x86::Gp& base, int32_t offset, uint32_t swap, uint32_t size,
                              int base_n = -1);
    // Fails the function and the output; the first reason is noted (note_failure):
    // "unsupported control flow at 0x...: ..." for a shape of branches, jumps or
    // labels it cannot follow, "unsupported at 0x...: ..." for the rest.
    void refuse(const char* why);
    void refuse_flow(const char* why);
    std::string note_name() const;  // the function's name in a note
    // Compares for a conditional branch and writes the cached registers back; the
    // condition code under which the branch is taken, or false when refused.
    bool branch_condition(const ConditionalBranchOp& op, const InstructionContext& ctx, asmjit::x86::CondCode& taken);
    asmjit::Label goto_label(const std::string& target);
    // General registers in host registers. A planned register is pinned to its host
    // register for the whole function: the host register holds its value across
    // labels, jumps and branches, and the context slot is written back (`sync_out`)
    // before anything that can observe the context (calls, hooks, events, traps,
    // returns) and read again (`sync_in`) after it. A pinned register that the plan
    // did not see written is written through to its slot at once. Where the plan
    // follows the function's control flow (`RegisterFlow`), only the registers that
    // may have been written since are written back, and only the live ones are read
    // at entry and after calls. The other host
    // registers of the pool cache registers within a straight-line run, loaded on
    // first use and written back before every label, jump and branch (`flush`).
    void read_gpr(const asmjit::x86::Gp& dst, int n);
    // `whole`: `src` holds the value whole (its host register need not be made whole later).
    // `zext`: `src` holds the low half with its upper half zero (a 32-bit operation's
    // result); where the plan needs that and `src` may not hold it, it is made so.
    void write_gpr(int n, const asmjit::x86::Gp& src, bool whole = false, bool zext = false);
    // Writes back the cached (unpinned) registers and forgets them; a dirty one not in
    // `live` (rewritten before any read or write-back on every path) is dropped.
    void flush(uint32_t live = ~0u);
    // Makes the pinned registers of the mask zero-extended (their low halves: where the
    // plan holds them narrow), on the way into a label that takes them so.
    void zero_extend(uint32_t registers);
    // The registers live past the instruction being translated (a branch's comparison:
    // its delay slot, or, run first, both targets).
    uint32_t live_after() const {
        return flow_.exact && index_ < flow_.live_out.size() ? flow_.live_out[index_] : ~0u;
    }
    // Context slots current / host registers reloaded; `host_call` only for the
    // pinned registers that a host function may clobber (it gets no context).
    // `passed`: pinned registers a callee takes in their host registers, made whole
    // there and not written back.
    // `in_host` (sync_in): registers whose host registers hold their values already.
    // `left`: pinned registers left whole in their host registers at a return, not written back.
    void sync_out(bool host_call = false, uint32_t passed = 0, uint32_t left = 0);
    void sync_in(bool host_call = false, uint32_t in_host = 0);
    // At a label: the pinned registers that may have been written on a path to the
    // instruction at `index` (any the function writes without an exact plan).
    void joined(size_t index);
    void joined_after_branch();
    // `may_be_narrow`: see narrow.
    void mark_written(uint32_t may_be_written, uint32_t may_be_narrow);
    void reload(uint32_t live, bool host_call);
    int cache_slot(int n, bool load);
    asmjit::Label function_label(size_t index);
    asmjit::Label body_label(size_t index);
    asmjit::Label loading_label(size_t index);
    asmjit::Label data_label_for_string(const std::string& text);

    struct HostSlot {
        asmjit::x86::Gp host;
        int reg = -1;
        bool dirty = false;
        bool pinned = false;
        bool narrow = false;  // see LiveGenerator::narrow
    };
    struct RegisterPlan {
        bool valid = false;
        size_t function_index = 0;
        std::vector<int> pinned;  // most used first
        std::array<bool, 32> written{};
        bool uses_hi = true, uses_lo = true, uses_cond = true, uses_jump_table = true;
        std::vector<uint32_t> loop_heads;  // addresses backward branches go to
        std::vector<ByteLoop> byte_loops;
        std::vector<CountedLoop> counted_loops;
        std::vector<uint32_t> flag_branches;  // see flag_branches_
        std::vector<std::optional<int64_t>> folded;  // see folded_
        std::vector<bool> unread;                    // see unread_
        std::vector<uint32_t> reloc_pairs;           // see reloc_pairs_
        std::vector<bool> reloc_unread;              // see reloc_unread_
        std::vector<bool> unmade;                    // see unmade_
        std::vector<int16_t> fused;                  // see fused_
        std::vector<int16_t> rotated;                // see rotated_
        std::vector<int8_t> carries;                 // see carries_
        std::vector<int64_t> multiplied;             // see multiplied_
        std::vector<uint32_t> masked;                // see masked_
        std::vector<int8_t> constant_register;       // see constant_register_
        std::vector<int64_t> constant_value;
        uint32_t vram = 0;
        uint32_t passed = 0;    // see Convention
        uint32_t returned = 0;  // see Convention
        uint32_t left = 0;      // see Convention
        // A body that calls no host function and no other body (but itself): its frame
        // keeps no 16-byte alignment.
        bool host_free = false;
        // One that calls nothing at all: its pool hands out the caller's registers
        // first (then its entry need save none of r12-r15).
        bool leaf = false;
        // A body without unaligned loads and stores: r11 joins its pool.
        bool spare_r11 = false;
        // One that calls nothing and neither loads nor stores: its entry does not set
        // the RDRAM base.
        bool no_ram = false;
        // A body that calls nothing, uses no HI, LO or callee-saved host register and
        // that no function of the output calls or jumps to: it is its own entry (no
        // entry stub calls it).
        bool own_entry = false;
        // By instruction: at a call and its delay slot, whether HI (bit 0) and LO (bit 1)
        // are read after the call before being written (else its caller need not keep them).
        std::vector<uint8_t> hi_lo_after_call;
        // By instruction: multiplies writing their halves straight into the registers
        // that read them (see fused_multiplies in live_generator.cpp).
        std::vector<int32_t> fused_mult;
        // Float registers held in xmm registers for the whole function (see fpr_host_).
        std::array<int8_t, 32> fpr_host{};
        uint32_t fpr_written = 0;
        uint32_t fpr_single = 0;  // see fpr_single_
        RegisterFlow flow;
    };
    // How a function's body is entered from calls within the output: the registers
    // it reads from host registers at entry (`passed`, its live pinned registers;
    // the caller leaves them unwritten) and the host register of each pinned one.
    // A body with passed registers also has a loading entry that reads them from
    // the context (for the entry stub and for callers that cannot pass them).
    // `returned`: pinned registers whose host registers hold their values (as
    // written back) at every return, so a caller with the same host register for one
    // need not read it again.
    // `left` (of `returned`, in a function that calls itself): registers whose host
    // registers hold their values, whole, at every return without being written back;
    // a caller pinning one to the same host register takes it as written (where its
    // plan counts it so: the function's own calls of itself), any other caller and
    // the entry stub write it back after the call.
    struct Convention {
        bool planned = false;
        uint32_t passed = 0;
        uint32_t returned = 0;
        uint32_t left = 0;
        std::array<int8_t, 32> host{};  // host register id, or -1
    };
    // `called`: a function of the output calls it (it may then take passed registers).
    RegisterPlan make_plan(const Context& context, size_t function_index, bool called);
    // Steps of make_plan.
    std::vector<uint32_t> callee_left_registers(const Context& context, const Function& f,
                                                const std::vector<Instruction>& instructions) const;
    static void plan_float_registers(const std::vector<Instruction>& instructions, const std::vector<uint64_t>& weights,
                                     std::vector<bool>& calls_out, RegisterPlan& plan);
    void plan_passed_registers(size_t function_index, bool recursive, const std::vector<Instruction>& instructions,
                               std::vector<uint32_t> self_calls, const std::vector<uint32_t>& callee_left,
                               const std::array<bool, 32>& written, RegisterFlow& flow, RegisterPlan& plan) const;
    const Convention& convention(const Context& context, size_t function_index, bool called);
    std::vector<HostSlot> plan_slots(const RegisterPlan& plan) const;
    void start_registers();
    // A call of a function of this output, passing its registers where its convention allows.
    void call_within(const Context& context, size_t function_index);
    // (destination, source) pairs of host registers, moved as if at once; emptied.
    void move_in_parallel(std::vector<std::pair<asmjit::x86::Gp, asmjit::x86::Gp>>& moves);
    static std::vector<std::pair<asmjit::x86::Gp, int32_t>> left_stores(
        uint32_t left, const std::function<asmjit::x86::Gp(int)>& host);
    // Float registers in xmm registers: an even register that the function uses more
    // than the loads and write-backs cost is kept, its whole 64-bit slot, in one of
    // xmm2-xmm15 for the whole function: loaded at entry and after every call, written
    // back (when the function writes it) before every call and return. Single operations
    // merge into the low 32 bits, as they write the low half of the slot. The word of
    // its odd partner that goes through f_odd (the upper half of the slot when FR = 0,
    // a slot of its own when FR = 1) is read after a write-back of the even register
    // and written before its load again.
    std::array<int8_t, 32> fpr_host_{};  // xmm register id, or -1
    uint32_t fpr_written_ = 0;
    // Pinned registers the function reads and writes only as 32 bits (singles and
    // words): written back as 32 bits, so their xmm registers hold only the low word
    // (loaded and computed without merging, no dependency on the value before).
    uint32_t fpr_single_ = 0;
    bool fpr_single(int n) const { return n >= 0 && n < 32 && ((fpr_single_ >> n) & 1); }
    bool fprs_loaded_ = false;  // the entry has loaded them (a hook before may not write them back)
    bool fpr_pinned(int n) const { return n >= 0 && n < 32 && fpr_host_[n] >= 0; }
    asmjit::x86::Xmm fpr_xmm(int n) const { return asmjit::x86::xmm(static_cast<uint32_t>(fpr_host_[n])); }
    void fpr_store(int n);  // its slot from its xmm register (32 bits for a single one)
    void fpr_write_back();
    void fpr_load();
    // A float register operand of a single or double kind: its xmm register, or its slot.
    asmjit::Operand float_operand(Operand operand, const InstructionContext& ctx);
    // Writes a single or double result held in `value` (not a pinned register's own).
    bool write_float(Operand operand, const InstructionContext& ctx, const asmjit::x86::Xmm& value);
    bool emit_float_load(const BinaryOp& op, const InstructionContext& ctx);
    bool emit_float_store(const StoreOp& op, const InstructionContext& ctx);
    std::vector<uint8_t> hi_lo_after_call_;  // see RegisterPlan::hi_lo_after_call
    std::vector<int32_t> fused_mult_;        // see RegisterPlan::fused_mult

    // The callee-saved registers of locals_ a call at the instruction being translated keeps.
    uint32_t kept_across_call() const;
    // Made ahead for callers, by function index (null: none waiting); apart, so
    // that the table stays small for objects of many functions.
    std::vector<std::unique_ptr<RegisterPlan>> plans_;
    // By function index: a function of the output calls it or jumps to it (found once,
    // from every function's jumps, calls and branches), and it was made its own entry.
    std::vector<bool> called_directly_;
    std::vector<bool> own_entries_;
    void find_direct_calls(const Context& context);
    std::vector<Convention> conventions_;
    std::vector<asmjit::Label> loading_labels_;
    RegisterPlan plan_;
    std::vector<HostSlot> slots_;
    std::array<int8_t, 32> pinned_slot_{};  // slot of a pinned register, or -1
    std::array<bool, 32> written_{};        // pinned registers written back when dirty
    RegisterFlow flow_;                     // of the function being generated
    std::vector<uint32_t> loop_heads_;      // its backward branches' targets, sorted
    std::vector<ByteLoop> byte_loops_;      // its byte loops, by head
    std::vector<CountedLoop> counted_loops_;  // its counted loops, by head
    // The counted loop being laid out (live_counted_loops.cpp): the registers holding
    // host addresses in its host layout, how far each has moved, the guards' margins,
    // and the register state both layouts start from.
    struct CountedLayout {
        bool active = false;  // a layout's passes are being made
        uint32_t converted = 0;
        bool host = false;  // the host layout's passes are being made
        // The counter, when only shift counts read it in the passes (0: none): its
        // value is known at each instruction and made once, after the passes.
        int counter = 0;
        int32_t start = 0, value = 0, final_value = 0;
        std::vector<std::pair<size_t, Instruction>> next;  // by instruction: the one after it in a pass
        std::array<int32_t, 32> moved{};
        std::array<int32_t, 32> margin{};
        std::array<int32_t, 32> total{};  // how far the passes step each in all
        asmjit::Label generic, join;
        std::vector<HostSlot> saved_slots, after;
        unsigned saved_victim = 0;
    };
    CountedLayout counted_;
    bool emit_counted_binary(const BinaryOp& op, const InstructionContext& ctx);
    bool emit_counted_store(const StoreOp& op, const InstructionContext& ctx);
    bool emit_counted_shift(const BinaryOp& op, const InstructionContext& ctx);
    // A byte loop's eight passes at a time, placed before its head (`head`, bound
    // after it): entered only from the path falling into the loop, each group of
    // passes behind guards (the pointers' low bits, eight more passes before the
    // end, no 32-bit address wrap) that otherwise go on at the head, one pass at a time.
    bool byte_loop_fits(const ByteLoop& loop) const;
    // By a byte loop's bne: the label its groups jump to after the loop's last pass,
    // bound after the bne's jump (invalid once bound).
    std::vector<std::pair<size_t, asmjit::Label>> byte_loop_exits_;
    void emit_byte_loop(const ByteLoop& loop, const asmjit::Label& head);
    // By instruction: a set-on-compare whose value only the beqz/bnez at the index
    // given reads (0: none). Its comparison is made at the branch (`pending_set_`,
    // the branch; `pending_op_`, `pending_ctx_`, the set-on-compare), its value only
    // on a side of the branch where it is live.
    std::vector<uint32_t> flag_branches_;
    // By instruction: the constant an addiu, ori or xori of a lui's register writes
    // (made in one move), or nothing.
    std::vector<std::optional<int64_t>> folded_;
    // By instruction: a lui whose register its partner above rewrites before anything
    // else reads it (nothing is made for it).
    std::vector<bool> unread_;
    // By instruction: an addiu of a relocated address's lower half to the register its
    // lui set (1 + the lui's index), made whole in one load; a relocated lui only such
    // a partner reads (nothing is made for it until the partner).
    std::vector<uint32_t> reloc_pairs_;
    // By instruction: a folded constant that its readers take as an immediate (it is
    // never made), and a reader's register that holds such a constant (-1: none) with
    // the constant.
    std::vector<bool> unmade_;
    // By instruction: an addu whose sum only the load after it reads as its base, into
    // the same register (0x4000: nothing is made), and that load (the addu's rs << 8 |
    // rt: it forms the address from both); -1 for the others.
    std::vector<int16_t> fused_;
    std::vector<int8_t> constant_register_;
    std::vector<int64_t> constant_value_;
    // By instruction: a word rotation made as srl, sll and or (see rotations in
    // live_generator.cpp): 0x4000 at the two shifts (nothing made), at the or the
    // right rotation amount | the rotated register << 8; -1 for the others.
    std::vector<int16_t> rotated_;
    // By instruction: an addition whose carry an sltu soon after reads (see
    // carry_compares in live_generator.cpp): its distance there (made as an add, the
    // flag kept); at the sltu 0x40 | the distance (setc where the flag holds); 0 for
    // the others.
    std::vector<int8_t> carries_;
    // The carry flag of the last such addition holds up to this buffer offset, for the
    // sltu at `carry_for_`; rax was cleared before it (`carry_zeroed_`) for one right after.
    uint32_t carry_end_ = UINT32_MAX, carry_zeroed_end_ = UINT32_MAX;
    size_t carry_for_ = SIZE_MAX;
    uint32_t carry_kept_ = 0;  // the sum and the compared input, which nothing between writes
    // By instruction: a multiplication by a constant made as sll and addu or subu
    // (see shift_multiplies in live_generator.cpp): 0 at the sll (nothing made), at
    // the addu or subu the multiplier | the multiplied register << 32; -1 for the others.
    std::vector<int64_t> multiplied_;
    // By instruction: an srl whose value only an and with a constant clearing the bits
    // a rotation brings to the top reads (see masked_shifts in live_generator.cpp):
    // made as a rotation where the host has BMI2 (one rorx, no copy), into the and's
    // output's host register when the plan allows and that one is pinned: then the
    // and at `redirected_at_` reads `redirected_reg_` from its own output.
    std::vector<uint32_t> masked_;
    size_t redirected_at_ = SIZE_MAX;
    int redirected_reg_ = -1;
    std::vector<bool> reloc_unread_;
    struct RelocLui {
        size_t index = SIZE_MAX;  // none
        InstructionContext ctx;
        bool made = false;  // its register holds its value
    };
    std::vector<RelocLui> reloc_luis_;  // the relocated luis of the function so far
    bool emit_relocated_pair(const BinaryOp& op, const InstructionContext& ctx);
    uint32_t pending_set_ = 0;
    const BinaryOp* pending_op_ = nullptr;
    InstructionContext pending_ctx_;
    void settle_set(int constant = -1);
    asmjit::x86::CondCode emit_compare(const BinaryOp& op, const InstructionContext& ctx);
    bool emit_carry_add(const asmjit::x86::Gp& out, const asmjit::x86::Gp& src0, bool has_imm,
                        const asmjit::x86::Gp& src1, int32_t imm, bool next, bool narrow_out);
    void emit_carry_flag(int out_n);
    uint32_t vram_ = 0;                     // its first instruction
    size_t index_ = 0;                      // the instruction being translated
    bool hi_taken_ = false, lo_taken_ = false, cond_taken_ = false, jump_index_taken_ = false;
    // HI and LO are made (a function that never reads one leaves it unmade).
    bool keep_hi_ = true, keep_lo_ = true;
    uint32_t locals_ = 0;  // callee-saved registers holding the open function's own values (Emitter::call_keeping)
    // The registers of r12-r15 (Emitter::kSaved* bits) that the open body may change:
    // the ones its operations use, the pool's that it hands a general register, all
    // of them past a call of another body. Its entry stub saves these.
    uint32_t changed_ = 0;
    void note_host(const asmjit::x86::Gp& host) {
        if (host.id() >= asmjit::x86::Gp::kIdR12 && host.id() <= asmjit::x86::Gp::kIdR15)
            changed_ |= 1u << (host.id() - asmjit::x86::Gp::kIdR12);
    }
    unsigned next_victim_ = 0;
    // The last set-on-compare: its output register and condition, and the buffer
    // offset just after it (no instruction and no label since means the flags hold).
    int flags_reg_ = -1;
    asmjit::x86::CondCode flags_cond_ = asmjit::x86::CondCode::kE;
    uint32_t flags_end_ = UINT32_MAX;

    Emitter emitter_;
    LiveGeneratorInputs inputs_;
    // The host has BMI2 (shlx and shrx shift by a count in any register).
    const bool bmi2_ = asmjit::CpuInfo::host().hasFeature(asmjit::CpuFeatures::X86::kBMI2);
    // The host has AVX (three-operand double operations into a pinned register).
    const bool avx_ = inputs_.avx && asmjit::CpuInfo::host().hasFeature(asmjit::CpuFeatures::X86::kAVX);
    bool errored_ = false;
    FunctionState fn_;
    std::vector<asmjit::Label> func_labels_;
    std::vector<asmjit::Label> body_labels_;
    std::vector<bool> func_started_;
    std::vector<size_t> called_functions_;
    std::vector<FunctionFrame> frames_;  // start holds the buffer offset until placement
    std::vector<PendingTable> tables_;
    std::vector<std::pair<asmjit::Label, std::string>> strings_;
    std::unordered_map<size_t, asmjit::Label> import_slots_;
    std::vector<std::pair<uint64_t, asmjit::Label>> reference_slots_;
};

// Translates function `function_index` of `context` through `generator`;
// `output` takes the translator's diagnostics. False when the translation failed
// or the generator refused an instruction (the output then fails too).
bool vuderuile_function_live(LiveGenerator& generator, const Context& context, size_t function_index,
                             std::ostream& output, std::span<std::vector<uint32_t>> static_funcs,
                             bool tag_references);

// A generated function that calls `function`(rdram, ctx, value): binds a fixed
// third argument to a host function of three arguments.
class ShimFunction {
public:
    ShimFunction(void (*function)(uint8_t* rdram, vuderu_context* ctx, uint64_t value), uint64_t value);
    VuderuiledFunction get_func() const { return func_; }

private:
    ExecutableMemory memory_;
    VuderuiledFunction func_ = nullptr;
};

}  // namespace N64Vuderu
