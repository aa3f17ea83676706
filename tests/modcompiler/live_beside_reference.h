#pragma once
// A fixture's functions built twice for the tests that compare them: as the
// C-generated reference (compiled by the host compiler into a temporary
// folder) and as live code.

#include "tests/modcompiler/live_fixture.h"
#include "tests/support/generated_mod.h"
#include "tests/support/temp_dir.h"

#include <memory>
#include <string>

namespace cvtest {

struct LiveBesideReference {
    TempDir dir;
    GeneratedMod reference;
    N64Vuderu::LiveGeneratorOutput live;
};

// Both builds of `fx`'s functions, or null with `error` saying which failed.
inline std::unique_ptr<LiveBesideReference> build_live_beside_reference(const CodeFixture& fx,
                                                                        const int32_t* sections, std::string& error) {
    auto built = std::make_unique<LiveBesideReference>();
    std::string unit;
    if (!write_generated_unit(fx.context, 0, "", unit, error) || !built->reference.build(unit, built->dir.path(), error))
        return nullptr;
    if (!generate_live(fx.context, runtime_inputs(sections), built->live)) {
        error = "live generation failed";
        return nullptr;
    }
    return built;
}

}  // namespace cvtest
