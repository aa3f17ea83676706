#include "modcompiler/live/live_generator.h"
#include "modcompiler/live/live_generator_counters.h"

namespace N64Vuderu {

using namespace asmjit;

namespace {

constexpr int kPasses = 8;  // passes a group: the pointers' low bits come back after four
// A group's addresses are formed from a pointer's 32-bit address less this margin;
// a group goes ahead only when the address is at least the margin from either end
// of the 32-bit range, so that base plus offset never wraps.
constexpr int32_t kMargin = 64;
static_assert(kMargin > kByteLoopMaxOffset + kPasses + 3 + 3 + 3);

}  // namespace

bool LiveGenerator::byte_loop_fits(const ByteLoop& loop) const {
    if (!flow_.exact) return false;
    const auto pinned = [&](int n) { return n > 0 && pinned_slot_[n] >= 0; };
    if (loop.end != 0 && !pinned(loop.end)) return false;
    for (const ByteLoopStep& step : loop.steps) {
        if (step.kind == ByteLoopStep::Kind::Step && !narrow_def(step.reg, step.index)) return false;
        if (step.kind != ByteLoopStep::Kind::Store || step.reg != 0)
            if (!pinned(step.reg)) return false;
        if (step.kind != ByteLoopStep::Kind::Step && !pinned(step.base)) return false;
        // Writes the plan saw (so none is written through to the context at once).
        if (step.kind != ByteLoopStep::Kind::Store &&
            (!written_[step.reg] || step.index >= flow_.writes.size() || !((flow_.writes[step.index] >> step.reg) & 1)))
            return false;
    }
    return true;
}

void LiveGenerator::emit_byte_loop(const ByteLoop& loop, const Label& head) {
    x86::Assembler& a = emitter_.a();
    const auto host = [&](int n) { return slots_[pinned_slot_[n]].host; };
    const size_t nb = loop.bases.size();
    // rax and rcx: the bases' addresses less the margin; edx: the counter's value
    // one pass before the end.
    const x86::Gp base_regs[2] = {x86::rax, x86::rcx};
    const size_t variants = size_t{1} << (2 * nb);
    std::vector<Label> variant(variants);
    for (Label& l : variant) l = a.newLabel();
    // Which variant: the low two bits of each base, tested bit by bit.
    const std::function<void(size_t, size_t)> choose = [&](size_t level, size_t which) {
        if (level == 2 * nb) {
            a.jmp(variant[which]);
            return;
        }
        const Label one = a.newLabel();
        a.test(host(loop.bases[level / 2]).r32(), 1 << (level % 2));
        a.jnz(one);
        choose(level + 1, which);
        a.bind(one);
        choose(level + 1, which | (size_t{1} << level));
    };
    choose(0, 0);
    // Where the loop's bne runs its delay slot first and compares words, a group may
    // make the last eight passes and go on at the loop's exit.
    const bool to_exit = loop.exit_after_branch && loop.branch < flow_.word_in.size() &&
                         (loop.end == 0 || ((flow_.word_in[loop.branch] >> loop.end) & 1) != 0);
    Label exit;
    if (to_exit) {
        exit = a.newLabel();
        byte_loop_exits_.emplace_back(loop.branch, exit);
        live_generator_counters().byte_loop_ends.fetch_add(1, std::memory_order_relaxed);
    }
    for (size_t which = 0; which < variants; ++which) {
        a.bind(variant[which]);
        if (loop.end == 0)
            a.mov(x86::edx, -loop.stride);
        else
            a.lea(x86::edx, x86::ptr(host(loop.end), -loop.stride));
        a.align(AlignMode::kCode, kLoopHeadAlignment);
        const Label top = a.newLabel();
        a.bind(top);
        // Eight passes and the loop goes on after them: the counter meets the end at
        // none of the next eight comparisons ((end - stride - counter) * stride >= 8),
        // or, going on at the exit, at none of the next seven.
        const x86::Gp counter = host(loop.counter).r32();
        if (loop.stride > 0) {
            a.mov(x86::ecx, x86::edx);
            a.sub(x86::ecx, counter);
        } else {
            a.mov(x86::ecx, counter);
            a.sub(x86::ecx, x86::edx);
        }
        a.cmp(x86::ecx, to_exit ? kPasses - 2 : kPasses - 1);
        a.jbe(head);
        for (size_t j = 0; j < nb; ++j) {
            const x86::Gp b = base_regs[j].r32();
            a.lea(b, x86::ptr(host(loop.bases[j]), -kMargin));
            a.cmp(b, -2 * kMargin);
            a.ja(head);
        }
        // The passes: each access at its byte's lane, known from the low bits and from
        // how far its pointer has moved in the group. The loads and stores are the
        // loop's own in its order; a register's steps are made once, after the eighth
        // pass, unless a store writes its value (no pass reads it otherwise: the
        // addresses come from the lanes).
        std::array<int32_t, 32> moved{};
        uint32_t stored = 0;
        for (const ByteLoopStep& step : loop.steps)
            if (step.kind == ByteLoopStep::Kind::Store) stored |= 1u << step.reg;
        const auto stepped_once = [&](const ByteLoopStep& step) { return !((stored >> step.reg) & 1); };
        for (int pass = 0; pass < kPasses; ++pass)
            for (const ByteLoopStep& step : loop.steps) {
                if (step.kind == ByteLoopStep::Kind::Step) {
                    if (!stepped_once(step)) a.lea(host(step.reg).r32(), x86::ptr(host(step.reg), step.imm));
                    moved[step.reg] += step.imm;
                    continue;
                }
                const size_t j = static_cast<size_t>(
                    std::find(loop.bases.begin(), loop.bases.end(), step.base) - loop.bases.begin());
                const int32_t low = static_cast<int32_t>((which >> (2 * j)) & 3);
                const int32_t lane = ((low + moved[step.base] + step.imm) ^ 3) - low;
                const x86::Mem at = x86::byte_ptr(reg::ram, base_regs[j], 0, kMargin + lane);
                switch (step.kind) {
                case ByteLoopStep::Kind::LoadUnsigned: a.movzx(host(step.reg).r32(), at); break;
                case ByteLoopStep::Kind::LoadSigned: a.movsx(host(step.reg), at); break;
                default:
                    if (step.reg == 0)
                        a.mov(at, 0);
                    else
                        a.mov(at, host(step.reg).r8());
                    break;
                }
            }
        for (const ByteLoopStep& step : loop.steps)
            if (step.kind == ByteLoopStep::Kind::Step && stepped_once(step))
                a.lea(host(step.reg).r32(), x86::ptr(host(step.reg), kPasses * step.imm));
        if (to_exit) {  // the last pass made: the loop ends as its bne does
            if (loop.end == 0)
                a.test(host(loop.counter).r32(), host(loop.counter).r32());
            else
                a.cmp(host(loop.counter).r32(), host(loop.end).r32());
            a.je(exit);
        }
        a.jmp(top);
    }
    live_generator_counters().byte_loops.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace N64Vuderu
