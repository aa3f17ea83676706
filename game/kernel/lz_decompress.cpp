// The game's LZ format and its two decoders: `lz_decompress` decodes a whole
// compressed ROM range in one call, `lz_stream_step` a budgeted piece per call.
// Each reads ROM through its own 8 KiB buffer in RDRAM, filled by `rom_read`.
#include <algorithm>

#include "game/kernel/lz_bytes.h"
#include "game/records/kernel_records.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "runtime/rdram_bytes.h"

namespace game {

namespace {

// The RDRAM words of one reader.
struct ReaderWords {
    uint32_t next_fetch;    // next ROM offset to fetch
    uint32_t current;       // ROM offset of the current input byte
    uint32_t not_fetched;   // bytes not yet fetched
    uint32_t not_consumed;  // bytes not yet consumed, minus one
    uint32_t bytes_left;    // bytes left in the buffer
    uint32_t buffer;        // 0x2000 bytes
    uint32_t refill;        // the reader's refill routine
};
constexpr ReaderWords kWholeReader{0x8005D010, 0x8005D014, 0x8005D018, 0x8005D01C,
                                   0x8005D020, 0x80089518, vram::lz_refill};
constexpr ReaderWords kStreamReader{0x8005D030, 0x8005D034, 0x8005D038, 0x8005D03C,
                                    0x8005D040, 0x8008B518, vram::lz_stream_refill};
constexpr uint32_t kPlane = 0x8005D024, kStride = 0x8005D026;  // u16 each
constexpr uint32_t kBufferSize = 0x2000;

// State of `lz_stream_step` between calls.
constexpr uint32_t kStreamInput = 0x8008D584, kStreamCopySource = 0x8008D588, kStreamBlockEnd = 0x8008D58C,
                   kStreamToken = 0x8008D590, kStreamRunValue = 0x8008D591, kStreamCount = 0x8008D592,
                   kStreamHeader = 0x8008D598, kStreamSuspended = 0x8008D59C, kStreamMark = 0x8008D5A0,
                   kStreamOutput = 0x8008D5A8, kStreamCallOutput = 0x8008D56C, kStreamBudget = 0x8008D57C;

void refill(uint8_t* rdram, vuderu_context* ctx, const ReaderWords& r) {
    uint32_t n = kBufferSize;
    store_u32(rdram, r.bytes_left, n);
    const int32_t old_not_fetched = load_s32(rdram, r.not_fetched);
    const int32_t not_fetched = static_cast<int32_t>(static_cast<uint32_t>(old_not_fetched) - kBufferSize);
    store_u32(rdram, r.not_fetched, static_cast<uint32_t>(not_fetched));
    if (not_fetched < 0) {
        n = (static_cast<uint32_t>(old_not_fetched) + 1) & ~1u;
        store_u32(rdram, r.bytes_left, n);
        store_u32(rdram, r.not_fetched, 0);
    }
    const uint32_t from = load_u32(rdram, r.next_fetch);
    if (static_cast<int32_t>(n) > 0) call(rdram, ctx, vram::rom_read, from, r.buffer, n);
    store_u32(rdram, r.next_fetch, from + n);
}

void next_byte(uint8_t* rdram, vuderu_context* ctx, const ReaderWords& r) {
    const uint32_t p = arg0(ctx);
    store_u32(rdram, r.current, load_u32(rdram, r.current) + 1);
    store_u32(rdram, r.not_consumed, load_u32(rdram, r.not_consumed) - 1);
    const uint32_t left = load_u32(rdram, r.bytes_left) - 1;
    store_u32(rdram, r.bytes_left, left);
    if (left != 0) return set_v0(ctx, p + 1);
    call(rdram, ctx, r.refill);
    set_v0(ctx, r.buffer);
}

// A reader with its words held in locals while a decoder runs; they go back to
// RDRAM around each refill and when the decoder returns.
class Input {
public:
    Input(uint8_t* rdram, vuderu_context* ctx, const ReaderWords& r, uint32_t p, const char* routine)
        : rdram_(rdram), ctx_(ctx), r_(r), routine_(routine), p_(p) {
        load_words();
    }
    uint8_t byte() const {
        if (p_ - vuderu::kRdramVramBase >= vuderu::kRdramSize) [[unlikely]]
            game_fatal("%s: its input ran outside RDRAM at 0x%08X", routine_, p_);
        return vuderu::load_u8(rdram_, p_);
    }
    void next() {
        ++current_;
        --not_consumed_;
        if (--bytes_left_ != 0) [[likely]] {
            ++p_;
            return;
        }
        save_words();
        call(rdram_, ctx_, r_.refill);
        load_words();
        p_ = r_.buffer;
    }
    uint8_t take() {
        const uint8_t b = byte();
        next();
        return b;
    }
    // take() `n` times into `out`: the bytes before the next refill are read in
    // one run (none of them can refill: bytes_left stays above zero, or wraps
    // from zero as it would byte by byte), the rest one by one.
    void take_into(uint8_t* out, uint32_t n) {
        const uint32_t run = std::min(n, bytes_left_ - 1u);
        if (run > 0 && p_ - vuderu::kRdramVramBase < vuderu::kRdramSize &&
            p_ + run - 1 - vuderu::kRdramVramBase < vuderu::kRdramSize) [[likely]] {
            const uint32_t p = p_;
            for (uint32_t i = 0; i < run; ++i) out[i] = vuderu::load_u8(rdram_, p + i);
            p_ = p + run;
            current_ += run;
            not_consumed_ -= static_cast<int32_t>(run);
            bytes_left_ -= run;
            out += run;
            n -= run;
        }
        for (uint32_t i = 0; i < n; ++i) out[i] = take();
    }
    // How many bytes can be taken by skip() so that `n` bytes more still lie
    // inside RDRAM, from 4 bytes into it with 16 to spare, and none of them is the
    // last before a refill: one more than the count, 0 when there is none.
    uint32_t room(uint32_t n) const {
        const uint32_t at = p_ - vuderu::kRdramVramBase;
        if (bytes_left_ <= n || at < 4 || at > vuderu::kRdramSize - 16 - n) return 0;
        return std::min(bytes_left_ - n, vuderu::kRdramSize - 15 - n - at);
    }
    // next() `n` times, none of them the last before a refill.
    void skip(uint32_t n) {
        p_ += n;
        current_ += n;
        not_consumed_ -= static_cast<int32_t>(n);
        bytes_left_ -= n;
    }
    void save_words() const {
        store_u32(rdram_, r_.current, current_);
        store_u32(rdram_, r_.not_consumed, static_cast<uint32_t>(not_consumed_));
        store_u32(rdram_, r_.bytes_left, bytes_left_);
    }
    uint32_t p() const { return p_; }
    uint32_t current() const { return current_; }
    int32_t not_consumed() const { return not_consumed_; }

private:
    void load_words() {
        current_ = load_u32(rdram_, r_.current);
        not_consumed_ = load_s32(rdram_, r_.not_consumed);
        bytes_left_ = load_u32(rdram_, r_.bytes_left);
    }
    uint8_t* rdram_;
    vuderu_context* ctx_;
    const ReaderWords& r_;
    const char* routine_;
    uint32_t p_;
    uint32_t current_ = 0;
    int32_t not_consumed_ = 0;
    uint32_t bytes_left_ = 0;
};

// The output of one token stays inside RDRAM; a back-reference may reach before
// the destination (it copies what RDRAM holds there) but not below RDRAM.
void check_output(uint32_t out, uint32_t count, uint32_t stride, uint32_t back, const char* routine) {
    const uint64_t first = static_cast<uint32_t>(out - vuderu::kRdramVramBase);
    if (first + uint64_t{count} * stride > vuderu::kRdramSize)
        game_fatal("%s: its output runs outside RDRAM at 0x%08X", routine, out);
    if (uint64_t{back} * stride > first)
        game_fatal("%s: a back-reference from 0x%08X reaches below RDRAM", routine, out);
}

struct Token {
    uint8_t c;
    uint8_t value;
    uint16_t count;
    uint32_t source;
};

// A plain block's token is written as one block of bytes (see rdram_bytes.h);
// a strided plane's byte by byte.
constexpr uint32_t kMaxTokenBytes = 0xFF + 2;

// Decodes one token at the input into `out` (advanced by `stride` per byte written).
Token decode_token(uint8_t* rdram, Input& in, uint32_t& out, uint32_t stride, const char* routine) {
    Token t{in.take(), 0, 0, 0};
    uint8_t bytes[kMaxTokenBytes];
    if (t.c < 0x80) {  // back-reference
        const uint8_t b = in.take();
        const uint32_t distance = ((t.c & 3u) << 8) | b;
        t.count = static_cast<uint16_t>((t.c >> 2) + 2);
        check_output(out, t.count, stride, distance, routine);
        uint32_t src = out - distance * stride;
        if (stride == 1) {
            // Byte i reads what byte i - distance wrote when that lies inside
            // the token; distance 0 reads each byte back unchanged.
            for (uint32_t i = 0; i < t.count; ++i)
                bytes[i] = distance == 0 || i < distance ? vuderu::load_u8(rdram, src + i) : bytes[i - distance];
            vuderu::copy_to_rdram(rdram, out - vuderu::kRdramVramBase, bytes, t.count);
            src += t.count;
            out += t.count;
        } else {
            for (uint32_t i = 0; i < t.count; ++i, src += stride, out += stride)
                vuderu::store_u8(rdram, out, vuderu::load_u8(rdram, src));
        }
        t.source = src;
    } else if (t.c < 0xA0) {  // literal bytes
        t.count = t.c & 0x1F;
        check_output(out, t.count, stride, 0, routine);
        if (stride == 1) {
            in.take_into(bytes, t.count);
            vuderu::copy_to_rdram(rdram, out - vuderu::kRdramVramBase, bytes, t.count);
            out += t.count;
        } else {
            for (uint32_t i = 0; i < t.count; ++i, out += stride) vuderu::store_u8(rdram, out, in.take());
        }
    } else {
        if (t.c < 0xE0) {  // run of a value
            t.value = in.take();
            t.count = static_cast<uint16_t>((t.c & 0x1F) + 2);
        } else if (t.c < 0xFF) {  // short run of zeros
            t.count = static_cast<uint16_t>((t.c & 0x1F) + 2);
        } else {  // long run of zeros
            t.count = static_cast<uint16_t>(in.take() + 2);
        }
        check_output(out, t.count, stride, 0, routine);
        if (stride == 1) {
            vuderu::fill_rdram(rdram, out - vuderu::kRdramVramBase, t.count, t.value);
            out += t.count;
        } else {
            for (uint32_t i = 0; i < t.count; ++i, out += stride) vuderu::store_u8(rdram, out, t.value);
        }
    }
    return t;
}

// The largest input of one token: a literal's count byte and 31 bytes.
constexpr uint32_t kMaxTokenInput = 32;

// decode_token() for a plain block's tokens until the input reaches `end`.
// While the input holds a whole token before the next refill, tokens are read
// straight from the buffer and the bytes of those whose output lies inside RDRAM
// with room to spare are moved a word at a time (every token reads all its input
// before it writes, so a literal overlapping its own input goes byte by byte);
// the rest go through decode_token().
void decode_plain(uint8_t* rdram, Input& in, uint32_t& out, uint32_t end, const char* routine) {
    namespace lb = lz_bytes;
    constexpr uint32_t kSpare = 12;
    while (in.current() < end) {
        const uint32_t room = in.room(kMaxTokenInput);
        if (room == 0) [[unlikely]] {
            decode_token(rdram, in, out, 1, routine);
            continue;
        }
        // Tokens starting within `room` bytes of here need neither a refill nor a range check.
        const uint32_t start = in.p() - vuderu::kRdramVramBase, stop = start + room;
        const uint32_t end_at = start + (end - in.current());
        uint32_t at = start;
        while (at < end_at && at < stop) {
            const uint32_t to = out - vuderu::kRdramVramBase;
            const uint8_t c = rdram[at ^ 3];
            uint32_t count;
            if (c < 0x80) {  // back-reference
                const uint32_t distance = ((c & 3u) << 8) | rdram[(at + 1) ^ 3];
                count = (c >> 2) + 2;
                at += 2;
                check_output(out, count, 1, distance, routine);
                const uint32_t from = to - distance;
                const bool by_words = to + count + kSpare <= vuderu::kRdramSize && from >= 4;
                if (by_words && distance >= count) {
                    lb::copy_apart(rdram, to, from, count);
                } else if (by_words && distance >= 8) {
                    lb::copy_forward<8>(rdram, to, from, count);
                } else if (by_words && distance >= 4) {
                    lb::copy_forward<4>(rdram, to, from, count);
                } else if (distance != 0) {  // distance 0 leaves each byte as it is
                    for (uint32_t i = 0; i < count; ++i) rdram[(to + i) ^ 3] = rdram[(from + i) ^ 3];
                }
            } else if (c < 0xA0) {  // literal bytes
                count = c & 0x1Fu;
                ++at;
                check_output(out, count, 1, 0, routine);
                if (to + count + kSpare > vuderu::kRdramSize || (to < at + count && at < to + count)) [[unlikely]] {
                    uint8_t bytes[kMaxTokenInput];
                    for (uint32_t i = 0; i < count; ++i) bytes[i] = rdram[(at + i) ^ 3];
                    for (uint32_t i = 0; i < count; ++i) rdram[(to + i) ^ 3] = bytes[i];
                } else {
                    lb::copy_apart(rdram, to, at, count);
                }
                at += count;
            } else {
                uint8_t value = 0;
                if (c < 0xE0) {  // run of a value
                    value = rdram[(at + 1) ^ 3];
                    count = (c & 0x1Fu) + 2;
                    at += 2;
                } else if (c < 0xFF) {  // short run of zeros
                    count = (c & 0x1Fu) + 2;
                    ++at;
                } else {  // long run of zeros
                    count = rdram[(at + 1) ^ 3] + 2u;
                    at += 2;
                }
                check_output(out, count, 1, 0, routine);
                if (to + count + kSpare > vuderu::kRdramSize) [[unlikely]]
                    vuderu::fill_rdram(rdram, to, count, value);
                else
                    lb::fill(rdram, to, count, value);
            }
            out += count;
        }
        in.skip(at - start);
    }
}

uint32_t read_header(Input& in) {
    uint32_t h = 0;
    for (int i = 0; i < 4; ++i) h = (h << 8) | in.take();
    return h;
}

void skip_to_16(Input& in, uint32_t end) {
    if ((end & 15) != 0)
        for (uint32_t i = 16 - (end & 15); i > 0; --i) in.next();
}

void start_reader(uint8_t* rdram, vuderu_context* ctx, const ReaderWords& r, uint32_t src, uint32_t size) {
    store_u32(rdram, r.next_fetch, src);
    store_u32(rdram, r.current, src);
    store_u32(rdram, r.not_fetched, size);
    store_u32(rdram, r.not_consumed, size - 1);
    call(rdram, ctx, r.refill);
}

}  // namespace

void lz_refill(uint8_t* rdram, vuderu_context* ctx) { refill(rdram, ctx, kWholeReader); }
void lz_stream_refill(uint8_t* rdram, vuderu_context* ctx) { refill(rdram, ctx, kStreamReader); }
// a0 address of the current input byte: v0 = the address of the next one.
void lz_next_byte(uint8_t* rdram, vuderu_context* ctx) { next_byte(rdram, ctx, kWholeReader); }
void lz_stream_next_byte(uint8_t* rdram, vuderu_context* ctx) { next_byte(rdram, ctx, kStreamReader); }

// a0 ROM offset, a1 destination, a2 compressed size: v0 = the output pointer after the last byte.
void lz_decompress(uint8_t* rdram, vuderu_context* ctx) {
    static constexpr const char* kName = GAME_REPORT_NAME(lz_decompress);
    const uint32_t src = arg0(ctx), dest = arg1(ctx), size = arg2(ctx);
    start_reader(rdram, ctx, kWholeReader, src, size);
    Input in(rdram, ctx, kWholeReader, kWholeReader.buffer, kName);
    uint32_t out = dest;
    while (in.not_consumed() > 0) {
        const uint32_t header = read_header(in);
        uint32_t end = (in.current() - 4) + (header & 0x0FFFFFFF);
        const uint32_t k = header >> 28;
        if (k == 0) {
            decode_plain(rdram, in, out, end, kName);
        } else {
            const uint32_t stride = k + 1;
            const uint32_t base = out;
            store_u16(rdram, kStride, static_cast<uint16_t>(stride));
            for (uint32_t plane = 0; plane < stride; ++plane) {
                store_u16(rdram, kPlane, static_cast<uint16_t>(plane));
                if (plane > 0) {
                    const uint32_t plane_header = read_header(in);
                    end = (in.current() - 4) + (plane_header & 0x0FFFFFFF);
                }
                out = base + plane;
                while (in.current() < end) decode_token(rdram, in, out, stride, kName);
            }
        }
        skip_to_16(in, end);
    }
    in.save_words();
    set_v0(ctx, out);
}

// a0 ROM offset, a1 destination, a2 compressed size (the same in every call of
// one decode): v0 = 0 while more remains, the output pointer once decoded. Each
// call consumes about the budget word's count of input bytes, checked between tokens.
void lz_stream_step(uint8_t* rdram, vuderu_context* ctx) {
    static constexpr const char* kName = GAME_REPORT_NAME(lz_stream_step);
    const uint32_t src = arg0(ctx), dest = arg1(ctx), size = arg2(ctx);
    if (load_u8(rdram, kStreamSuspended) == 0) {
        store_u32(rdram, kStreamCopySource, 0);
        store_u32(rdram, kStreamBlockEnd, 0);
        store_u8(rdram, kStreamToken, 0);
        store_u8(rdram, kStreamRunValue, 0);
        store_u32(rdram, kStreamHeader, 0);
        store_u32(rdram, kStreamOutput, dest);
        store_u32(rdram, kStreamMark, src);
        store_u32(rdram, kStreamInput, kStreamReader.buffer);
        start_reader(rdram, ctx, kStreamReader, src, size);
    }
    uint32_t out = load_u32(rdram, kStreamOutput);
    store_u32(rdram, kStreamCallOutput, out);
    Input in(rdram, ctx, kStreamReader, load_u32(rdram, kStreamInput), kName);
    const uint32_t budget = load_u32(rdram, kStreamBudget);
    uint32_t mark = load_u32(rdram, kStreamMark);
    auto save = [&] {
        in.save_words();
        store_u32(rdram, kStreamInput, in.p());
        store_u32(rdram, kStreamOutput, out);
        store_u32(rdram, kStreamMark, mark);
    };
    if (in.not_consumed() < 1 && load_u8(rdram, kStreamSuspended) == 0) {
        save();
        return set_v0(ctx, out);
    }
    do {
        uint32_t end;
        if (load_u8(rdram, kStreamSuspended) == 0) {
            const uint32_t header = read_header(in);
            store_u32(rdram, kStreamHeader, header);
            end = (in.current() - 4) + header;  // the whole header as the size: plain blocks only
            store_u32(rdram, kStreamBlockEnd, end);
        } else {
            end = load_u32(rdram, kStreamBlockEnd);
        }
        store_u8(rdram, kStreamSuspended, 0);
        while (in.current() < end) {
            if (in.current() - mark > budget) {
                mark = in.current();
                store_u8(rdram, kStreamSuspended, 1);
                save();
                return set_v0(ctx, 0);
            }
            const Token t = decode_token(rdram, in, out, 1, kName);
            store_u8(rdram, kStreamToken, t.c);
            store_u8(rdram, kStreamRunValue, t.value);
            store_u16(rdram, kStreamCount, 0);
            store_u32(rdram, kStreamCopySource, t.source);
        }
        skip_to_16(in, end);
    } while (in.not_consumed() >= 1 || load_u8(rdram, kStreamSuspended) == 1);
    store_u8(rdram, kStreamSuspended, 0);
    save();
    set_v0(ctx, out);
}

}  // namespace game
