/*
 * Builds a predictor codebook and encodes samples into 9-byte frames, a header and sixteen 4-bit
 * codes. For each frame every scale is tried by running the decoder's own arithmetic, and the one
 * with the least squared error wins. Prediction starts from decoded samples, not the wanted ones,
 * so the encoder's history stays equal to the decoder's.
 */
#include "tests/rsp/adpcm_encoder.h"

#include <cmath>
#include <cstdlib>

namespace asptest {
namespace {

int16_t clamp16(int64_t x) { return static_cast<int16_t>(x < -32768 ? -32768 : x > 32767 ? 32767 : x); }
// 2048 stands for 1.0; weights of 16 and more saturate at 32767.
int16_t q11(double v) { return clamp16(std::lround(v * 2048.0)); }

// Decodes eight samples exactly as the decoder does; returns the squared error
// against the wanted samples and fills the codes chosen greedily.
int64_t encode_half(const AdpcmBook& b, int scale, int16_t q2, int16_t q1, const int16_t* want, int* codes,
                    int16_t* out) {
    int64_t res[8];
    int64_t err = 0;
    for (int i = 0; i < 8; ++i) {
        int64_t pred = int64_t{b.book1[i]} * q2 + int64_t{b.book2[i]} * q1;
        // Earlier residuals of this half still act on sample i through the impulse response: for i
        // = 2, book2[1] * res[0] + book2[0] * res[1].
        for (int k = 0; k < i; ++k) pred += int64_t{b.book2[i - 1 - k]} * res[k];
        // Want (pred + 2048 r) >> 11 close to want[i].
        const double r = (double(want[i]) * 2048.0 - double(pred)) / 2048.0;
        long code = std::lround(r / double(1 << scale));
        code = code < -8 ? -8 : code > 7 ? 7 : code;
        codes[i] = static_cast<int>(code);
        res[i] = code * (int64_t{1} << scale);
        // The sum wraps to 32 bits before the shift; times 32 and >> 16 is then a shift by 11.
        const int64_t sum = static_cast<int32_t>(static_cast<uint32_t>(pred + 2048 * res[i]));
        out[i] = clamp16((sum * 32) >> 16);
        const int64_t d = int64_t{out[i]} - want[i];
        err += d * d;
    }
    return err;
}

}  // namespace

AdpcmBook make_book(double a1, double a2) {
    AdpcmBook b;
    // Responses of the recursion to a unit sample two back and one back.
    double y2 = 1, y1 = 0, z2 = 0, z1 = 1;
    for (int i = 0; i < 8; ++i) {
        const double y = a1 * y1 + a2 * y2, z = a1 * z1 + a2 * z2;
        b.book1[i] = q11(y);
        b.book2[i] = q11(z);
        y2 = y1;
        y1 = y;
        z2 = z1;
        z1 = z;
    }
    return b;
}

std::vector<uint8_t> adpcm_encode(const AdpcmBook& book, const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out;
    int16_t q2 = 0, q1 = 0;
    for (size_t f = 0; f * 16 < samples.size(); ++f) {
        int16_t want[16] = {};
        for (size_t i = 0; i < 16 && f * 16 + i < samples.size(); ++i) want[i] = samples[f * 16 + i];
        int64_t best_err = -1;
        int best_scale = 0;
        int best_codes[16];
        int16_t best_out[16];
        for (int scale = 0; scale <= 12; ++scale) {
            int codes[16];
            int16_t dec[16];
            int64_t err = encode_half(book, scale, q2, q1, want, codes, dec);
            // The second half continues from the first half's decoded samples 6 and 7.
            err += encode_half(book, scale, dec[6], dec[7], want + 8, codes + 8, dec + 8);
            // The strict comparison keeps the smallest scale on a tie; -1 marks that nothing was
            // tried yet.
            if (best_err < 0 || err < best_err) {
                best_err = err;
                best_scale = scale;
                for (int i = 0; i < 16; ++i) {
                    best_codes[i] = codes[i];
                    best_out[i] = dec[i];
                }
            }
        }
        out.push_back(static_cast<uint8_t>(best_scale << 4));  // predictor 0
        for (int i = 0; i < 16; i += 2)
            out.push_back(static_cast<uint8_t>(((best_codes[i] & 15) << 4) | (best_codes[i + 1] & 15)));
        q2 = best_out[14];
        q1 = best_out[15];
    }
    return out;
}

}  // namespace asptest
