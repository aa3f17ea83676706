// Preset library files and the kinds' JSON forms: what a file written from a
// library holds, what loading a file adds, the errors a load reports instead of
// ending the program, and the light, material and scene members with their
// defaults and round trips; the checked number conversion.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "renderer/frame/draw_call_presets.h"
#include "renderer/frame/light_presets.h"
#include "renderer/frame/material_presets.h"
#include "renderer/frame/scene_presets.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using VE64::PresetJson;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Loads `text` into `library` through a file; what the load returned and said.
template <class T>
bool loadText(VE64::PresetLibrary<T>& library, const std::string& text, std::string* said = nullptr) {
    cvtest::TempDir dir;
    const fs::path path = dir.path() / "library.json";
    writeText(path, text);
    testing::internal::CaptureStderr();
    const bool ok = library.load(path);
    const std::string err = testing::internal::GetCapturedStderr();
    if (said != nullptr) *said = err;
    return ok;
}

template <class T>
std::string savedText(const VE64::PresetLibrary<T>& library) {
    cvtest::TempDir dir;
    const fs::path path = dir.path() / "library.json";
    EXPECT_TRUE(library.save(path));
    EXPECT_FALSE(fs::exists(dir.path() / "library.json.temp")) << "written beside it, then moved";
    return readText(path);
}

TEST(PresetLibraryFiles, WhatAFileHoldsAndWhatALoadAdds) {
    // An empty library is the bare document "null"; loading it reads nothing.
    VE64::ScenePresetLibrary empty;
    EXPECT_EQ(savedText(empty), "null\n");
    EXPECT_TRUE(loadText(empty, "null\n"));
    EXPECT_TRUE(empty.presetMap.empty());

    struct Case {
        const char* name;
        std::string file;
        std::vector<std::pair<std::string, bool>> presets;  // name, enabled
    } const cases[] = {
        {"duplicates: the later wins",
         R"({"presets": [{"name": "a", "enabled": true, "description": {}}, {"name": "a", "enabled": false, "description": {}}]})",
         {{"a", false}}},
        {"empty and missing names are skipped",
         R"({"presets": [{"name": "", "enabled": true, "description": {}}, {"enabled": true, "description": {}}, {"name": "b", "description": {}}]})",
         {{"b", false}}},  // a missing "enabled" reads false
        {"presets as an object's values", R"({"presets": {"x": {"name": "c", "enabled": true, "description": {}}}})",
         {{"c", true}}},
        {"no presets member", R"({"other": 1})", {}},
        {"not an object", "[1, 2]", {}},
    };
    for (const Case& c : cases) {
        VE64::MaterialPresetLibrary library;
        EXPECT_TRUE(loadText(library, c.file)) << c.name;
        std::vector<std::pair<std::string, bool>> got;
        for (const auto& [name, preset] : library.presetMap) got.push_back({name, preset.enabled});
        EXPECT_EQ(got, c.presets) << c.name;
    }
}

TEST(PresetLibraryFiles, NamesAndMembersInByteOrderFourSpacesAndShortestFloats) {
    VE64::ScenePresetLibrary library;
    library.presetMap["a"] = VE64::PresetScene();
    library.presetMap["B"] = VE64::PresetScene();
    const std::string text = savedText(library);
    EXPECT_LT(text.find("\"name\": \"B\""), text.find("\"name\": \"a\"")) << text;
    EXPECT_LT(text.find("\"enabled\""), text.find("\"name\""));
    EXPECT_EQ(text.rfind("{\n    \"presets\": [\n        {\n", 0), 0u) << text;
    EXPECT_NE(text.find("\"ambientLightIntensity\": 0.029999999329447746"), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
}

TEST(PresetLibraryFiles, ADirectLoadMergesAndFailedLoadsAreReported) {
    VE64::MaterialPresetLibrary library;
    library.presetMap["kept"].lightScale = 3.0f;
    library.presetMap["replaced"].lightScale = 3.0f;
    ASSERT_TRUE(loadText(library, R"({"presets": [{"name": "replaced", "description": {}}, {"name": "new", "description": {}}]})"));
    EXPECT_EQ(library.presetMap.size(), 3u);
    EXPECT_EQ(library.presetMap.at("kept").lightScale, 3.0f);
    EXPECT_EQ(library.presetMap.at("replaced").lightScale, 1.0f);

    std::string said;
    // Not JSON: reported, the library kept.
    EXPECT_FALSE(loadText(library, "{\"presets\": [", &said));
    EXPECT_NE(said.find("Unable to read presets from"), std::string::npos) << said;
    EXPECT_EQ(library.presetMap.size(), 3u);
    // A wrong type: the entries before it stay, the error is reported.
    EXPECT_FALSE(loadText(library, R"({"presets": [{"name": "first", "description": {}}, {"name": 5}]})", &said));
    EXPECT_NE(said.find("type must be string"), std::string::npos) << said;
    EXPECT_EQ(library.presetMap.count("first"), 1u);
    // A file that is not there.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(library.load("/nonexistent/presets.json"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unable to open file at /nonexistent/presets.json.\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(library.save("/nonexistent/presets.json"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Unable to save file to /nonexistent/presets.json."),
              std::string::npos);
}

TEST(PresetNumbers, IntegersWrapRealsAreCheckedOtherTypesRefused) {
    struct Case {
        PresetJson value;
        uint32_t bits;
        bool ok;
        uint64_t result;
    } const cases[] = {
        {7, 32, true, 7},
        {-1, 32, true, 0xFFFFFFFFu},
        {uint64_t(0x1FFFFFFFFull), 32, true, 0xFFFFFFFFu},
        {3.9, 32, true, 3},
        {-2.5, 32, true, 0xFFFFFFFEu},
        {true, 32, true, 1},
        {1e30, 32, false, 0},
        {4294967296.0, 32, false, 0},
        {1e300, 64, false, 0},
        {std::numeric_limits<double>::infinity(), 64, false, 0},
        {"12", 32, false, 0},
    };
    for (const Case& c : cases) {
        if (!c.ok) {
            EXPECT_ANY_THROW(VE64::presetInteger(c.value, c.bits)) << c.value.dump();
            continue;
        }
        EXPECT_EQ(VE64::presetInteger(c.value, c.bits), c.result) << c.value.dump();
    }
    // Through a library: an out-of-range mask is reported, not converted.
    VE64::DrawCallPresetLibrary library;
    std::string said;
    EXPECT_FALSE(loadText(library, R"({"presets": [{"name": "x", "mask": {"otherModeL": 1e40}}]})", &said));
    EXPECT_NE(said.find("does not fit 32 bits"), std::string::npos) << said;
}

TEST(ScenePresetJson, DefaultsRoundTripAndArrays) {
    // Only a name: the reader's defaults, not the construction values.
    VE64::ScenePresetLibrary library;
    ASSERT_TRUE(loadText(library, R"({"presets": [{"name": "s"}]})"));
    const VE64::PresetScene& s = library.presetMap.at("s");
    EXPECT_FALSE(s.enabled);
    EXPECT_TRUE(s.estimateAmbientLight);
    EXPECT_EQ(s.ambientLightIntensity, 0.03f);
    EXPECT_EQ(s.giDiffuseStrength, 0.0f);
    EXPECT_EQ(s.tonemapWhite, 0.0f);
    EXPECT_EQ(s.ambientBaseColor[0], 0.0f);
    const VE64::PresetScene made;
    EXPECT_EQ(made.giDiffuseStrength, 1.5f);
    EXPECT_TRUE(made.enabled);

    // A made preset written and read back keeps every value.
    VE64::ScenePresetLibrary out;
    out.presetMap["m"] = made;
    out.presetMap["m"].ambientNoGIColor[2] = 7.25f;
    VE64::ScenePresetLibrary back;
    ASSERT_TRUE(loadText(back, savedText(out)));
    const VE64::PresetScene& b = back.presetMap.at("m");
    const VE64::PresetScene& o = out.presetMap["m"];
    EXPECT_EQ(b.enabled, o.enabled);
    EXPECT_EQ(b.estimateAmbientLight, o.estimateAmbientLight);
    const float* got[] = {&b.ambientLightIntensity, b.ambientBaseColor, b.ambientNoGIColor, b.eyeLightDiffuseColor,
                          b.eyeLightSpecularColor, &b.giDiffuseStrength, &b.giBackgroundStrength, &b.tonemapExposure,
                          &b.tonemapWhite, &b.tonemapBlack, &b.minLuminance, &b.luminanceRange, &b.lumaUpdateTime};
    const float* want[] = {&o.ambientLightIntensity, o.ambientBaseColor, o.ambientNoGIColor, o.eyeLightDiffuseColor,
                           o.eyeLightSpecularColor, &o.giDiffuseStrength, &o.giBackgroundStrength, &o.tonemapExposure,
                           &o.tonemapWhite, &o.tonemapBlack, &o.minLuminance, &o.luminanceRange, &o.lumaUpdateTime};
    const int counts[] = {1, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int f = 0; f < 13; ++f)
        for (int i = 0; i < counts[f]; ++i) EXPECT_EQ(got[f][i], want[f][i]) << "member " << f;

    // [1, 2] is too short (reported), [1, 2, 3, 4] reads three, true reads 1.0.
    std::string said;
    EXPECT_FALSE(loadText(library, R"({"presets": [{"name": "t", "ambientBaseColor": [1, 2]}]})", &said));
    EXPECT_NE(said.find("out_of_range"), std::string::npos) << said;
    ASSERT_TRUE(loadText(library, R"({"presets": [{"name": "u", "ambientBaseColor": [1, 2, 3, 4], "tonemapExposure": true}]})"));
    const VE64::PresetScene& u = library.presetMap.at("u");
    EXPECT_EQ(u.ambientBaseColor[0], 1.0f);
    EXPECT_EQ(u.ambientBaseColor[2], 3.0f);
    EXPECT_EQ(u.tonemapExposure, 1.0f);
}

TEST(LightPresetJson, LightsByNameDefaultsAndTheEmptyList) {
    // A preset without lights is written with an empty list and read back.
    VE64::LightPresetLibrary library;
    library.presetMap["none"] = VE64::PresetLights();
    const std::string text = savedText(library);
    EXPECT_NE(text.find("\"lights\": []"), std::string::npos) << text;
    VE64::LightPresetLibrary back;
    ASSERT_TRUE(loadText(back, text));
    EXPECT_EQ(back.presetMap.count("none"), 1u);
    // An element without "lights" is still refused.
    ASSERT_TRUE(loadText(back, R"({"presets": [{"name": "old", "enabled": true}]})"));
    EXPECT_EQ(back.presetMap.count("old"), 0u);

    ASSERT_TRUE(loadText(back, R"({"presets": [{"name": "p", "enabled": true, "lights": [
        {"name": "", "description": {"position": [9, 9, 9]}, "enabled": true},
        {"name": "b", "description": {"position": [1, 1, 1]}, "enabled": true},
        {"name": "b", "description": {}, "enabled": false},
        {"name": "A", "description": {"groupBits": 6}, "enabled": true}]}]})"));
    const VE64::PresetLights& p = back.presetMap.at("p");
    ASSERT_EQ(p.lights.size(), 2u);
    EXPECT_EQ(p.lights.begin()->first, "A") << "byte order";
    const VE64::LightEntry& b = p.lights.at("b");
    EXPECT_FALSE(b.enabled) << "the later one wins";
    const VE64::LightRecord& l = b.record;
    EXPECT_EQ(l.position[0], 0.0f);
    EXPECT_EQ(l.direction[1], -10.0f);
    EXPECT_EQ(l.diffuseColor[2], 1.0f);
    EXPECT_EQ(l.attenuationRadius, 500.0f);
    EXPECT_EQ(l.pointRadius, 5.0f);
    EXPECT_EQ(l.spotFalloffCosine, 1.0f);
    EXPECT_EQ(l.specularColor[0], 0.5f);
    EXPECT_EQ(l.shadowOffset, 5.0f);
    EXPECT_EQ(l.attenuationExponent, 1.0f);
    EXPECT_EQ(l.flickerIntensity, 0.0f);
    EXPECT_EQ(l.groupBits, 1u);
    EXPECT_EQ(p.lights.at("A").record.groupBits, 6u);

    // Written in byte order of names, read back exactly.
    const std::string again = savedText(back);
    EXPECT_LT(again.find("\"name\": \"A\""), again.find("\"name\": \"b\""));
    VE64::LightPresetLibrary third;
    ASSERT_TRUE(loadText(third, again));
    EXPECT_EQ(std::memcmp(&third.presetMap.at("p").lights.at("A").record, &p.lights.at("A").record,
                          sizeof(VE64::LightRecord)),
              0);
}

TEST(MaterialPresetJson, DescriptionRequiredDefaultsAndValuesKeptWithTheirBitsOff) {
    VE64::MaterialPresetLibrary library;
    ASSERT_TRUE(loadText(library, R"({"presets": [{"name": "no description", "enabled": true},
                                                 {"name": "m", "enabled": true, "description": {}}]})"));
    EXPECT_EQ(library.presetMap.count("no description"), 0u);
    const VE64::PresetMaterial& m = library.presetMap.at("m");
    EXPECT_EQ(m.attributes.enabledAttributes, 0u);
    EXPECT_EQ(m.attributes.specularColor[1], 1.0f);
    EXPECT_EQ(m.attributes.specularExponent, 1.0f);
    EXPECT_EQ(m.attributes.solidAlphaMultiplier, 1.0f);
    EXPECT_EQ(m.attributes.shadowAlphaMultiplier, 1.0f);
    EXPECT_EQ(m.attributes.roughnessFactor, 0.0f);
    EXPECT_EQ(m.lightScale, 1.0f);
    EXPECT_TRUE(m.interpolationEnabled);
    const VE64::PresetMaterial made;
    EXPECT_EQ(made.attributes.specularColor[1], 0.0f) << "constructed: all 0";

    VE64::MaterialPresetLibrary out;
    VE64::PresetMaterial& w = out.presetMap["w"];
    w.attributes.roughnessFactor = 0.25f;     // bit off: still written
    w.attributes.lightGroupMaskBits = 0xF0F0F0F0u;
    w.attributes.enabledAttributes = VE64::MaterialAttributes::kSelfLight;
    w.attributes.diffuseColorMix[3] = 0.5f;
    w.lightPresetName = "lamp";
    w.lightEnvColorTint = 0.75f;
    w.interpolationEnabled = false;
    VE64::MaterialPresetLibrary back;
    ASSERT_TRUE(loadText(back, savedText(out)));
    const VE64::PresetMaterial& r = back.presetMap.at("w");
    EXPECT_EQ(std::memcmp(&r.attributes, &w.attributes, sizeof(VE64::MaterialAttributes)), 0);
    EXPECT_EQ(r.lightPresetName, "lamp");
    EXPECT_EQ(r.lightEnvColorTint, 0.75f);
    EXPECT_FALSE(r.interpolationEnabled);
}

}  // namespace
