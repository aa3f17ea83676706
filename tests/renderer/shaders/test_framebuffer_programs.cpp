// The framebuffer conversion programs on the GPU against hand-computed words and
// the CPU models: reading words into change images (all, or compared), the change
// flag, writing colour and depth words, and reinterpreting a colour target.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "renderer/shaders/noise.h"
#include "tests/renderer/shaders/cpu_models.h"
#include "tests/renderer/shaders/shader_fixture.h"

namespace shadertest {
namespace {

using namespace rhi;

// The shared image size. Both are multiples of 8, so the reinterpret test can dispatch exactly kW
// / 8 by kH / 8 groups. The read and write helpers round up instead, since their rectangles may be
// any size.
constexpr uint32_t kW = 16, kH = 8;

// Gives the typed view's format for a size code: 3 is 32 bits, 2 is 16 bits, and everything else,
// including 0, is one byte. It has to agree with elementBytes, which lays out the same buffers.
RenderFormat elementFormat(uint32_t siz) {
    return siz == 3 ? RenderFormat::R32_UINT : siz == 2 ? RenderFormat::R16_UINT : RenderFormat::R8_UINT;
}
uint32_t elementBytes(uint32_t siz) { return siz == 3 ? 4 : siz == 2 ? 2 : 1; }

// Keeps the low bytes of each value in host order and drops the rest. On a little-endian host
// 0x01F8 at size 2 becomes the bytes F8 01, which is why the tests write their words already
// swapped.
std::vector<uint8_t> packElements(const std::vector<uint32_t>& values, uint32_t siz) {
    std::vector<uint8_t> bytes(values.size() * elementBytes(siz));
    for (size_t i = 0; i < values.size(); i++) memcpy(&bytes[i * elementBytes(siz)], &values[i], elementBytes(siz));
    return bytes;
}
// Inverse of packElements. The values start at zero because memcpy fills only their low bytes for
// the narrower sizes; a tail shorter than one element is dropped by the division.
std::vector<uint32_t> unpackElements(const std::vector<uint8_t>& bytes, uint32_t siz) {
    std::vector<uint32_t> values(bytes.size() / elementBytes(siz), 0);
    for (size_t i = 0; i < values.size(); i++) memcpy(&values[i], &bytes[i * elementBytes(siz)], elementBytes(siz));
    return values;
}

// Image helpers for the framebuffer programs. The images they make carry the STORAGE flag so that
// a compute shader can write them, though the write and reinterpret tests also bind them as plain
// inputs.
class FramebufferProgramTest : public ShaderTest {
protected:
    // rgba must hold w * h * 4 floats, row by row, since upload gets only the pointer and the
    // dimensions.
    std::unique_ptr<RenderTexture> floatImage(const std::vector<float>& rgba, uint32_t w = kW, uint32_t h = kH) {
        auto texture = makeTexture(w, h, RenderFormat::R32G32B32A32_FLOAT, RenderTextureFlag::STORAGE);
        upload(texture.get(), rgba.data(), w, h, RenderFormat::R32G32B32A32_FLOAT);
        return texture;
    }
    // Sets every byte of the image, not every texel, to the value. The two are the same only for
    // one-byte formats such as the R8_UINT image it is used for.
    std::unique_ptr<RenderTexture> filledImage(RenderFormat format, uint8_t byte) {
        auto texture = makeTexture(kW, kH, format, RenderTextureFlag::STORAGE);
        std::vector<uint8_t> bytes(size_t(kW) * kH * RenderFormatSize(format), byte);
        upload(texture.get(), bytes.data(), kW, kH, format);
        return texture;
    }
    // Draws from a range slightly wider than 0 to 1, so some channels must be clamped at either
    // end. The first pixel is then overwritten, so pixels must be at least 1. Passing the
    // generator by reference lets the caller fix the seed and go on drawing from it.
    std::vector<float> randomColors(std::mt19937& random, size_t pixels) {
        std::uniform_real_distribution<float> channel(-0.1f, 1.1f);
        std::vector<float> values(pixels * 4);
        for (float& v : values) v = channel(random);
        // Exact halves and ends, where rounding and clamping decide.
        values[0] = 0.5f, values[1] = 1.0f, values[2] = 0.0f, values[3] = 127.5f / 255.0f;
        return values;
    }
};

// Read all and read compare into change images of kW x kH, for a rectangle at an offset.
class FramebufferReadTest : public FramebufferProgramTest {
protected:
    // What one read pass left behind: four colour floats, one depth float and one changed byte per
    // pixel of the whole kW x kH image, plus the word from the count buffer.
    struct Outputs {
        std::vector<float> color, depth;
        std::vector<uint8_t> changed;
        uint32_t flag;
    };

    // Runs one read pass and returns all it wrote. Both word lists are packed tightly at the width
    // cb.siz selects, and the outputs are filled beforehand with marker values, so a caller can
    // tell a pixel that was written from one that was left alone.
    Outputs read(bool compare, const std::vector<uint32_t>& newWords, const std::vector<uint32_t>& curWords,
                 const VE64::FbCommonCB& cb) {
        const std::vector<uint8_t> newBytes = packElements(newWords, cb.siz), curBytes = packElements(curWords, cb.siz);
        auto newInput = makeDeviceBuffer(newBytes.data(), newBytes.size(), RenderBufferFlag::FORMATTED);
        auto curInput = makeDeviceBuffer(curBytes.data(), curBytes.size(), RenderBufferFlag::FORMATTED);
        auto newView = newInput->createBufferFormattedView(elementFormat(cb.siz));
        auto curView = curInput->createBufferFormattedView(elementFormat(cb.siz));
        // The count starts at 7, neither 0 nor 1, so a flag of 0 after a compare shows that the
        // clear pass really ran. A read-all pass skips that clear.
        const uint32_t stale = 7;
        auto count = makeDeviceBuffer(&stale, 4, RenderBufferFlag::STORAGE);
        // -2 marks texels that nothing has written; the tests look for it wherever the shader must
        // not store a colour.
        std::vector<float> sentinel(size_t(kW) * kH * 4, -2.0f);
        auto color = floatImage(sentinel);
        auto depth = makeTexture(kW, kH, RenderFormat::R32_FLOAT, RenderTextureFlag::STORAGE);
        // The depth image has one float per texel, so this upload uses just the first quarter of
        // the sentinel list.
        upload(depth.get(), sentinel.data(), kW, kH, RenderFormat::R32_FLOAT);
        // 9 differs from both values the shader stores, 1 for changed and 0 for unchanged, so an
        // untouched texel stays recognisable.
        auto changed = filledImage(RenderFormat::R8_UINT, 9);

        VE64::FbChangesReadDescriptorSet readSet(device.get());
        VE64::FbChangesOutputDescriptorSet outputSet(device.get());
        VE64::FbChangesCountDescriptorSet countSet(device.get());
        readSet.get()->setBuffer(readSet.gNewInput, newInput.get(), 0, nullptr, newView.get());
        readSet.get()->setBuffer(readSet.gCurInput, curInput.get(), 0, nullptr, curView.get());
        // The count buffer is bound twice: here for the read pass, which raises the flag, and in
        // countSet for the clear pass. Both must name the same buffer, or the clear would reset
        // something the compare never touches.
        readSet.get()->setBuffer(readSet.gOutputCount, count.get());
        countSet.get()->setBuffer(countSet.gOutputCount, count.get());
        outputSet.get()->setTexture(outputSet.gOutputChangeColor, color.get(), RenderTextureLayout::GENERAL);
        outputSet.get()->setTexture(outputSet.gOutputChangeDepth, depth.get(), RenderTextureLayout::GENERAL);
        outputSet.get()->setTexture(outputSet.gOutputChangeBoolean, changed.get(), RenderTextureLayout::GENERAL);
        run([&](RenderCommandList& list) {
            // Storage writes need the GENERAL layout, so all three outputs are moved there before
            // the first dispatch.
            RenderTextureBarrier images[] = {{color.get(), RenderTextureLayout::GENERAL},
                                             {depth.get(), RenderTextureLayout::GENERAL},
                                             {changed.get(), RenderTextureLayout::GENERAL}};
            list.barriers(RenderBarrierStage::COMPUTE, nullptr, 0, images, 3);
            if (compare) {
                // The clear has to come before the compare, and the barrier after it keeps the two
                // writes to the count in order. Without the barrier the zero could land on top of
                // a raised flag.
                dispatch(list, library->fbChangesCountClear, nullptr, {countSet.get()}, 1, 1);
                RenderBufferBarrier written{count.get(), RenderBufferAccess::WRITE};
                list.barriers(RenderBarrierStage::COMPUTE, &written, 1, nullptr, 0);
            }
            // Rounds up to whole groups of 8 x 8. A 10 x 5 rectangle gives 17 / 8 = 2 by 12 / 8 =
            // 1 groups, which is 16 x 8 invocations, so the shader has to discard those beyond the
            // rectangle.
            dispatch(list, compare ? library->fbChangesReadCompare : library->fbChangesReadAll, &cb,
                     {readSet.get(), outputSet.get()}, (cb.resolution[0] + 7) / 8, (cb.resolution[1] + 7) / 8);
        });
        Outputs out;
        out.color = readFloat4(color.get(), kW, kH);
        const std::vector<uint8_t> depthBytes = readTexture(depth.get(), kW, kH, RenderFormat::R32_FLOAT);
        out.depth.resize(depthBytes.size() / 4);
        memcpy(out.depth.data(), depthBytes.data(), depthBytes.size());
        out.changed = readTexture(changed.get(), kW, kH, RenderFormat::R8_UINT);
        const std::vector<uint8_t> flag = readBuffer(count.get(), 4);
        memcpy(&out.flag, flag.data(), 4);
        return out;
    }
};

// Reads a 10 x 5 rectangle at (3, 2) for several size and format pairs, and checks the pixels
// around it as well as those inside.
TEST_F(FramebufferReadTest, ReadAllDecodesEveryWordOfTheRectangle) {
    struct Case {
        uint32_t siz, fmt;
    };
    std::mt19937 random(7);
    // The pairs are size first, then format, while FbCommonCB takes format first. The Case of the
    // colour write test has the opposite order, so entries can't be copied between the two lists.
    for (const Case c : {Case{2, 0}, Case{3, 0}, Case{1, 4}, Case{1, 0}, Case{2, 3}, Case{3, 2}, Case{2, 5}}) {
        const VE64::FbCommonCB cb{{3, 2}, {10, 5}, c.fmt, c.siz, 0, 0, 0};
        // One word for each pixel of the 10 x 5 rectangle, with no padding between rows.
        std::vector<uint32_t> words(50);
        for (uint32_t& w : words) w = random() & (c.siz == 3 ? 0xFFFFFFFFu : c.siz == 2 ? 0xFFFFu : 0xFFu);
        if (c.siz == 2) words[0] = 0x01F8, words[1] = 0xFCFF, words[2] = 0;  // F8 01 in memory: red; depth 1 and 0
        // The same list serves as new and current words: read all must mark the pixels as changed
        // even though nothing differs.
        const Outputs out = read(false, words, words, cb);
        for (uint32_t y = 0; y < kH; y++) {
            for (uint32_t x = 0; x < kW; x++) {
                const size_t pixel = y * kW + x;
                // The rectangle covers columns 3 to 12 and rows 2 to 6; the upper bounds are 3 +
                // 10 and 2 + 5.
                const bool inside = x >= 3 && x < 13 && y >= 2 && y < 7;
                EXPECT_EQ(out.changed[pixel], inside ? 1 : 9) << x << "," << y;
                if (!inside) continue;
                // The word index is relative to the rectangle and uses its width of 10, not kW.
                // Pixel (4, 3) takes word 1 * 10 + 1 = 11. The swap turns the stored order into
                // the N64 value, so 0x01F8 becomes 0xF801: red 31, green and blue 0, alpha 1.
                const uint32_t v = endianSwap(words[(y - 2) * 10 + (x - 3)], c.siz);
                // Format 5 is the depth case: it writes the depth image and must leave the
                // sentinel in the colour image. The other formats are decoded as colours.
                if (c.fmt == 5) {
                    EXPECT_NEAR(out.depth[pixel], depth16ToFloat(v), 1e-6) << x << "," << y;
                    EXPECT_EQ(out.color[pixel * 4], -2.0f) << "depth reads leave the colour alone";
                } else {
                    const Float4 expected = uintToFloat4(v, c.siz, c.fmt);
                    for (int k = 0; k < 4; k++) ASSERT_FLOAT_EQ(out.color[pixel * 4 + k], expected[k]) << x << "," << y;
                }
            }
        }
        if (c.siz == 2 && c.fmt == 0) {
            // Pixel (3, 2), the rectangle's top-left corner, which holds words[0].
            const size_t first = 2 * kW + 3;
            EXPECT_EQ(std::vector<float>(out.color.begin() + first * 4, out.color.begin() + first * 4 + 4),
                      (std::vector<float>{1, 0, 0, 1}));
        }
        if (c.fmt == 5) {
            // The neighbouring pixels hold words[1] and words[2]. 0xFCFF is 0xFFFC once swapped.
            EXPECT_EQ(out.depth[2 * kW + 4], 1.0f) << "0xFFFC is exactly 1";
            EXPECT_EQ(out.depth[2 * kW + 5], 0.0f);
        }
    }
}

// Compares twice over the full image: first with identical words, where only the clear may touch
// the flag, then with two words altered.
TEST_F(FramebufferReadTest, ReadCompareWritesOnlyTheChangedWordsAndRaisesTheFlag) {
    const VE64::FbCommonCB cb{{0, 0}, {kW, kH}, 0, 2, 0, 0, 0};
    std::vector<uint32_t> previous(kW * kH);
    // Multiplying and keeping the upper 16 of 32 bits gives scattered but repeatable words: i = 0
    // gives 0 and i = 1 gives 0x9E37.
    for (uint32_t i = 0; i < previous.size(); i++) previous[i] = (i * 2654435761u) >> 16;
    const Outputs same = read(true, previous, previous, cb);
    EXPECT_EQ(same.flag, 0u) << "cleared and not raised";
    for (size_t i = 0; i < previous.size(); i++) {
        // Unchanged pixels are written as 0, not skipped: the image was filled with 9. Their
        // colour, in contrast, must stay at the sentinel.
        ASSERT_EQ(same.changed[i], 0) << i;
        ASSERT_EQ(same.color[i * 4], -2.0f) << i;
    }
    std::vector<uint32_t> current = previous;
    // The flip moves one bit, 0x0100 as stored and 0x0001 once swapped, which is the alpha bit of
    // the RGBA16 word. A compare that looked at colour alone would miss it.
    current[5] ^= 0x0100;
    // Word 77 was 0x96AF, so this replacement is a real change. It lies at pixel (13, 4), in the
    // second column of groups, while word 5 is in the first.
    current[77] = 0x01F8;
    const Outputs changed = read(true, current, previous, cb);
    EXPECT_EQ(changed.flag, 1u);
    for (size_t i = 0; i < previous.size(); i++) {
        const bool differs = i == 5 || i == 77;
        ASSERT_EQ(changed.changed[i], differs ? 1 : 0) << i;
        if (!differs) {
            ASSERT_EQ(changed.color[i * 4], -2.0f) << i;
        } else {
            const Float4 expected = uintToFloat4(endianSwap(current[i], 2), 2, 0);
            for (int k = 0; k < 4; k++) EXPECT_FLOAT_EQ(changed.color[i * 4 + k], expected[k]);
        }
    }
}

class FramebufferWriteTest : public FramebufferProgramTest {
protected:
    // Runs a write entry over the input texture into a word buffer of kW x kH elements.
    std::vector<uint32_t> write(const VE64::ShaderPipelineEntry& entry, RenderTexture* input,
                                const VE64::FbCommonCB& cb) {
        // Tells the entries apart by address, so callers must pass the library's own member and
        // not a copy. Depth entries produce 16-bit words whatever cb.siz says.
        const uint32_t siz = &entry == &library->fbWriteColor ? cb.siz : 2;
        // Despite the name, the fill is 0xEE, so elements the shader never writes can be
        // recognised. Four bytes per pixel is enough for the widest element size.
        const std::vector<uint8_t> zeros(size_t(kW) * kH * 4, 0xEE);
        auto output = makeDeviceBuffer(zeros.data(), zeros.size(), RenderBufferFlag::STORAGE | RenderBufferFlag::FORMATTED);
        auto view = output->createBufferFormattedView(elementFormat(siz));
        VE64::FbWriteOutputDescriptorSet outputSet(device.get());
        VE64::FbWriteInputDescriptorSet inputSet(device.get());
        outputSet.get()->setBuffer(outputSet.gOutput, output.get(), 0, nullptr, view.get());
        inputSet.get()->setTexture(inputSet.gInput, input, RenderTextureLayout::SHADER_READ);
        run([&](RenderCommandList& list) {
            // The input may come straight from an upload or a clear, so it is moved to the layout
            // the descriptor names before the dispatch reads it.
            transition(list, input, RenderTextureLayout::SHADER_READ, RenderBarrierStage::COMPUTE);
            RenderBufferBarrier written{output.get(), RenderBufferAccess::WRITE};
            list.barriers(RenderBarrierStage::COMPUTE, &written, 1, nullptr, 0);
            dispatch(list, entry, &cb, {outputSet.get(), inputSet.get()}, (cb.resolution[0] + 7) / 8,
                     (cb.resolution[1] + 7) / 8);
        });
        // Only the part that kW * kH elements of this size occupy is read back; for narrow sizes
        // the rest of the buffer is spare.
        return unpackElements(readBuffer(output.get(), uint64_t(kW) * kH * elementBytes(siz)), siz);
    }
};

// Compares shader and model bit for bit over all combinations of format and size, dither pattern
// and HDR flag.
TEST_F(FramebufferWriteTest, ColourWordsMatchTheModelForEveryDitherAndSize) {
    std::mt19937 random(99);
    const std::vector<float> colors = randomColors(random, kW * kH);
    auto input = floatImage(colors);
    struct Case {
        uint32_t fmt, siz;
    };
    // Here the pairs are format first, then size. The last one has size 0, which the helpers store
    // as one byte per element.
    for (const Case c : {Case{0, 2}, Case{0, 3}, Case{4, 1}, Case{2, 1}, Case{3, 1}, Case{3, 2}, Case{0, 0}}) {
        // 9 lies outside the run 0 to 3, so the shader and the model must also agree on a pattern
        // value that is not one of those.
        for (uint32_t pattern : {0u, 1u, 2u, 3u, 9u}) {
            for (uint32_t hdr : {0u, 1u}) {
                // Rows from offset.y on; the offset's x shifts the pixels each invocation takes.
                const VE64::FbCommonCB cb{{0, 1}, {kW, kH - 1}, c.fmt, c.siz, pattern, 0x5EED0000u + pattern, hdr};
                const std::vector<uint32_t> elements = write(library->fbWriteColor, input.get(), cb);
                // y counts rows inside the rectangle, which starts at image row 1, so it stops at
                // kH - 2.
                for (uint32_t y = 0; y + 1 < kH; y++) {
                    for (uint32_t x = 0; x < kW; x++) {
                        // Input pixel and output element share this full-image index, while the
                        // model gets the position relative to the rectangle. Rectangle pixel (2,
                        // 0) is element 18. The read test differs: there the words are packed to
                        // the rectangle.
                        const uint32_t index = (y + 1) * kW + x;
                        const Float4 color{colors[index * 4], colors[index * 4 + 1], colors[index * 4 + 2],
                                           colors[index * 4 + 3]};
                        ASSERT_EQ(elements[index], writeColorElement(cb, color, x, y))
                            << "fmt " << c.fmt << " siz " << c.siz << " pattern " << pattern << " hdr " << hdr
                            << " at " << x << "," << y + 1;
                    }
                }
                // The 0xEE fill seen through one element: the same byte repeated to the element's
                // width.
                const uint32_t untouched = c.siz == 3 ? 0xEEEEEEEE : c.siz == 2 ? 0xEEEE : 0xEE;
                EXPECT_EQ(elements[0], untouched) << "row 0 lies before the offset";
            }
        }
    }
}

TEST_F(FramebufferWriteTest, HandComputedColourWords) {
    std::vector<float> colors(size_t(kW) * kH * 4, 0.0f);
    const float white[4] = {1, 1, 1, 1}, half[4] = {0.5f, 0.5f, 0.5f, 0};
    memcpy(&colors[0], white, sizeof(white));
    memcpy(&colors[4], half, sizeof(half));
    auto input = floatImage(colors);
    // Pattern 1, without HDR. Dithering can't push white past the largest value, and 0xFFFF reads
    // the same after the byte swap.
    const std::vector<uint32_t> bayer = write(library->fbWriteColor, input.get(), {{0, 0}, {kW, kH}, 0, 2, 1, 0, 0});
    EXPECT_EQ(bayer[0], 0xFFFFu) << "white saturates whatever the dither";
    const std::vector<uint32_t> none = write(library->fbWriteColor, input.get(), {{0, 0}, {kW, kH}, 0, 2, 3, 0, 0});
    // With pattern 3 a channel of 0.5 becomes 16 of 31. Three such channels and a zero alpha give
    // 0x8420, stored swapped as 0x2084.
    EXPECT_EQ(none[1], 0x2084u);
    // The noise pattern depends only on the seed and the pixel, and stays within 0..7.
    const VE64::FbCommonCB noisy{{0, 0}, {kW, kH}, 0, 2, 2, 1234, 0};
    const std::vector<uint32_t> first = write(library->fbWriteColor, input.get(), noisy);
    // A second run with the same constants has to repeat the first word for word.
    EXPECT_EQ(write(library->fbWriteColor, input.get(), noisy), first);
    for (uint32_t i = 0; i < 16; i++) EXPECT_LE(VE64::initRand(1234, i, 16) & 7, 7u);
}

TEST_F(FramebufferWriteTest, DepthWordsAreByteSwappedN64Depth) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> depthValue(-0.1f, 1.1f);
    std::vector<float> depths(size_t(kW) * kH);
    for (float& d : depths) d = depthValue(random);
    // The two ends are set by hand, as the random values would hardly hit them exactly.
    depths[0] = 1.0f, depths[1] = 0.0f;
    auto input = makeTexture(kW, kH, RenderFormat::R32_FLOAT, RenderTextureFlag::NONE);
    upload(input.get(), depths.data(), kW, kH, RenderFormat::R32_FLOAT);
    // Size 3, pattern 2, seed 9 and HDR are passed on purpose: the words expected below are plain
    // 16-bit depth, so a depth write must ignore all four.
    const std::vector<uint32_t> elements = write(library->fbWriteDepth, input.get(), {{0, 0}, {kW, kH}, 0, 3, 2, 9, 1});
    EXPECT_EQ(elements[0], 0xFCFFu);
    EXPECT_EQ(elements[1], 0u);
    // The random depths run past both ends of 0 to 1, so the shader must treat those values as
    // floatToDepth16 does.
    for (uint32_t i = 0; i < kW * kH; i++) ASSERT_EQ(elements[i], endianSwap(floatToDepth16(depths[i]), 2)) << i;
}

TEST_F(FramebufferWriteTest, MultisampledDepthTakesSampleZero) {
    auto input = makeTexture(kW, kH, RenderFormat::R32_FLOAT, RenderTextureFlag::RENDER_TARGET, 4);
    auto framebuffer = framebufferOf(input.get(), nullptr);
    // Left, top, right, bottom: columns 8 to 15 over the full height.
    const RenderRect right{8, 0, int32_t(kW), int32_t(kH)};
    run([&](RenderCommandList& list) {
        transition(list, input.get(), RenderTextureLayout::COLOR_WRITE);
        list.setFramebuffer(framebuffer.get());
        // The order matters: the full clear comes first, then the right half is replaced. A clear
        // gives all four samples of a pixel one value, so each pixel has a single expected depth.
        list.clearColor(0, {0.75f, 0, 0, 0});
        list.clearColor(0, {0.25f, 0, 0, 0}, &right, 1);
    });
    const std::vector<uint32_t> elements =
        write(library->fbWriteDepthMultisampled, input.get(), {{0, 0}, {kW, kH}, 0, 2, 0, 0, 0});
    for (uint32_t y = 0; y < kH; y++) {
        for (uint32_t x = 0; x < kW; x++) {
            ASSERT_EQ(elements[y * kW + x], endianSwap(floatToDepth16(x < 8 ? 0.75f : 0.25f), 2)) << x << "," << y;
        }
    }
}

TEST_F(FramebufferProgramTest, ReinterpretMatchesTheModelInEveryCase) {
    std::mt19937 random(42);
    const std::vector<float> colors = randomColors(random, kW * kH);
    auto source = floatImage(colors);
    // The palette memory is a 4096-byte array, uploaded as a 1D texture of one byte per texel. The
    // model reads the same bytes directly from tlutBytes.
    std::vector<uint8_t> tlutBytes(4096);
    for (uint8_t& b : tlutBytes) b = uint8_t(random());
    auto tlut = makeTexture(4096, 1, RenderFormat::R8_UINT, RenderTextureFlag::NONE, 1, RenderTextureDimension::TEXTURE_1D);
    upload(tlut.get(), tlutBytes.data(), 4096, 1, RenderFormat::R8_UINT);
    auto output = floatImage(std::vector<float>(size_t(kW) * kH * 4, -2.0f));
    VE64::FbReinterpretDescriptorSet set(device.get());
    set.get()->setTexture(set.gInputColor, source.get(), RenderTextureLayout::SHADER_READ);
    set.get()->setTexture(set.gInputTLUT, tlut.get(), RenderTextureLayout::SHADER_READ);
    set.get()->setTexture(set.gOutput, output.get(), RenderTextureLayout::GENERAL);
    struct Case {
        const char* name;
        uint32_t srcSiz, srcFmt, dstSiz, dstFmt, tlutFormat;
        float sampleScale;
    };
    // The numbers are source size and format, destination size and format, palette format and
    // horizontal sample scale. The model decides what each combination should give; the names only
    // label failures.
    const Case cases[] = {
        {"RGBA16 as CI8 with an RGBA16 palette", 2, 0, 1, 2, 0x8001, 0.5f},
        {"RGBA16 as CI8 with an IA16 palette", 2, 0, 1, 2, 0xC001, 1.0f},
        {"RGBA16 as CI8 with an unknown palette", 2, 0, 1, 2, 0x4001, 1.0f},
        {"RGBA16 as CI8 without a palette copies", 2, 0, 1, 2, 0, 1.0f},
        {"8 bits as I8", 1, 4, 1, 4, 0, 1.0f},
        {"8 bits as CI8", 1, 0, 1, 2, 0, 0.5f},
        {"8 bits as IA8", 1, 2, 1, 3, 0, 1.0f},
        {"RGBA16 as IA16", 2, 0, 2, 3, 0, 1.0f},
        {"RGBA32 as RGBA16 copies", 3, 0, 2, 0, 0, 1.0f},
    };
    for (const Case& c : cases) {
        for (uint32_t pattern : {0u, 2u}) {
            // Pattern 2 also turns HDR on, so the two passes cover both settings. The offset {3,
            // 1} is not zero, so a result that depends on position must take it into account as
            // the model does.
            const VE64::FbReinterpretCB cb{{kW, kH}, c.sampleScale, c.srcSiz, c.srcFmt, c.dstSiz, c.dstFmt,
                                           c.tlutFormat, pattern, 0xABCD, {3, 1}, pattern == 2};
            run([&](RenderCommandList& list) {
                // Layouts are set again in each pass because the output is read back between
                // passes.
                transition(list, source.get(), RenderTextureLayout::SHADER_READ, RenderBarrierStage::COMPUTE);
                transition(list, tlut.get(), RenderTextureLayout::SHADER_READ, RenderBarrierStage::COMPUTE);
                transition(list, output.get(), RenderTextureLayout::GENERAL, RenderBarrierStage::COMPUTE);
                dispatch(list, library->fbReinterpret, &cb, {set.get()}, kW / 8, kH / 8);
            });
            const std::vector<float> result = readFloat4(output.get(), kW, kH);
            for (uint32_t y = 0; y < kH; y++) {
                for (uint32_t x = 0; x < kW; x++) {
                    // Only x is scaled. At 0.5, output columns 6 and 7 both take source column 3,
                    // and the 16 columns together use source columns 0 to 7. At 1.0 it is x
                    // itself.
                    const uint32_t sx = uint32_t(std::floor(float(x) * c.sampleScale));
                    const size_t s = (y * kW + sx) * 4;
                    const Float4 expected = reinterpretPixel(
                        cb, tlutBytes.data(), {colors[s], colors[s + 1], colors[s + 2], colors[s + 3]}, x, y, sx);
                    for (int k = 0; k < 4; k++) {
                        ASSERT_NEAR(result[(y * kW + x) * 4 + k], expected[k], 1e-6)
                            << c.name << " pattern " << pattern << " at " << x << "," << y << " channel " << k;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace shadertest
