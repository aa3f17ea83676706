// Preset library files and the kinds' JSON forms: what a file written from a
// library holds, what loading a file adds, the errors a load reports instead of
// ending the program, and the light, material and scene members with their
// defaults and round trips; the checked number conversion.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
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

// Binary mode keeps line ends as they are on disk, so the tests can compare a saved file to the
// byte. A file that can't be opened gives an empty string, not an error.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream closes, and so flushes, when the function returns; the load that follows in loadText
// sees the complete text.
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
    // Capturing starts just before the load and ends right after it. gtest allows one stderr
    // capturer at a time, so each start needs its matching GetCapturedStderr before the next. The
    // message is taken even when `said` is null, which keeps expected errors out of the test
    // output.
    testing::internal::CaptureStderr();
    const bool ok = library.load(path);
    const std::string err = testing::internal::GetCapturedStderr();
    // The result is handed back unasserted, since callers use this helper for loads that must fail
    // as well as for those that must succeed.
    if (said != nullptr) *said = err;
    return ok;
}

template <class T>
std::string savedText(const VE64::PresetLibrary<T>& library) {
    cvtest::TempDir dir;
    const fs::path path = dir.path() / "library.json";
    // EXPECT and not ASSERT: gtest's fatal assertions return without a value and so can't be used
    // in a function that returns a string. After a failed save the text is still read and
    // returned, and the caller's own checks run on it.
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
        // Compared as a sequence, so the expected pairs stand in the order in which presetMap is
        // iterated.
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
        // A new library for each case: loads merge, so a shared one would carry the presets of
        // earlier cases into later ones.
        VE64::MaterialPresetLibrary library;
        // The load must succeed in every case, including the array document and the object without
        // "presets": valid JSON of another shape counts as holding no presets, not as an error.
        EXPECT_TRUE(loadText(library, c.file)) << c.name;
        std::vector<std::pair<std::string, bool>> got;
        for (const auto& [name, preset] : library.presetMap) got.push_back({name, preset.enabled});
        EXPECT_EQ(got, c.presets) << c.name;
    }
}

TEST(PresetLibraryFiles, NamesAndMembersInByteOrderFourSpacesAndShortestFloats) {
    VE64::ScenePresetLibrary library;
    // The two names differ in case on purpose. 'B' is byte 0x42 and 'a' is 0x61, so byte order
    // puts "B" first, while an order that ignores case would put "a" first.
    library.presetMap["a"] = VE64::PresetScene();
    library.presetMap["B"] = VE64::PresetScene();
    const std::string text = savedText(library);
    EXPECT_LT(text.find("\"name\": \"B\""), text.find("\"name\": \"a\"")) << text;
    EXPECT_LT(text.find("\"enabled\""), text.find("\"name\""));
    // rfind with position 0 can match only at the start of the text, so this is a prefix test. It
    // fixes the four-space indent at two levels of nesting.
    EXPECT_EQ(text.rfind("{\n    \"presets\": [\n        {\n", 0), 0u) << text;
    // The float 0.03f is widened to double before it is printed. The digits are the shortest that
    // read back as that double, which is why the file doesn't say 0.03.
    EXPECT_NE(text.find("\"ambientLightIntensity\": 0.029999999329447746"), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
}

TEST(PresetLibraryFiles, ADirectLoadMergesAndFailedLoadsAreReported) {
    VE64::MaterialPresetLibrary library;
    // 3 differs from the reader's default of 1, so the checks below can tell an untouched entry
    // from one that was read anew.
    library.presetMap["kept"].lightScale = 3.0f;
    library.presetMap["replaced"].lightScale = 3.0f;
    ASSERT_TRUE(loadText(library, R"({"presets": [{"name": "replaced", "description": {}}, {"name": "new", "description": {}}]})"));
    // "kept" and "replaced" were there and the file adds only "new", which makes three.
    EXPECT_EQ(library.presetMap.size(), 3u);
    EXPECT_EQ(library.presetMap.at("kept").lightScale, 3.0f);
    // An entry of the same name is replaced whole, not member by member: the file gives no
    // lightScale, so the value falls to the default 1 and the old 3 is gone.
    EXPECT_EQ(library.presetMap.at("replaced").lightScale, 1.0f);

    std::string said;
    // Not JSON: reported, the library kept.
    EXPECT_FALSE(loadText(library, "{\"presets\": [", &said));
    EXPECT_NE(said.find("Unable to read presets from"), std::string::npos) << said;
    // The count is unchanged because the text breaks off before it is a complete document, so no
    // entry is taken from it.
    EXPECT_EQ(library.presetMap.size(), 3u);
    // A wrong type: the entries before it stay, the error is reported.
    EXPECT_FALSE(loadText(library, R"({"presets": [{"name": "first", "description": {}}, {"name": 5}]})", &said));
    // The words come from the JSON library's own type error, raised when the number 5 is read as a
    // name. The load passes the message on to stderr and returns false.
    EXPECT_NE(said.find("type must be string"), std::string::npos) << said;
    EXPECT_EQ(library.presetMap.count("first"), 1u);
    // A file that is not there.
    testing::internal::CaptureStderr();
    // Called directly, since loadText always writes the file it loads.
    EXPECT_FALSE(library.load("/nonexistent/presets.json"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unable to open file at /nonexistent/presets.json.\n");
    testing::internal::CaptureStderr();
    // The directory doesn't exist, so no file can be created in it. The failure shows as a false
    // result and a message; only the message's beginning is checked, so more text may follow it.
    EXPECT_FALSE(library.save("/nonexistent/presets.json"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Unable to save file to /nonexistent/presets.json."),
              std::string::npos);
}

TEST(PresetNumbers, IntegersWrapRealsAreCheckedOtherTypesRefused) {
    // Integers keep their low bits: -1 becomes 0xFFFFFFFF and 0x1FFFFFFFF loses its top bit. Reals
    // are cut toward zero first, so 3.9 gives 3, and -2.5 gives -2, which is 0xFFFFFFFE in 32
    // bits. 4294967296.0 is 2^32, one past the largest 32-bit value, and is refused where an
    // integer would wrap. A string is refused even if it holds digits.
    struct Case {
        PresetJson value;
        // Width of the integer wanted; it sets both where integers wrap and which reals are too
        // large.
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
        // For refused values `result` is not looked at. Any exception passes; its type is not
        // fixed here.
        if (!c.ok) {
            EXPECT_ANY_THROW(VE64::presetInteger(c.value, c.bits)) << c.value.dump();
            continue;
        }
        EXPECT_EQ(VE64::presetInteger(c.value, c.bits), c.result) << c.value.dump();
    }
    // Through a library: an out-of-range mask is reported, not converted.
    VE64::DrawCallPresetLibrary library;
    std::string said;
    // The number sits inside the nested "mask" object, so this also shows that an exception thrown
    // deep in an entry comes out as a false result from the load.
    EXPECT_FALSE(loadText(library, R"({"presets": [{"name": "x", "mask": {"otherModeL": 1e40}}]})", &said));
    EXPECT_NE(said.find("does not fit 32 bits"), std::string::npos) << said;
}

// A float member may be written as a boolean: true reads as 1, false as 0.
TEST(PresetNumbers, ABooleanFloatIsOneOrZero) {
    // A braced list of pairs that each begin with a string becomes a JSON object, not an array of
    // arrays.
    const VE64::PresetJson entry = {{"on", true}, {"off", false}, {"half", 0.5}};
    // The fallback 7 equals none of the stored values, so a result of 7 can only mean that the key
    // was taken as absent.
    EXPECT_EQ(VE64::presetFloat(entry, "on", 7.0f), 1.0f);
    EXPECT_EQ(VE64::presetFloat(entry, "off", 7.0f), 0.0f);
    EXPECT_EQ(VE64::presetFloat(entry, "half", 7.0f), 0.5f);
    EXPECT_EQ(VE64::presetFloat(entry, "absent", 7.0f), 7.0f);
}

TEST(ScenePresetJson, DefaultsRoundTripAndArrays) {
    // Only a name: the reader's defaults, not the construction values.
    VE64::ScenePresetLibrary library;
    ASSERT_TRUE(loadText(library, R"({"presets": [{"name": "s"}]})"));
    const VE64::PresetScene& s = library.presetMap.at("s");
    EXPECT_FALSE(s.enabled);
    EXPECT_TRUE(s.estimateAmbientLight);
    EXPECT_EQ(s.ambientLightIntensity, 0.03f);
    // Here the two sets of defaults part: an absent key reads 0, while a constructed preset holds
    // 1.5, as checked below. "enabled" differs too, false when read and true when constructed.
    EXPECT_EQ(s.giDiffuseStrength, 0.0f);
    EXPECT_EQ(s.tonemapWhite, 0.0f);
    EXPECT_EQ(s.ambientBaseColor[0], 0.0f);
    const VE64::PresetScene made;
    EXPECT_EQ(made.giDiffuseStrength, 1.5f);
    EXPECT_TRUE(made.enabled);

    // A made preset written and read back keeps every value.
    VE64::ScenePresetLibrary out;
    out.presetMap["m"] = made;
    // Changes the last component of one array, so the round trip also has to carry a value that is
    // not the constructed one.
    out.presetMap["m"].ambientNoGIColor[2] = 7.25f;
    VE64::ScenePresetLibrary back;
    ASSERT_TRUE(loadText(back, savedText(out)));
    const VE64::PresetScene& b = back.presetMap.at("m");
    const VE64::PresetScene& o = out.presetMap["m"];
    EXPECT_EQ(b.enabled, o.enabled);
    EXPECT_EQ(b.estimateAmbientLight, o.estimateAmbientLight);
    // `got`, `want` and `counts` run in parallel: position f names the same member in all three,
    // and counts[f] says how many floats it has. Four colors of three and nine single values make
    // 21 floats.
    const float* got[] = {&b.ambientLightIntensity, b.ambientBaseColor, b.ambientNoGIColor, b.eyeLightDiffuseColor,
                          b.eyeLightSpecularColor, &b.giDiffuseStrength, &b.giBackgroundStrength, &b.tonemapExposure,
                          &b.tonemapWhite, &b.tonemapBlack, &b.minLuminance, &b.luminanceRange, &b.lumaUpdateTime};
    const float* want[] = {&o.ambientLightIntensity, o.ambientBaseColor, o.ambientNoGIColor, o.eyeLightDiffuseColor,
                           o.eyeLightSpecularColor, &o.giDiffuseStrength, &o.giBackgroundStrength, &o.tonemapExposure,
                           &o.tonemapWhite, &o.tonemapBlack, &o.minLuminance, &o.luminanceRange, &o.lumaUpdateTime};
    const int counts[] = {1, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1};
    // 13 is the length of the three arrays above. A member added to them needs this bound raised
    // as well, or it is not compared.
    for (int f = 0; f < 13; ++f)
        for (int i = 0; i < counts[f]; ++i) EXPECT_EQ(got[f][i], want[f][i]) << "member " << f;

    // [1, 2] is too short (reported), [1, 2, 3, 4] reads three, true reads 1.0.
    std::string said;
    EXPECT_FALSE(loadText(library, R"({"presets": [{"name": "t", "ambientBaseColor": [1, 2]}]})", &said));
    // The JSON library puts the name of its exception class in the message, so this finds the
    // failed access to the missing third element.
    EXPECT_NE(said.find("out_of_range"), std::string::npos) << said;
    ASSERT_TRUE(loadText(library, R"({"presets": [{"name": "u", "ambientBaseColor": [1, 2, 3, 4], "tonemapExposure": true}]})"));
    const VE64::PresetScene& u = library.presetMap.at("u");
    EXPECT_EQ(u.ambientBaseColor[0], 1.0f);
    EXPECT_EQ(u.ambientBaseColor[2], 3.0f);
    EXPECT_EQ(u.tonemapExposure, 1.0f);
}

// The floats of a scene preset, each under its member's name.
std::vector<std::pair<std::string, float>> sceneFloats(const VE64::PresetScene& s) {
    // The order of the calls below is the order in which expectSceneFloats expects its values;
    // moving one means moving the numbers in each list passed to it.
    std::vector<std::pair<std::string, float>> out;
    auto one = [&](const char* name, float v) { out.push_back({name, v}); };
    auto three = [&](const char* name, const float* v) {
        // Components get names such as "ambientBaseColor[2]", so a failure points to the exact
        // float.
        for (int i = 0; i < 3; ++i) out.push_back({std::string(name) + "[" + std::to_string(i) + "]", v[i]});
    };
    one("ambientLightIntensity", s.ambientLightIntensity);
    three("ambientBaseColor", s.ambientBaseColor);
    three("ambientNoGIColor", s.ambientNoGIColor);
    three("eyeLightDiffuseColor", s.eyeLightDiffuseColor);
    three("eyeLightSpecularColor", s.eyeLightSpecularColor);
    one("giDiffuseStrength", s.giDiffuseStrength);
    one("giBackgroundStrength", s.giBackgroundStrength);
    one("tonemapExposure", s.tonemapExposure);
    one("tonemapWhite", s.tonemapWhite);
    one("tonemapBlack", s.tonemapBlack);
    one("minLuminance", s.minLuminance);
    one("luminanceRange", s.luminanceRange);
    one("lumaUpdateTime", s.lumaUpdateTime);
    return out;
}

void expectSceneFloats(const VE64::PresetScene& s, const std::vector<float>& want) {
    const auto got = sceneFloats(s);
    // Guards the indexing of `want` below. A fatal assertion leaves only this helper; the calling
    // test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].second, want[i]) << got[i].first;
}

TEST(ScenePresetJson, EveryMemberHasItsConstructionAndItsReaderDefault) {
    // Bit patterns fix the expected floats exactly, without relying on how a decimal literal is
    // rounded.
    const float a = std::bit_cast<float>(0x3CF5C28Fu);  // 0.03
    const float d = std::bit_cast<float>(0x3C03126Fu);  // 0.008
    const float e = std::bit_cast<float>(0x3B83126Fu);  // 0.004
    const VE64::PresetScene made;
    EXPECT_TRUE(made.enabled);
    EXPECT_TRUE(made.estimateAmbientLight);
    // In sceneFloats order: seven times 0.03 for the intensity and the two ambient colors, three
    // 0.008 and three 0.004 for the eye light, then the eight single values 1.5, 0.5, 0.35, 1.05,
    // 0, 0.3, 0 and 1.1.
    expectSceneFloats(made, {a, a, a, a, a, a, a, d, d, d, e, e, e, 1.5f, 0.5f, std::bit_cast<float>(0x3EB33333u),
                             std::bit_cast<float>(0x3F866666u), 0.0f, std::bit_cast<float>(0x3E99999Au), 0.0f,
                             std::bit_cast<float>(0x3F8CCCCDu)});

    // An entry that lacks every member takes the reader's defaults, which are
    // not the construction values: no eye adaptation over time, no exposure.
    VE64::ScenePresetLibrary library;
    // "f" shows that the true default of estimateAmbientLight gives way to a false in the file.
    ASSERT_TRUE(loadText(library, R"({"presets": [{"name": "s"}, {"name": "f", "estimateAmbientLight": false}]})"));
    const VE64::PresetScene& s = library.presetMap.at("s");
    EXPECT_FALSE(s.enabled);
    EXPECT_TRUE(s.estimateAmbientLight);
    // The ambient intensity is the one float with a reader's default other than 0.
    expectSceneFloats(s, {a, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(library.presetMap.at("f").estimateAmbientLight);
}

TEST(LightPresetJson, AnEmptyDescriptionReadsEveryDefault) {
    VE64::LightPresetLibrary library;
    ASSERT_TRUE(loadText(library, R"({"presets": [{"name": "p", "lights": [
        {"name": "l", "description": {}, "enabled": true}]}]})"));
    const VE64::LightRecord& l = library.presetMap.at("p").lights.at("l").record;
    struct Field {
        const char* name;
        // The braces below build two kinds of vector. Two pointers select the range constructor
        // and copy three floats; a number such as {500} makes one element of that value, not 500
        // elements.
        std::vector<float> got, want;
    } const fields[] = {
        {"position", {l.position, l.position + 3}, {0, 0, 0}},
        {"direction", {l.direction, l.direction + 3}, {0, -10, 0}},
        {"diffuseColor", {l.diffuseColor, l.diffuseColor + 3}, {1, 1, 1}},
        {"attenuationRadius", {l.attenuationRadius}, {500}},
        {"pointRadius", {l.pointRadius}, {5}},
        // Both cosines 1: a point light. Read as anything less, every light
        // saved without the key would come back as a spot light.
        {"spotFalloffCosine", {l.spotFalloffCosine}, {1}},
        {"spotMaxCosine", {l.spotMaxCosine}, {1}},
        {"specularColor", {l.specularColor, l.specularColor + 3}, {0.5f, 0.5f, 0.5f}},
        {"shadowOffset", {l.shadowOffset}, {5}},
        {"attenuationExponent", {l.attenuationExponent}, {1}},
        {"flickerIntensity", {l.flickerIntensity}, {0}},
    };
    for (const Field& f : fields) EXPECT_EQ(f.got, f.want) << f.name;
    // An integer mask, so it is checked outside the float table. The default sets bit 0 alone.
    EXPECT_EQ(l.groupBits, 1u);
}

TEST(LightPresetJson, LightsByNameDefaultsAndTheEmptyList) {
    // A preset without lights is written with an empty list and read back.
    VE64::LightPresetLibrary library;
    library.presetMap["none"] = VE64::PresetLights();
    const std::string text = savedText(library);
    // The empty list has to be written out: an entry with no "lights" key is dropped on reading,
    // so without it this preset would not come back.
    EXPECT_NE(text.find("\"lights\": []"), std::string::npos) << text;
    VE64::LightPresetLibrary back;
    ASSERT_TRUE(loadText(back, text));
    EXPECT_EQ(back.presetMap.count("none"), 1u);
    // An element without "lights" is still refused.
    ASSERT_TRUE(loadText(back, R"({"presets": [{"name": "old", "enabled": true}]})"));
    // The load returned true all the same: such an entry is passed over without an error.
    EXPECT_EQ(back.presetMap.count("old"), 0u);

    ASSERT_TRUE(loadText(back, R"({"presets": [{"name": "p", "enabled": true, "lights": [
        {"name": "", "description": {"position": [9, 9, 9]}, "enabled": true},
        {"name": "b", "description": {"position": [1, 1, 1]}, "enabled": true},
        {"name": "b", "description": {}, "enabled": false},
        {"name": "A", "description": {"groupBits": 6}, "enabled": true}]}]})"));
    const VE64::PresetLights& p = back.presetMap.at("p");
    // Four elements leave two lights: the one with the empty name is skipped and the two named "b"
    // become one.
    ASSERT_EQ(p.lights.size(), 2u);
    EXPECT_EQ(p.lights.begin()->first, "A") << "byte order";
    const VE64::LightEntry& b = p.lights.at("b");
    EXPECT_FALSE(b.enabled) << "the later one wins";
    const VE64::LightRecord& l = b.record;
    // The second "b" has an empty description, and its defaults replace the first one's record
    // completely: position is 0 again, not 1.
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
    // Bits 1 and 2: the value in the file replaces the default 1 and is not combined with it.
    EXPECT_EQ(p.lights.at("A").record.groupBits, 6u);

    // A light entry without a description (or without a name) has nothing to be
    // kept under: it is passed over and the lights after it load.
    ASSERT_TRUE(loadText(back, R"({"presets": [{"name": "q", "enabled": true, "lights": [
        {"name": "no description", "enabled": true}, {"description": {}, "enabled": true},
        {"name": "kept", "description": {"pointRadius": 9}, "enabled": true}]}]})"));
    const VE64::PresetLights& q = back.presetMap.at("q");
    ASSERT_EQ(q.lights.size(), 1u);
    EXPECT_EQ(q.lights.at("kept").record.pointRadius, 9.0f);

    // Written in byte order of names, read back exactly.
    const std::string again = savedText(back);
    EXPECT_LT(again.find("\"name\": \"A\""), again.find("\"name\": \"b\""));
    VE64::LightPresetLibrary third;
    ASSERT_TRUE(loadText(third, again));
    // The whole record is compared byte by byte, so members not named in this test count too.
    EXPECT_EQ(std::memcmp(&third.presetMap.at("p").lights.at("A").record, &p.lights.at("A").record,
                          sizeof(VE64::LightRecord)),
              0);
}

// The nineteen attributes of a material's "description" in the form a file
// holds them: plain numbers, arrays of three and four, integer masks.
TEST(MaterialPresetJson, EveryAttributeReadsFromItsKeyOrTakesItsDefault) {
    // Every number in the entry is different, so two swapped keys or components would show. All
    // are whole or end in .5, which a float holds exactly, so plain equality works.
    VE64::MaterialPresetLibrary library;
    ASSERT_TRUE(loadText(library, R"({"presets": [{"name": "all", "description": {
        "rspLightDiffuseMix": 0.5, "ignoreNormalFactor": 1.5, "uvDetailScale": 2.5, "reflectionFactor": 3.5,
        "reflectionFresnelFactor": 4.5, "roughnessFactor": 5.5, "refractionFactor": 6.5,
        "shadowCatcherFactor": 7.5, "specularColor": [8, 9, 10], "specularExponent": 11.5,
        "solidAlphaMultiplier": 12.5, "shadowAlphaMultiplier": 13.5, "depthOrderBias": 14.5,
        "depthDecalBias": 15.5, "shadowRayBias": 16.5, "selfLight": [17, 18, 19], "lightGroupMaskBits": 4026531840,
        "diffuseColorMix": [20, 21, 22, 23], "enabledAttributes": 327681}},
        {"name": "none", "description": {}}]})"));
    // Flattens the seventeen float attributes to 24 values in one fixed order, which both expected
    // lists below follow. The two masks are integers and are compared separately.
    auto floatsOf = [](const VE64::MaterialAttributes& a) {
        return std::vector<float>{a.rspLightDiffuseMix, a.ignoreNormalFactor, a.uvDetailScale, a.reflectionFactor,
                                  a.reflectionFresnelFactor, a.roughnessFactor, a.refractionFactor,
                                  a.shadowCatcherFactor, a.specularColor[0], a.specularColor[1], a.specularColor[2],
                                  a.specularExponent, a.solidAlphaMultiplier, a.shadowAlphaMultiplier,
                                  a.depthOrderBias, a.depthDecalBias, a.shadowRayBias, a.selfLight[0],
                                  a.selfLight[1], a.selfLight[2], a.diffuseColorMix[0], a.diffuseColorMix[1],
                                  a.diffuseColorMix[2], a.diffuseColorMix[3]};
    };
    const VE64::MaterialAttributes& all = library.presetMap.at("all").attributes;
    EXPECT_EQ(floatsOf(all), (std::vector<float>{0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8, 9, 10, 11.5f,
                                                 12.5f, 13.5f, 14.5f, 15.5f, 16.5f, 17, 18, 19, 20, 21, 22, 23}));
    // 4026531840 in the file. It is above the largest signed 32-bit value, so it must arrive as
    // unsigned with its top bits intact.
    EXPECT_EQ(all.lightGroupMaskBits, 0xF0000000u);
    // 327681 in the file: bits 0, 16 and 18.
    EXPECT_EQ(all.enabledAttributes, 0x50001u);
    const VE64::MaterialAttributes& none = library.presetMap.at("none").attributes;
    // The six ones are the three components of specularColor, then specularExponent and the two
    // alpha multipliers; every other float defaults to 0.
    EXPECT_EQ(floatsOf(none), (std::vector<float>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
                                                  0, 0}));
    EXPECT_EQ(none.lightGroupMaskBits, 0u);
    EXPECT_EQ(none.enabledAttributes, 0u);
}

TEST(MaterialPresetJson, DescriptionRequiredDefaultsAndValuesKeptWithTheirBitsOff) {
    VE64::MaterialPresetLibrary library;
    ASSERT_TRUE(loadText(library, R"({"presets": [{"name": "no description", "enabled": true},
                                                 {"name": "m", "enabled": true, "description": {}}]})"));
    // Unlike a scene, which loads from its name alone, a material without "description" is left
    // out, and the load still succeeds.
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
    EXPECT_EQ(m.lightPresetName, "");
    const std::pair<const char*, float> tints[] = {{"lightPrimColorTint", m.lightPrimColorTint},
                                                   {"lightPrimAlphaAttenuation", m.lightPrimAlphaAttenuation},
                                                   {"lightEnvColorTint", m.lightEnvColorTint},
                                                   {"lightEnvAlphaAttenuation", m.lightEnvAlphaAttenuation}};
    for (const auto& [name, value] : tints) EXPECT_EQ(value, 0.0f) << name << ": no tint without its key";
    const VE64::PresetMaterial made;
    // The 1 seen above comes from the reader, not from the type: a material built in code starts
    // with specularColor at 0.
    EXPECT_EQ(made.attributes.specularColor[1], 0.0f) << "constructed: all 0";

    VE64::MaterialPresetLibrary out;
    VE64::PresetMaterial& w = out.presetMap["w"];
    w.attributes.roughnessFactor = 0.25f;     // bit off: still written
    w.attributes.lightGroupMaskBits = 0xF0F0F0F0u;
    // Only the selfLight bit is set, so the roughness, group mask and color mix set here are all
    // switched off and must still survive the file.
    w.attributes.enabledAttributes = VE64::MaterialAttributes::kSelfLight;
    w.attributes.diffuseColorMix[3] = 0.5f;
    w.lightPresetName = "lamp";
    w.lightEnvColorTint = 0.75f;
    // The opposite of the reader's default, as are the non-empty light name and the non-zero tint:
    // a key lost in writing or reading would fall back to its default and fail below.
    w.interpolationEnabled = false;
    VE64::MaterialPresetLibrary back;
    ASSERT_TRUE(loadText(back, savedText(out)));
    const VE64::PresetMaterial& r = back.presetMap.at("w");
    // Covers all attributes at once, including those left at 0 here although their reader's
    // default is 1, such as specularColor. They match only if zeros are written out too.
    EXPECT_EQ(std::memcmp(&r.attributes, &w.attributes, sizeof(VE64::MaterialAttributes)), 0);
    EXPECT_EQ(r.lightPresetName, "lamp");
    EXPECT_EQ(r.lightEnvColorTint, 0.75f);
    EXPECT_FALSE(r.interpolationEnabled);
}

}  // namespace
