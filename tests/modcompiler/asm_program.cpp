#include "tests/modcompiler/asm_program.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace cvtest {

void AsmShapes::add(const AsmShapes& other) {
    for (const auto& [name, n] : other.counts) counts[name] += n;
}

std::string AsmShapes::text() const {
    std::string t;
    for (const auto& [name, n] : counts) t += (t.empty() ? "" : ", ") + name + " " + std::to_string(n);
    return t;
}

const std::vector<std::string>& asm_shape_names() {
    static const std::vector<std::string> names = {
        "beq", "bne", "blez", "bgtz", "bltz", "bgez", "beql", "bnel", "blezl", "bgtzl", "bltzl", "bgezl", "b",
        "j inside the function", "bgezal", "bltzal", "bgezall", "bltzall", "jal", "jalr",
        "jalr through a table of functions", "call inside a loop", "recursion", "recursion with two calls a level",
        "tail j", "tail call through a table of functions", "return", "branch to a tail jump or return",
        "likely branch to a tail jump or return", "branch into a jump's delay slot", "jump table",
        "delay slot writes a compared register", "likely delay slot annulled when not taken",
        "branch on one register twice", "counted loop", "counted loop of one block",
        "counted loop with the step in the delay slot", "counted loop of one block with the step in the delay slot",
        "counted loop closed by bnel with the step in its delay slot", "countdown loop by bgtz",
        "countdown loop by bgez or bgezl", "pointer loop to an end made from it", "pointer loop beside a counter",
        "byte copy loop", "byte fill loop", "array element into its address register", "lwl/lwr", "swl/swr",
        "mult", "multu", "div", "divu", "mthi/mtlo", "mfhi/mflo", "sllv", "srlv", "srav",
        "sllv of a register by itself", "srlv of a register by itself", "srav of a register by itself",
        "register named twice", "loop-carried register read in both fields",
        "likely delay slot into a register read at the join in both fields", "word rotation",
        "multiply by a shift and an add", "masked shift", "constant in two halves", "store of the zero register",
        "relocated address in two halves", "set-on-compare read by a branch", "carry of an addition", "stack slot",
        "plain function",
        "function with tables or calls"};
    return names;
}

namespace {

// splitmix64: the same numbers on every host (the standard distributions are not).
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint32_t below(uint32_t n) { return static_cast<uint32_t>(next() % n); }
    int range(int lo, int hi) { return lo + static_cast<int>(below(static_cast<uint32_t>(hi - lo + 1))); }
    bool percent(uint32_t p) { return below(100) < p; }
    template <typename T>
    T pick(std::initializer_list<T> values) {
        return *(values.begin() + below(static_cast<uint32_t>(values.size())));
    }
    int pick(const std::vector<int>& values) { return values[below(static_cast<uint32_t>(values.size()))]; }

private:
    uint64_t state_;
};

// Registers. The values the functions compute live in $2-$23 (folded into the
// result); $1 holds addresses in the buffer and of tables, $24 and $25 the
// pointers of loops and the targets of jalr and of jumps through tables; $30 is
// the buffer's address + 128 (set by the entry, written by no function). No
// function reads ra except through jr: a translation does not set it.
constexpr int kAddr = 1, kPtrA = 24, kPtrB = 25, kData = 30;
constexpr int kFirstValue = 2, kLastValue = 23;
// The buffer: 512 bytes, $30 pointing 128 bytes in.
constexpr int kDataBias = 128, kDataSize = 512;
constexpr int kDataLow = -kDataBias, kDataHigh = kDataSize - kDataBias;  // offsets from $30
// A frame: values spilled at 0-24 (all written at entry), the loop registers kept
// across calls at 28-40, ra at 44.
constexpr int kFrame = 48, kRaSlot = 44, kSpillSlots = 7, kKeptSlot = 28, kKeptSlots = 4;
// The most instructions one call of a function may run, its callees' included.
constexpr uint64_t kCostBudget = 40000;

std::string r(int n) { return "$" + std::to_string(n); }

struct FunctionPlan {
    bool plain = false;   // no jump tables, calls or jumps through registers
    bool framed = false;  // a frame: ra saved, spill slots
    uint64_t cost = 0;    // instructions a call runs at most (with its callees)
    bool written = false;
    // A function that calls itself: the register holding how many levels it may still
    // go down (set by each caller, written by no other instruction of it), the most
    // levels a caller gives, and how many times a level calls itself.
    int depth_reg = -1;
    int max_depth = 0;
    int fanout = 1;
};

class Writer {
public:
    explicit Writer(uint64_t seed) : rng_(seed) {}
    AsmProgram program(uint64_t seed);

private:
    // Text of the function being written.
    void ins(const std::string& text) {
        body_ += "    " + text + "\n";
        cost_ += mult_;
    }
    void label(const std::string& name) { body_ += name + ":\n"; }
    std::string new_label() { return ".L" + std::to_string(k_) + "_" + std::to_string(labels_++); }
    std::string capture(const std::function<void()>& write) {
        std::string saved;
        saved.swap(body_);
        write();
        saved.swap(body_);
        return saved;
    }
    bool is_protected(int n) const { return (((protected_ | shielded_) >> n) & 1) != 0; }

    int value_reg() { return rng_.range(kFirstValue, kLastValue); }
    int read_reg() { return rng_.percent(hot_percent_) ? rng_.pick(hot_) : value_reg(); }
    int write_reg() {
        for (;;) {
            const int n = rng_.percent(hot_percent_ - 5) ? rng_.pick(hot_) : value_reg();
            if (is_protected(n)) continue;
            written_ |= 1u << n;
            return n;
        }
    }
    // A register to write that the function has not written yet (its value the
    // caller's, whole in the context), when there is one.
    int unwritten_reg() {
        std::vector<int> fresh;
        for (int n = kFirstValue; n <= kLastValue; ++n)
            if (!((written_ >> n) & 1) && !is_protected(n)) fresh.push_back(n);
        if (fresh.empty()) return write_reg();
        const int n = rng_.pick(fresh);
        written_ |= 1u << n;
        return n;
    }
    int32_t simm() {
        switch (rng_.below(6)) {
        case 0: return rng_.range(-8, 8);
        case 1: return rng_.pick({0, 1, -1, 0x7FFF, -0x8000, 31, 32, -32, 0x100});
        case 2: return rng_.range(-300, 300);
        default: return rng_.range(-0x8000, 0x7FFF);
        }
    }
    uint32_t uimm() {
        switch (rng_.below(5)) {
        case 0: return static_cast<uint32_t>(rng_.range(0, 31));
        case 1: return rng_.pick({0xFFFFu, 0x8000u, 0xFFu, 0xFF00u, 1u, 0x7FFFu, 0x1Fu});
        default: return rng_.below(0x10000);
        }
    }
    static std::string hex(uint32_t v) {
        char t[16];
        std::snprintf(t, sizeof t, "0x%x", v);
        return t;
    }
    // An offset from $30 for an access of `size` bytes, aligned, inside the buffer.
    int data_offset(int size) { return rng_.range(kDataLow / size, (kDataHigh - size) / size) * size; }

    std::string simple(int dest = -1, bool hilo = true);
    std::string delay(int compared_a, int compared_b);
    std::string branch(const std::string& target, bool likely, int& a, int& b);
    void statement(bool straight);
    void statements(int n, bool straight) {
        for (int i = 0; i < n; ++i) statement(straight);
    }
    void indexed_access();
    void idiom(bool straight);
    void fused_load();
    void unaligned();
    void likely_merge();
    void hilo();
    void if_then();
    void if_else();
    void loop();
    void pointer_loop();
    void byte_loop();
    void switch_table();
    bool call();
    void early_exit();
    void spill();
    // HI and LO are a function's own, as the calling convention has them: a function
    // that reads them sets both first, and again after each call.
    void set_hilo() {
        ins("mthi " + r(read_reg()));
        ins("mtlo " + r(read_reg()));
    }
    std::string exit_code(bool reached_by_branch, bool likely);
    int callee(uint64_t times);
    std::string function_table(uint64_t times, int fallback, uint64_t& cost, std::vector<int>& members);
    void set_depths(const std::vector<int>& callees);
    void recursion();
    void self_call();
    void write_function(int k);
    std::string entry();

    Rng rng_;
    AsmShapes shapes_;
    std::vector<FunctionPlan> plans_;
    std::string rodata_;
    int tables_ = 0;
    // The function being written.
    int k_ = 0;
    std::string body_, exits_;
    std::vector<int> hot_;  // the registers most operands name
    uint32_t hot_percent_ = 70;
    uint32_t protected_ = 0;  // loop registers of the loops around (no instruction writes them)
    uint32_t written_ = 0;    // registers the function's text has written so far
    uint32_t shielded_ = 0;   // depth registers set for a call, up to the call's delay slot
    uint64_t mult_ = 1;       // passes of the loops around
    uint64_t cost_ = 0;
    int labels_ = 0;
    int depth_ = 0;
};

// One instruction that cannot trap, jump or touch memory outside the buffer.
std::string Writer::simple(int dest, bool with_hilo) {
    const int d = dest >= 0 ? dest : write_reg();
    int s = read_reg(), t = read_reg();
    if (rng_.percent(15)) t = s;  // one register in both fields
    if (rng_.percent(6)) s = t = d;
    for (;;) {
        switch (rng_.below(24)) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: {
            const char* op = rng_.pick({"addu", "subu", "and", "or", "xor", "nor", "slt", "sltu"});
            if (s == t) shapes_.add("register named twice");
            return std::string(op) + " " + r(d) + ", " + r(s) + ", " + r(t);
        }
        case 8: case 9: {
            const char* op = rng_.pick({"sllv", "srlv", "srav"});
            shapes_.add(op);
            if (s == t) shapes_.add(std::string(op) + " of a register by itself");
            return std::string(op) + " " + r(d) + ", " + r(t) + ", " + r(s);
        }
        case 10: case 11:
            return std::string(rng_.pick({"sll", "srl", "sra"})) + " " + r(d) + ", " + r(t) + ", " +
                   std::to_string(rng_.range(0, 31));
        case 12: case 13: case 14:
            return std::string(rng_.pick({"addiu", "slti", "sltiu"})) + " " + r(d) + ", " + r(s) + ", " +
                   std::to_string(simm());
        case 15: case 16:
            return std::string(rng_.pick({"andi", "ori", "xori"})) + " " + r(d) + ", " + r(s) + ", " + hex(uimm());
        case 17: return "lui " + r(d) + ", " + hex(uimm());
        case 18: return "subu " + r(d) + ", $0, " + r(s);  // negu
        case 19:
            return rng_.percent(50) ? "or " + r(d) + ", " + r(s) + ", $0" : "addu " + r(d) + ", $0, " + r(s);
        case 20:
            return rng_.percent(50) ? "addiu " + r(d) + ", $0, " + std::to_string(simm()) : "ori " + r(d) + ", $0, " + hex(uimm());
        case 21: {
            const int size = rng_.pick({1, 2, 4});
            const char* op = size == 4 ? "lw" : size == 2 ? rng_.pick({"lh", "lhu"}) : rng_.pick({"lb", "lbu"});
            return std::string(op) + " " + r(d) + ", " + std::to_string(data_offset(size)) + "(" + r(kData) + ")";
        }
        case 22: {
            const int size = rng_.pick({1, 2, 4});
            const char* op = size == 4 ? "sw" : size == 2 ? "sh" : "sb";
            return std::string(op) + " " + r(s) + ", " + std::to_string(data_offset(size)) + "(" + r(kData) + ")";
        }
        case 23:
            if (!with_hilo) continue;
            switch (rng_.below(4)) {
            case 0: shapes_.add("mfhi/mflo"); return std::string(rng_.pick({"mfhi", "mflo"})) + " " + r(d);
            case 1: shapes_.add("mthi/mtlo"); return std::string(rng_.pick({"mthi", "mtlo"})) + " " + r(s);
            default: {
                const char* op = rng_.pick({"mult", "multu"});
                shapes_.add(op);
                return std::string(op) + " " + r(s) + ", " + r(t);
            }
            }
        }
    }
}

// A delay slot: often it writes what the branch compares (after the comparison), or
// a register the code around reads.
std::string Writer::delay(int a, int b) {
    int d = -1;
    const int compared = rng_.percent(50) ? a : b;
    if (compared > 0 && !is_protected(compared) && rng_.percent(25)) {
        d = compared;
        shapes_.add("delay slot writes a compared register");
    }
    return simple(d);
}

// A conditional branch to `target` (its mnemonic counted); `a` and `b` the compared registers.
std::string Writer::branch(const std::string& target, bool likely, int& a, int& b) {
    std::string op;
    a = read_reg();
    b = 0;
    std::string text;
    if (rng_.percent(45)) {
        op = rng_.pick({"beq", "bne"});
        b = rng_.percent(12) ? a : rng_.percent(12) ? 0 : read_reg();
        if (a == b) shapes_.add("branch on one register twice");
        text = r(a) + ", " + r(b) + ", ";
    } else {
        op = rng_.pick({"blez", "bgtz", "bltz", "bgez"});
        text = r(a) + ", ";
    }
    if (likely) op += "l";
    shapes_.add(op);
    return op + " " + text + target;
}

void Writer::statement(bool straight) {
    const bool nest = !straight && depth_ < 3;
    const bool plain = plans_[k_].plain, framed = plans_[k_].framed;
    for (;;) {
        const uint32_t pick = rng_.below(100);
        if (pick < 26) {
            ins(simple(-1, !straight));
        } else if (pick < 34) {
            idiom(straight);
        } else if (pick < 44) {
            indexed_access();
        } else if (pick < 48) {
            fused_load();
        } else if (pick < 52) {
            if (straight) continue;
            rng_.percent(50) ? unaligned() : likely_merge();
        } else if (pick < 57) {
            if (straight) continue;
            hilo();
        } else if (pick < 63) {
            if (!nest) continue;
            if_then();
        } else if (pick < 67) {
            if (!nest) continue;
            if_else();
        } else if (pick < 72) {
            if (!nest || mult_ > 16) continue;
            loop();
        } else if (pick < 75) {
            if (!nest || mult_ > 16) continue;
            pointer_loop();
        } else if (pick < 78) {
            if (!nest || mult_ > 16) continue;
            byte_loop();
        } else if (pick < 82) {
            if (!nest || plain) continue;
            switch_table();
        } else if (pick < 89) {
            if (straight || plain || !framed || !call()) continue;
        } else if (pick < 93) {
            if (straight) continue;
            early_exit();
        } else if (pick < 97) {
            if (!framed) continue;
            spill();
        } else {
            ins(simple(-1, !straight));
        }
        return;
    }
}

// The idioms the live generator makes in fewer instructions, their registers at
// times read again after them: a word rotation (srl, sll, or), a multiply by a
// constant (sll, then addu or subu), a masked shift (srl, andi), a constant in two
// halves (lui, then ori or addiu) and its readers, a store of the zero register,
// the buffer's address in two relocated halves, the carry of an addition (an sltu
// of the sum against an input, at times with moves, additions, loads or stores
// between, or other instructions, or the operands the other way round), a
// set-on-compare read by a branch.
void Writer::idiom(bool straight) {
    const int x = read_reg();
    switch (rng_.below(straight ? 6 : 7)) {
    case 0: {
        const int k = rng_.range(1, 31);
        const int a = write_reg(), b = write_reg();
        const std::string right = "srl " + r(a) + ", " + r(x) + ", " + std::to_string(k);
        const std::string left = "sll " + r(b) + ", " + r(x) + ", " + std::to_string(32 - k);
        const bool right_first = rng_.percent(50);
        ins(right_first ? right : left);
        ins(right_first ? left : right);
        const int d = rng_.percent(30) ? a : write_reg();
        ins(rng_.percent(50) ? "or " + r(d) + ", " + r(a) + ", " + r(b) : "or " + r(d) + ", " + r(b) + ", " + r(a));
        if (rng_.percent(20)) ins("addu " + r(write_reg()) + ", " + r(rng_.percent(50) ? a : b) + ", " + r(x));
        shapes_.add("word rotation");
        break;
    }
    case 1: {
        const int k = rng_.range(1, 8);
        const int t = write_reg(), d = write_reg();
        ins("sll " + r(t) + ", " + r(x) + ", " + std::to_string(k));
        switch (rng_.below(3)) {
        case 0: ins("addu " + r(d) + ", " + r(t) + ", " + r(x)); break;
        case 1: ins("addu " + r(d) + ", " + r(x) + ", " + r(t)); break;
        default: ins("subu " + r(d) + ", " + r(t) + ", " + r(x)); break;
        }
        if (rng_.percent(20)) ins("xor " + r(write_reg()) + ", " + r(t) + ", " + r(d));
        shapes_.add("multiply by a shift and an add");
        break;
    }
    case 2: {
        const int k = rng_.range(1, 24);
        const int t = write_reg(), d = write_reg();
        const uint32_t fits = k >= 16 ? (1u << (32 - k)) - 1 : 0xFFFFu;
        const uint32_t mask = rng_.percent(75) ? rng_.below(fits + 1) : uimm();
        ins("srl " + r(t) + ", " + r(x) + ", " + std::to_string(k));
        ins("andi " + r(d) + ", " + r(t) + ", " + hex(mask));
        if (rng_.percent(20)) ins("addu " + r(write_reg()) + ", " + r(t) + ", " + r(d));
        shapes_.add("masked shift");
        break;
    }
    case 3: {
        const int c = write_reg();
        ins("lui " + r(c) + ", " + hex(uimm()));
        ins(rng_.percent(50) ? "ori " + r(c) + ", " + r(c) + ", " + hex(uimm())
                             : "addiu " + r(c) + ", " + r(c) + ", " + std::to_string(simm()));
        for (int n = rng_.range(1, 3); n > 0; --n) {
            const int y = read_reg(), d = write_reg();
            const char* op = rng_.pick({"and", "or", "xor", "addu", "subu", "slt"});
            ins(std::string(op) + " " + r(d) + ", " + (rng_.percent(50) ? r(y) + ", " + r(c) : r(c) + ", " + r(y)));
            if (d == c) break;
        }
        shapes_.add("constant in two halves");
        break;
    }
    case 4:
        if (rng_.percent(50)) {
            const int size = rng_.pick({1, 2, 4});
            ins(std::string(size == 4 ? "sw" : size == 2 ? "sh" : "sb") + " $0, " + std::to_string(data_offset(size)) +
                "(" + r(kData) + ")");
            shapes_.add("store of the zero register");
        } else {
            const std::string at = "cv_data + " + std::to_string(kDataBias + data_offset(4));
            ins("lui $1, %hi(" + at + ")");
            ins("addiu $1, $1, %lo(" + at + ")");
            ins(rng_.percent(60) ? "lw " + r(write_reg()) + ", 0($1)" : "sw " + r(read_reg()) + ", 0($1)");
            shapes_.add("relocated address in two halves");
        }
        break;
    case 5: {
        int t = write_reg();
        if (rng_.percent(25) && !is_protected(x)) {  // rd = rs: the other input compared
            t = x;
            written_ |= 1u << x;
        }
        const int other = read_reg();
        if (rng_.percent(20))
            ins("addiu " + r(t) + ", " + r(x) + ", " + std::to_string(simm()));
        else
            ins("addu " + r(t) + ", " + (rng_.percent(50) ? r(x) + ", " + r(other) : r(other) + ", " + r(x)));
        const int compared = t == x ? other : x;
        for (int n = rng_.range(0, 3); n > 0; --n) {
            switch (rng_.below(5)) {
            case 0: ins("addu " + r(write_reg()) + ", " + r(read_reg()) + ", " + r(read_reg())); break;
            case 1: ins("lw " + r(write_reg()) + ", " + std::to_string(data_offset(4)) + "(" + r(kData) + ")"); break;
            case 2: ins("sw " + r(read_reg()) + ", " + std::to_string(data_offset(4)) + "(" + r(kData) + ")"); break;
            case 3: ins("or " + r(write_reg()) + ", " + r(read_reg()) + ", $0"); break;
            default: ins(simple(-1, false)); break;
            }
        }
        const int c = rng_.percent(30) && !is_protected(compared) ? compared : write_reg();
        if (c == compared) written_ |= 1u << c;
        ins("sltu " + r(c) + ", " + (rng_.percent(85) ? r(t) + ", " + r(compared) : r(compared) + ", " + r(t)));
        shapes_.add("carry of an addition");
        break;
    }
    default: {
        const int t = write_reg();
        if (rng_.percent(60))
            ins(std::string(rng_.pick({"slt", "sltu"})) + " " + r(t) + ", " + r(x) + ", " + r(read_reg()));
        else
            ins(std::string(rng_.pick({"slti", "sltiu"})) + " " + r(t) + ", " + r(x) + ", " + std::to_string(simm()));
        for (int n = rng_.range(0, 2); n > 0; --n) ins(simple(-1, false));
        const std::string skip = new_label();
        const bool likely = rng_.percent(25);
        ins(std::string(rng_.percent(50) ? "bne" : "beq") + (likely ? "l " : " ") + r(t) + ", $0, " + skip);
        ins(delay(t, 0));
        ++depth_;
        statements(rng_.range(1, 2), false);
        --depth_;
        label(skip);
        shapes_.add("set-on-compare read by a branch");
        break;
    }
    }
}

// A load or store through $1, made from $30 and an index (a register masked to a word).
void Writer::indexed_access() {
    const int i = write_reg(), x = read_reg();
    ins("andi " + r(i) + ", " + r(x) + ", 0xfc");
    ins(rng_.percent(50) ? "addu $1, " + r(kData) + ", " + r(i) : "addu $1, " + r(i) + ", " + r(kData));
    for (int n = rng_.range(1, 2); n > 0; --n) {
        const int size = rng_.pick({1, 2, 4});
        const int offset = rng_.range(-16, 16) * size;
        if (rng_.percent(60)) {
            const char* op = size == 4 ? "lw" : size == 2 ? rng_.pick({"lh", "lhu"}) : rng_.pick({"lb", "lbu"});
            ins(std::string(op) + " " + r(write_reg()) + ", " + std::to_string(offset) + "($1)");
        } else {
            const char* op = size == 4 ? "sw" : size == 2 ? "sh" : "sb";
            ins(std::string(op) + " " + r(read_reg()) + ", " + std::to_string(offset) + "($1)");
        }
    }
}

// An array element read into the register that held its address.
void Writer::fused_load() {
    const int i = write_reg(), x = read_reg(), y = write_reg();
    ins("andi " + r(i) + ", " + r(x) + ", 0xfc");
    ins(rng_.percent(50) ? "addu " + r(y) + ", " + r(i) + ", " + r(kData) : "addu " + r(y) + ", " + r(kData) + ", " + r(i));
    const int size = rng_.pick({1, 2, 4, 4});
    const char* op = size == 4 ? "lw" : size == 2 ? rng_.pick({"lh", "lhu"}) : rng_.pick({"lb", "lbu"});
    ins(std::string(op) + " " + r(y) + ", " + std::to_string(rng_.range(-16, 16) * size) + "(" + r(y) + ")");
    shapes_.add("array element into its address register");
}

// lwl/lwr and swl/swr: pairs at an unaligned address, and single merges.
void Writer::unaligned() {
    const int i = write_reg(), x = read_reg();
    ins("andi " + r(i) + ", " + r(x) + ", 0xfc");
    ins("addu $1, " + r(kData) + ", " + r(i));
    const int offset = rng_.range(-60, 56);
    const bool load = rng_.percent(55);
    const int v = load ? write_reg() : read_reg();
    const std::string left = load ? "lwl " : "swl ", right = load ? "lwr " : "swr ";
    const std::string at_left = std::to_string(offset) + "($1)", at_right = std::to_string(offset + 3) + "($1)";
    switch (rng_.below(4)) {
    case 0:
        ins(left + r(v) + ", " + at_left);
        ins(right + r(v) + ", " + at_right);
        break;
    case 1:
        ins(right + r(v) + ", " + at_right);
        ins(left + r(v) + ", " + at_left);
        break;
    case 2: ins(left + r(v) + ", " + at_left); break;
    default: ins(right + r(v) + ", " + at_right); break;
    }
    shapes_.add(load ? "lwl/lwr" : "swl/swr");
}

// A likely branch whose delay slot merges a word into a register (lwr, lwl) or adds
// to it; at the branch's target, where the paths join, the register is read in both
// fields of one instruction.
void Writer::likely_merge() {
    const int x = rng_.percent(60) ? unwritten_reg() : write_reg();
    const int i = write_reg(), y = read_reg();
    ins("andi " + r(i) + ", " + r(y) + ", 0xfc");
    ins("addu $1, " + r(kData) + ", " + r(i));
    const std::string target = new_label();
    int a = 0, b = 0;
    ins(branch(target, true, a, b));
    const int offset = rng_.range(-60, 60);
    switch (rng_.below(4)) {
    case 0: ins("lwr " + r(x) + ", " + std::to_string(offset) + "($1)"); break;
    case 1: ins("lwl " + r(x) + ", " + std::to_string(offset) + "($1)"); break;
    case 2: ins("lw " + r(x) + ", " + std::to_string(offset & ~3) + "($1)"); break;
    default: ins("addiu " + r(x) + ", " + r(x) + ", " + std::to_string(simm())); break;
    }
    ++depth_;
    if (rng_.percent(60)) statements(rng_.range(1, 2), false);
    --depth_;
    label(target);
    const char* op = rng_.pick({"srav", "srav", "srlv", "sllv", "addu", "sltu"});
    ins(std::string(op) + " " + r(write_reg()) + ", " + r(x) + ", " + r(x));
    shapes_.add("likely delay slot into a register read at the join in both fields");
}

// HI and LO: a multiply, a division by a register made nonzero, or mthi/mtlo, read
// back after a few instructions.
void Writer::hilo() {
    const int s = read_reg();
    switch (rng_.below(4)) {
    case 0: case 1: {
        const char* op = rng_.pick({"mult", "multu"});
        ins(std::string(op) + " " + r(s) + ", " + r(rng_.percent(20) ? s : read_reg()));
        shapes_.add(op);
        break;
    }
    case 2: {
        // Odd, then maybe shifted: never zero (a divisor of -1 stays possible).
        const int d = write_reg();
        ins("ori " + r(d) + ", " + r(read_reg()) + ", 1");
        if (rng_.percent(50)) ins("sll " + r(d) + ", " + r(d) + ", " + std::to_string(rng_.range(1, 12)));
        const char* op = rng_.pick({"div", "divu"});
        ins(std::string(op) + " $0, " + r(s) + ", " + r(d));
        shapes_.add(op);
        break;
    }
    default:
        ins("mthi " + r(s));
        ins("mtlo " + r(read_reg()));
        shapes_.add("mthi/mtlo");
        break;
    }
    for (int n = rng_.range(0, 2); n > 0; --n) ins(simple(-1, false));
    ins("mflo " + r(write_reg()));
    if (rng_.percent(60)) ins("mfhi " + r(write_reg()));
    shapes_.add("mfhi/mflo");
}

void Writer::if_then() {
    const std::string skip = new_label();
    const bool likely = rng_.percent(35);
    int a = 0, b = 0;
    ins(branch(skip, likely, a, b));
    ins(delay(a, b));
    if (likely) shapes_.add("likely delay slot annulled when not taken");
    ++depth_;
    statements(rng_.range(1, 3), false);
    --depth_;
    label(skip);
}

void Writer::if_else() {
    const std::string other = new_label(), end = new_label();
    const bool likely = rng_.percent(30);
    int a = 0, b = 0;
    ins(branch(other, likely, a, b));
    ins(delay(a, b));
    ++depth_;
    statements(rng_.range(1, 3), false);
    if (rng_.percent(75)) {
        ins("b " + end);
        shapes_.add("b");
    } else {
        ins("j " + end);
        shapes_.add("j inside the function");
    }
    ins(simple());
    label(other);
    statements(rng_.range(1, 3), false);
    --depth_;
    label(end);
}

// A backward loop counted by registers no instruction of it writes: the bne of a
// counter stepped by a constant against an end register, the step in the bne's
// delay slot or in a likely bnel's, or a countdown by bgtz or bgez.
void Writer::loop() {
    const int counter = write_reg();
    protected_ |= 1u << counter;
    const int end = write_reg();
    protected_ |= 1u << end;
    const std::string head = new_label();
    const int form = static_cast<int>(rng_.below(5));
    const int passes = rng_.range(1, mult_ > 4 ? 4 : 12);
    const int step = rng_.pick({1, -1, 2, -4, 3, 8});
    const int start = rng_.range(-20, 20);
    // One block (no branch, call, HI or LO inside): the live generator may lay it out pass after pass.
    const bool block = form <= 1 && rng_.percent(60);
    const uint64_t outer = mult_;
    switch (form) {
    case 0: case 1: case 2:
        ins("addiu " + r(counter) + ", $0, " + std::to_string(start));
        ins("addiu " + r(end) + ", $0, " + std::to_string(start + passes * step));
        break;
    case 3: ins("addiu " + r(counter) + ", $0, " + std::to_string(passes)); break;
    default: ins("addiu " + r(counter) + ", $0, " + std::to_string(passes - 1)); break;
    }
    label(head);
    mult_ = outer * static_cast<uint64_t>(passes + 1);
    // A register the caller's value enters and a 32-bit operation of the pass after
    // leaves, read at the head in both fields of one instruction.
    const int carried = rng_.percent(45) ? unwritten_reg() : -1;
    if (carried >= 0) {
        const char* op = block ? rng_.pick({"srav", "srav", "srlv", "sllv", "addu", "subu", "sltu"})
                               : rng_.pick({"srav", "srav", "srlv", "sllv", "addu", "subu", "mult", "sltu"});
        const int d = write_reg();
        if (std::string(op) == "mult")
            ins(std::string(op) + " " + r(carried) + ", " + r(carried));
        else
            ins(std::string(op) + " " + r(d) + ", " + r(carried) + ", " + r(carried));
        shapes_.add("loop-carried register read in both fields");
    }
    if (block) {
        statements(rng_.range(1, 5), true);
    } else {
        ++depth_;
        statements(rng_.range(1, 4), false);
        --depth_;
    }
    if (carried >= 0 && !is_protected(carried))
        ins(rng_.percent(60) ? "addiu " + r(carried) + ", " + r(carried) + ", " + std::to_string(simm())
                             : std::string(rng_.pick({"addu", "subu", "sllv", "srav"})) + " " + r(carried) + ", " +
                                   r(read_reg()) + ", " + r(read_reg()));
    const std::string step_text = "addiu " + r(counter) + ", " + r(counter) + ", " + std::to_string(step);
    switch (form) {
    case 0:
        ins(step_text);
        ins("bne " + r(counter) + ", " + r(end) + ", " + head);
        ins(simple(-1, !block));  // a pass of the block
        shapes_.add(block ? "counted loop of one block" : "counted loop");
        break;
    case 1:
        ins("bne " + r(counter) + ", " + r(end) + ", " + head);
        ins(step_text);
        shapes_.add(block ? "counted loop of one block with the step in the delay slot" : "counted loop with the step in the delay slot");
        break;
    case 2:
        ins("bnel " + r(counter) + ", " + r(end) + ", " + head);
        ins(step_text);
        shapes_.add("counted loop closed by bnel with the step in its delay slot");
        break;
    case 3:
        ins("addiu " + r(counter) + ", " + r(counter) + ", -1");
        ins("bgtz " + r(counter) + ", " + head);
        ins(simple());
        shapes_.add("countdown loop by bgtz");
        break;
    default:
        ins("addiu " + r(counter) + ", " + r(counter) + ", -1");
        ins(rng_.percent(50) ? "bgez " + r(counter) + ", " + head : "bgezl " + r(counter) + ", " + head);
        ins(simple());
        shapes_.add("countdown loop by bgez or bgezl");
        break;
    }
    mult_ = outer;
    protected_ &= ~((1u << counter) | (1u << end));
}

// A counted loop of one block through a pointer stepped by 4 to an end made from it
// (an array run), or beside a counter, with loads and stores through it and $30.
void Writer::pointer_loop() {
    const int passes = rng_.range(1, 12);
    const int step = rng_.pick({4, 4, -4, 8});
    const int span = passes * std::abs(step);
    // The pointer's first and last addresses, with the accesses' offsets (within 8), inside the buffer.
    const int first = step > 0 ? rng_.range(kDataLow / 4 + 2, (kDataHigh - span - 12) / 4) * 4
                               : rng_.range((kDataLow + span + 12) / 4, kDataHigh / 4 - 3) * 4;
    ins("addiu " + r(kPtrA) + ", " + r(kData) + ", " + std::to_string(first));
    const bool relative = rng_.percent(60);
    int counter = kPtrA, end = kPtrB;
    if (relative) {
        ins("addiu " + r(kPtrB) + ", " + r(kPtrA) + ", " + std::to_string(passes * step));
    } else {
        counter = write_reg();
        protected_ |= 1u << counter;
        end = write_reg();
        protected_ |= 1u << end;
        ins("addiu " + r(counter) + ", $0, 0");
        ins("addiu " + r(end) + ", $0, " + std::to_string(passes));
    }
    const std::string head = new_label();
    label(head);
    const uint64_t outer = mult_;
    mult_ = outer * static_cast<uint64_t>(passes);
    for (int n = rng_.range(1, 4); n > 0; --n) {
        if (rng_.percent(50)) {
            const int size = rng_.pick({1, 2, 4, 4});
            const int offset = rng_.range(-8 / size, 8 / size) * size;
            if (rng_.percent(60)) {
                const char* op = size == 4 ? "lw" : size == 2 ? rng_.pick({"lh", "lhu"}) : rng_.pick({"lb", "lbu"});
                ins(std::string(op) + " " + r(write_reg()) + ", " + std::to_string(offset) + "(" + r(kPtrA) + ")");
            } else {
                const char* op = size == 4 ? "sw" : size == 2 ? "sh" : "sb";
                ins(std::string(op) + " " + r(read_reg()) + ", " + std::to_string(offset) + "(" + r(kPtrA) + ")");
            }
        } else {
            statement(true);
        }
    }
    ins("addiu " + r(kPtrA) + ", " + r(kPtrA) + ", " + std::to_string(step));
    if (!relative) ins("addiu " + r(counter) + ", " + r(counter) + ", 1");
    ins("bne " + r(counter) + ", " + r(end) + ", " + head);
    ins(simple(-1, false));
    mult_ = outer;
    if (!relative) protected_ &= ~((1u << counter) | (1u << end));
    shapes_.add(relative ? "pointer loop to an end made from it" : "pointer loop beside a counter");
}

// Bytes copied or filled through pointers stepped by one, until a pointer meets the end.
void Writer::byte_loop() {
    // Mostly more than 16 passes: a shorter loop is laid out pass after pass instead.
    const int count = rng_.percent(70) ? rng_.range(17, 64) : rng_.range(1, 16);
    const int step = rng_.percent(75) ? 1 : -1;
    const auto start = [&] {
        return step > 0 ? rng_.range(kDataLow + 8, kDataHigh - count - 8) : rng_.range(kDataLow + count + 8, kDataHigh - 8);
    };
    const bool fill = rng_.percent(25);
    const std::string head = new_label();
    const int value = write_reg();
    ins("addiu " + r(kPtrB) + ", " + r(kData) + ", " + std::to_string(start()));
    if (!fill) ins("addiu " + r(kPtrA) + ", " + r(kData) + ", " + std::to_string(start()));
    const int counter = fill || rng_.percent(50) ? kPtrB : kPtrA;
    ins("addiu $1, " + r(counter) + ", " + std::to_string(count * step));
    const std::string next = std::to_string(step);
    const uint64_t outer = mult_;
    mult_ = outer * static_cast<uint64_t>(count);
    label(head);
    if (!fill) {
        ins(std::string(rng_.pick({"lbu", "lb"})) + " " + r(value) + ", " + std::to_string(rng_.range(-4, 4)) + "(" + r(kPtrA) + ")");
        ins("addiu " + r(kPtrA) + ", " + r(kPtrA) + ", " + next);
    }
    ins("sb " + r(value) + ", " + std::to_string(rng_.range(-4, 4)) + "(" + r(kPtrB) + ")");
    if (rng_.percent(50) || counter == kPtrB) {
        ins("addiu " + r(kPtrB) + ", " + r(kPtrB) + ", " + next);
        ins("bne " + r(counter) + ", $1, " + head);
        ins("nop");
    } else {
        ins("bne " + r(counter) + ", $1, " + head);
        ins("addiu " + r(kPtrB) + ", " + r(kPtrB) + ", " + next);  // the other pointer's step in the delay slot
    }
    mult_ = outer;
    shapes_.add(fill ? "byte fill loop" : "byte copy loop");
}

// A jump table over labels of the function: the index masked to the table, or gcc's
// bound check with a default (the index made in the branch's delay slot).
void Writer::switch_table() {
    const int n = rng_.pick({2, 3, 4, 4});
    const int index = write_reg(), x = read_reg();
    const std::string end = new_label(), table = ".Ltable" + std::to_string(tables_++);
    std::vector<std::string> cases;
    for (int c = 0; c < n; ++c) cases.push_back(new_label());
    std::string fallback;
    if (n != 3 && rng_.percent(60)) {
        ins("andi " + r(index) + ", " + r(x) + ", " + std::to_string((n - 1) * 4));
    } else {
        fallback = new_label();
        const int t = write_reg();
        ins("sltiu " + r(t) + ", " + r(x) + ", " + std::to_string(n));
        ins("beq " + r(t) + ", $0, " + fallback);
        ins("sll " + r(index) + ", " + r(x) + ", 2");
        shapes_.add("beq");
    }
    ins("lui $1, %hi(" + table + ")");
    ins("addiu $1, $1, %lo(" + table + ")");
    ins(rng_.percent(50) ? "addu $1, $1, " + r(index) : "addu $1, " + r(index) + ", $1");
    ins("lw $1, 0($1)");
    ins("jr $1");
    ins(simple());
    rodata_ += "    .align 2\n" + table + ":\n";
    for (int c = 0; c < n; ++c) rodata_ += "    .word " + cases[rng_.percent(80) ? c : rng_.below(n)] + "\n";
    ++depth_;
    for (int c = 0; c < n; ++c) {
        label(cases[c]);
        statements(rng_.range(1, 3), false);
        const bool last = c + 1 == n;
        if ((!last || !fallback.empty()) && (rng_.percent(70) || (last && !fallback.empty()))) {
            ins("b " + end);
            ins(simple());
        }
    }
    if (!fallback.empty()) {
        label(fallback);
        statements(rng_.range(1, 2), false);
    }
    --depth_;
    label(end);
    shapes_.add("jump table");
}

// A function after this one whose calls, `times` of them, fit the budget; -1 if none.
int Writer::callee(uint64_t times) {
    std::vector<int> fit;
    for (int j = k_ + 1; j < static_cast<int>(plans_.size()); ++j)
        if (plans_[j].written && cost_ + plans_[j].cost * times <= kCostBudget) fit.push_back(j);
    return fit.empty() ? -1 : rng_.pick(fit);
}

// A table of four functions after this one in .rodata (`fallback` where no other
// fits); its name. `cost`: the most a call through it runs.
std::string Writer::function_table(uint64_t times, int fallback, uint64_t& cost, std::vector<int>& members) {
    const std::string table = ".Lfunctions" + std::to_string(tables_++);
    rodata_ += "    .align 2\n" + table + ":\n";
    cost = 0;
    members.clear();
    for (int e = 0; e < 4; ++e) {
        const int other = callee(times);
        const int j = other >= 0 ? other : fallback;
        members.push_back(j);
        rodata_ += "    .word f" + std::to_string(j) + "\n";
        cost = std::max(cost, plans_[j].cost);
    }
    return table;
}

// A call of a function after this one, the loop registers around kept in the frame:
// jal, jalr of its address, jalr through a table of functions, or branch-and-link.
bool Writer::call() {
    const int j = callee(mult_);
    if (j < 0) return false;
    std::vector<int> kept;
    for (int n = kFirstValue; n <= kLastValue; ++n)
        if (((protected_ >> n) & 1) != 0) kept.push_back(n);
    if (kept.size() > static_cast<size_t>(kKeptSlots)) return false;
    const std::string name = "f" + std::to_string(j);
    uint64_t cost = plans_[j].cost;
    const uint32_t form = rng_.below(4);
    std::vector<int> targets = {j};
    std::string table;
    if (form == 2) table = function_table(mult_, j, cost, targets);
    for (size_t s = 0; s < kept.size(); ++s)
        ins("sw " + r(kept[s]) + ", " + std::to_string(kKeptSlot + 4 * static_cast<int>(s)) + "($sp)");
    set_depths(targets);
    switch (form) {
    case 0:
        ins("jal " + name);
        shapes_.add("jal");
        break;
    case 1:
        ins("lui $25, %hi(" + name + ")");
        ins("addiu $25, $25, %lo(" + name + ")");
        ins("jalr $25");
        shapes_.add("jalr");
        break;
    case 2: {
        const int i = write_reg(), x = read_reg();
        ins("lui $1, %hi(" + table + ")");
        ins("addiu $1, $1, %lo(" + table + ")");
        ins("andi " + r(i) + ", " + r(x) + ", 12");
        ins("addu $1, $1, " + r(i));
        ins("lw $25, 0($1)");
        ins("jalr $25");
        shapes_.add("jalr through a table of functions");
        break;
    }
    default: {
        // bal is bgezal of the zero register.
        const std::string op = rng_.pick({"bgezal", "bltzal", "bgezall", "bltzall"});
        const int x = rng_.percent(15) ? 0 : read_reg();
        ins(op + " " + r(x) + ", .L" + std::to_string(j) + "_entry");
        shapes_.add(op);
        break;
    }
    }
    ins(simple());
    shielded_ = 0;
    cost_ += cost * mult_;
    set_hilo();
    for (size_t s = 0; s < kept.size(); ++s)
        ins("lw " + r(kept[s]) + ", " + std::to_string(kKeptSlot + 4 * static_cast<int>(s)) + "($sp)");
    if (kept.size() > (plans_[k_].depth_reg >= 0 ? 1u : 0u)) shapes_.add("call inside a loop");
    return true;
}

// Before a call or tail jump: the depth of each function among `callees` that calls
// itself, kept from the instructions up to the call's delay slot.
void Writer::set_depths(const std::vector<int>& callees) {
    for (int j : callees) {
        const FunctionPlan& p = plans_[j];
        if (p.depth_reg < 0 || ((shielded_ >> p.depth_reg) & 1)) continue;
        ins("addiu " + r(p.depth_reg) + ", $0, " + std::to_string(rng_.range(0, p.max_depth)));
        shielded_ |= 1u << p.depth_reg;
    }
}

// A call of the function itself, its depth register kept in the frame around it.
void Writer::self_call() {
    const int depth = plans_[k_].depth_reg;
    ins("sw " + r(depth) + ", " + std::to_string(kKeptSlot) + "($sp)");
    if (rng_.percent(75)) {
        ins("jal f" + std::to_string(k_));
    } else {
        ins("lui $25, %hi(f" + std::to_string(k_) + ")");
        ins("addiu $25, $25, %lo(f" + std::to_string(k_) + ")");
        ins("jalr $25");
    }
    ins(simple());
    set_hilo();
    ins("lw " + r(depth) + ", " + std::to_string(kKeptSlot) + "($sp)");
}

// The recursion of a function that calls itself: unless its depth is used up, one
// level down (once, or twice as a tree), then the depth back.
void Writer::recursion() {
    const FunctionPlan& plan = plans_[k_];
    const std::string base = new_label();
    ins("blez " + r(plan.depth_reg) + ", " + base);
    ins(simple());
    ins("addiu " + r(plan.depth_reg) + ", " + r(plan.depth_reg) + ", -1");
    for (int n = 0; n < plan.fanout; ++n) {
        if (n > 0) statements(rng_.range(0, 2), true);
        self_call();
    }
    ins("addiu " + r(plan.depth_reg) + ", " + r(plan.depth_reg) + ", 1");
    label(base);
    shapes_.add(plan.fanout > 1 ? "recursion with two calls a level" : "recursion");
}

// The end of a path out of the function: a return, a tail jump to a function after
// it, or a tail jump through a table of functions; a frame is popped first.
std::string Writer::exit_code(bool reached_by_branch, bool likely) {
    return capture([&] {
        const bool framed = plans_[k_].framed;
        if (rng_.percent(25)) ins(simple());  // the branch's target is not the jump itself
        else if (reached_by_branch && !framed) shapes_.add(likely ? "likely branch to a tail jump or return" : "branch to a tail jump or return");
        const std::string pop = "addiu $sp, $sp, " + std::to_string(kFrame);
        const auto pop_ra = [&] {
            if (framed) ins("lw $31, " + std::to_string(kRaSlot) + "($sp)");
        };
        const int j = callee(1);
        const uint32_t kind = rng_.below(10);
        if (j >= 0 && kind < 5) {
            set_depths({j});
            pop_ra();
            ins("j f" + std::to_string(j));
            cost_ += plans_[j].cost;
            shapes_.add("tail j");
        } else if (j >= 0 && kind < 7 && !plans_[k_].plain) {
            uint64_t cost = 0;
            std::vector<int> members;
            const std::string table = function_table(1, j, cost, members);
            set_depths(members);
            const int i = write_reg(), x = read_reg();
            ins("lui $1, %hi(" + table + ")");
            ins("addiu $1, $1, %lo(" + table + ")");
            ins("andi " + r(i) + ", " + r(x) + ", 12");
            ins("addu $1, " + r(i) + ", $1");
            ins("lw $25, 0($1)");
            pop_ra();
            ins("jr $25");
            cost_ += cost;
            shapes_.add("tail call through a table of functions");
        } else {
            pop_ra();
            ins("jr $31");
            shapes_.add("return");
        }
        ins(framed ? pop : simple());
        shielded_ = 0;
    });
}

// A branch out to an exit placed after the function's end.
// In a function without a frame, at times a second branch lands on the exit jump's
// delay slot: that instruction runs, and a b brings it back past the branch.
void Writer::early_exit() {
    const std::string target = new_label();
    const bool likely = rng_.percent(40);
    int a = 0, b = 0;
    ins(branch(target, likely, a, b));
    ins(delay(a, b));
    std::string code = exit_code(true, likely);
    if (!plans_[k_].framed && rng_.percent(20)) {
        const std::string slot = new_label(), back = new_label();
        const size_t last = code.rfind("    ", code.size() - 2);  // the jump's delay slot, the last line
        code.insert(last, slot + ":\n");
        code += "    b " + back + "\n    nop\n";
        ins(branch(slot, rng_.percent(30), a, b));
        ins(delay(a, b));
        label(back);
        shapes_.add("branch into a jump's delay slot");
    }
    exits_ += target + ":\n" + code;
}

void Writer::spill() {
    const int slot = rng_.range(0, kSpillSlots - 1) * 4;
    if (rng_.percent(50))
        ins("sw " + r(read_reg()) + ", " + std::to_string(slot) + "($sp)");
    else
        ins("lw " + r(write_reg()) + ", " + std::to_string(slot) + "($sp)");
    shapes_.add("stack slot");
}

void Writer::write_function(int k) {
    k_ = k;
    FunctionPlan& plan = plans_[k];
    body_.clear();
    exits_.clear();
    // A plain function names fewer registers, so that its loops' registers get host registers.
    hot_.clear();
    for (int n = plan.plain ? 4 : 6; n > 0; --n) hot_.push_back(value_reg());
    hot_percent_ = plan.plain ? 85 : 70;
    protected_ = plan.depth_reg >= 0 ? 1u << plan.depth_reg : 0u;
    written_ = protected_;
    shielded_ = 0;
    mult_ = 1;
    cost_ = 0;
    labels_ = 0;
    depth_ = 0;
    const std::string name = "f" + std::to_string(k);
    body_ += "    .globl " + name + "\n    .type " + name + ", @function\n    .ent " + name + "\n" + name +
             ":\n.L" + std::to_string(k) + "_entry:\n";
    if (plan.framed) {
        ins("addiu $sp, $sp, -" + std::to_string(kFrame));
        ins("sw $31, " + std::to_string(kRaSlot) + "($sp)");
        for (int s = 0; s < kSpillSlots; ++s) ins("sw " + r(read_reg()) + ", " + std::to_string(4 * s) + "($sp)");
    }
    const size_t after_prologue = body_.size();
    // A dispatch first (a switch whose cases return calls): branches to tail jumps
    // between the instructions that prepare their arguments.
    if (rng_.percent(50)) {
        if (rng_.percent(60)) ins("or " + r(unwritten_reg()) + ", " + r(rng_.range(4, 7)) + ", $0");  // an argument kept
        for (int n = rng_.range(1, 4); n > 0; --n) {
            for (int m = rng_.range(0, 2); m > 0; --m) ins(simple());
            early_exit();
        }
    }
    if (plan.depth_reg >= 0) {
        statements(rng_.range(0, 4), false);
        recursion();
    }
    statements(rng_.range(3, 12), false);
    body_ += exit_code(false, false);
    body_ += exits_;
    // HI and LO set first where the function reads them.
    if (body_.find("mfhi") != std::string::npos || body_.find("mflo") != std::string::npos)
        body_.insert(after_prologue, capture([&] { set_hilo(); }));
    body_ += "    .end " + name + "\n    .size " + name + ", .-" + name + "\n";
    // Each level runs the body once: (fanout^(depth+1) - 1) / (fanout - 1) runs.
    uint64_t runs = 1, level = 1;
    for (int d = 0; d < plan.max_depth; ++d) runs += (level *= static_cast<uint64_t>(plan.fanout));
    plan.cost = cost_ * runs;
    plan.written = true;
    shapes_.add(plan.plain ? "plain function" : "function with tables or calls");
}

// The entry: every register the functions read set from the arguments; f0 called;
// each value register, and whether its upper half is its sign extension, folded
// into v0.
std::string Writer::entry() {
    std::string t = "    .globl cv_entry\n    .type cv_entry, @function\n    .ent cv_entry\ncv_entry:\n";
    const auto line = [&](const std::string& s) { t += "    " + s + "\n"; };
    line("addiu $sp, $sp, -48");
    line("sw $31, 44($sp)");
    line("sw $30, 40($sp)");
    for (int s = 16; s <= 23; ++s) line("sw " + r(s) + ", " + std::to_string(4 * (s - 16) + 8) + "($sp)");
    line("lui $30, %hi(cv_data + " + std::to_string(kDataBias) + ")");
    line("addiu $30, $30, %lo(cv_data + " + std::to_string(kDataBias) + ")");
    for (int a : {kAddr, kPtrA, kPtrB}) line("or " + r(a) + ", $30, $0");
    for (int n = kFirstValue; n <= kLastValue; ++n) {
        if (n >= 4 && n <= 7) continue;  // the arguments
        switch (rng_.below(4)) {
        case 0: line("addiu " + r(n) + ", $0, " + std::to_string(rng_.range(-40, 40))); break;
        case 1:
            line("lui " + r(n) + ", " + hex(rng_.below(0x10000)));
            line("ori " + r(n) + ", " + r(n) + ", " + hex(rng_.below(0x10000)));
            break;
        default:
            line("lui " + r(n) + ", " + hex(rng_.below(0x10000)));
            line(std::string(rng_.pick({"xor", "addu", "subu"})) + " " + r(n) + ", " + r(n) + ", " + r(rng_.range(4, 7)));
            break;
        }
    }
    if (plans_[0].depth_reg >= 0)
        line("addiu " + r(plans_[0].depth_reg) + ", $0, " + std::to_string(rng_.range(0, plans_[0].max_depth)));
    line("jal f0");
    line("nop");
    line("or $1, $0, $0");
    for (int n = kFirstValue; n <= kLastValue; ++n) {
        line("sll $24, $1, 5");
        line("addu $1, $24, $1");
        line("xor $1, $1, " + r(n));
        line("sll $24, " + r(n) + ", 0");  // 0 unless the upper half is no sign extension
        line("xor $24, $24, " + r(n));
        line("sltu $24, $0, $24");
        line("sll $24, $24, " + std::to_string(n));
        line("xor $1, $1, $24");
    }
    line("or $2, $1, $0");
    for (int s = 16; s <= 23; ++s) line("lw " + r(s) + ", " + std::to_string(4 * (s - 16) + 8) + "($sp)");
    line("lw $30, 40($sp)");
    line("lw $31, 44($sp)");
    line("jr $31");
    line("addiu $sp, $sp, 48");
    t += "    .end cv_entry\n    .size cv_entry, .-cv_entry\n";
    return t;
}

AsmProgram Writer::program(uint64_t seed) {
    const int count = rng_.range(2, 7);
    plans_.assign(static_cast<size_t>(count), FunctionPlan{});
    for (FunctionPlan& plan : plans_) {
        plan.plain = rng_.percent(40);
        plan.framed = plan.plain ? rng_.percent(30) : rng_.percent(75);
        if (plan.framed && rng_.percent(30)) {
            plan.depth_reg = rng_.range(kFirstValue, kLastValue);
            plan.max_depth = rng_.range(1, 3);
            plan.fanout = rng_.percent(30) ? 2 : 1;
        }
    }
    // Written last first: a function's callees and their costs are known when it is written.
    std::vector<std::string> functions(plans_.size());
    for (int k = count - 1; k >= 0; --k) {
        write_function(k);
        functions[static_cast<size_t>(k)] = body_;
    }
    AsmProgram p;
    std::string& s = p.source;
    s = "/* Random assembly program, seed " + std::to_string(seed) + " (tests/modcompiler/asm_program.h). */\n";
    for (int c = rng_.range(3, 5); c > 0; --c) {
        s += "// cv-call: cv_run";
        for (int a = 0; a < 4; ++a) {
            uint32_t v = 0;
            switch (rng_.below(5)) {
            case 0: v = static_cast<uint32_t>(rng_.range(-4, 40)); break;
            case 1: v = rng_.pick({0u, 1u, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 0xFFFFDD5Bu}); break;
            default: v = static_cast<uint32_t>(rng_.next()); break;
            }
            s += " " + hex(v);
        }
        s += "\n";
    }
    s += "unsigned char cv_data[" + std::to_string(kDataSize) + "] __attribute__((aligned(16)));\n"
         "unsigned cv_entry(unsigned a, unsigned b, unsigned c, unsigned d);\n"
         "unsigned cv_run(unsigned a, unsigned b, unsigned c, unsigned d) {\n"
         "    unsigned x = a * 2654435761u ^ d;\n"
         "    for (unsigned i = 0; i < sizeof cv_data; ++i) {\n"
         "        x = x * 1103515245u + 12345u;\n"
         "        cv_data[i] = (unsigned char)(x >> 23);\n"
         "    }\n"
         "    unsigned h = cv_entry(a, b, c, d);\n"
         "    for (unsigned i = 0; i < sizeof cv_data; ++i) h = h * 33u ^ cv_data[i];\n"
         "    return h;\n"
         "}\n"
         "__asm__(R\"(\n"
         "    .set noreorder\n    .set noat\n    .set nomacro\n    .text\n";
    s += entry();
    // Callees placed first (as C sources define helpers before their callers), or in
    // any order: tail jumps and calls then reach functions placed before the caller.
    if (rng_.percent(60))
        std::reverse(functions.begin(), functions.end());
    else
        for (size_t k = functions.size(); k > 1; --k)
            std::swap(functions[k - 1], functions[rng_.below(static_cast<uint32_t>(k))]);
    for (const std::string& f : functions) s += f;
    if (!rodata_.empty()) s += "    .section .rodata\n" + rodata_ + "    .text\n";
    s += ")\");\n";
    p.shapes = shapes_;
    return p;
}

}  // namespace

AsmProgram make_asm_program(uint64_t seed) { return Writer(seed).program(seed); }

}  // namespace cvtest
