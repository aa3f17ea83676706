#pragma once
// A fixture's functions built twice for the tests that compare them: as the
// C-generated reference (compiled by the host compiler into a temporary
// folder) and as live code.

#include "tests/modcompiler/live_fixture.h"
#include "tests/support/generated_mod.h"
#include "tests/support/mips_toolchain.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace cvtest {

struct LiveBesideReference {
    TempDir dir;
    GeneratedMod reference;
    N64Vuderu::LiveGeneratorOutput live;
    N64Vuderu::LiveGeneratorOutput live_sse;  // without the AVX forms, where asked for
};

// Both builds of `fx`'s functions (and with `without_avx` the live one without the
// AVX forms too), or null with `error` saying which failed.
inline std::unique_ptr<LiveBesideReference> build_live_beside_reference(const CodeFixture& fx, const int32_t* sections,
                                                                        std::string& error, bool without_avx = false) {
    auto built = std::make_unique<LiveBesideReference>();
    std::string unit;
    if (!write_generated_unit(fx.context, 0, "", unit, error) || !built->reference.build(unit, built->dir.path(), error))
        return nullptr;
    N64Vuderu::LiveGeneratorInputs sse = runtime_inputs(sections);
    sse.avx = false;
    if (!generate_live(fx.context, runtime_inputs(sections), built->live) ||
        (without_avx && !generate_live(fx.context, sse, built->live_sse))) {
        error = "live generation failed";
        return nullptr;
    }
    return built;
}

// Snippets of assembly (a name and a body without its final `jr $31`) assembled one
// after another from kCodeBase, 16 bytes apart, as `fx`'s functions in their order.
template <typename Cases>
bool add_snippets(CodeFixture& fx, const Cases& cases, std::string& error) {
    uint32_t vram = kCodeBase;
    for (const auto& c : cases) {
        auto assembled = assemble(std::string(c.body) + "\n jr $31\n nop\n", error);
        if (!assembled) {
            error = std::string(c.name) + ": " + error;
            return false;
        }
        fx.add_function(c.name, vram, *assembled);
        vram += 4 * static_cast<uint32_t>(assembled->size()) + 16;
    }
    return true;
}

// A suite whose functions are built both ways once: its SetUpTestSuite fills
// `fixture_` where the tools are present and calls `build`. Each suite (the
// template argument) has its own.
template <typename Suite>
class LiveBesideReferenceSuite : public testing::Test {
protected:
    static bool tools_present() { return mips_assembler_present() && find_tool("cc").has_value(); }
    static bool build(std::string& error, bool without_avx = false) {
        built_ = build_live_beside_reference(*fixture_, kSections, error, without_avx).release();
        if (!built_) return false;
        reference_ = &built_->reference;
        live_ = &built_->live;
        live_sse_ = without_avx ? &built_->live_sse : nullptr;
        return true;
    }
    static void TearDownTestSuite() {
        delete built_;
        delete fixture_;
        built_ = nullptr;
        fixture_ = nullptr;
        reference_ = nullptr;
        live_ = nullptr;
        live_sse_ = nullptr;
    }
    void SetUp() override {
        if (!tools_present()) GTEST_SKIP() << "the MIPS assembler or the host C compiler is missing";
        // With the tools there, a build the generator refused is a failure, not a skip.
        ASSERT_TRUE(live_ && live_->good && (!live_sse_ || live_sse_->good)) << "the live generator refused the snippets";
    }

    static constexpr int32_t kSections[1] = {static_cast<int32_t>(kCodeBase)};
    static inline CodeFixture* fixture_ = nullptr;
    static inline LiveBesideReference* built_ = nullptr;
    static inline GeneratedMod* reference_ = nullptr;
    static inline N64Vuderu::LiveGeneratorOutput* live_ = nullptr;
    static inline N64Vuderu::LiveGeneratorOutput* live_sse_ = nullptr;
};

}  // namespace cvtest
