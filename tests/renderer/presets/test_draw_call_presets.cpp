// Draw-call presets: the key of a draw call, matching as a table of presets
// against keys, the older JSON forms, the match cache, and the workload
// builder's preset steps on a synthetic workload (world lights, materials by
// mask, the interpolation flag, object lights placed and tinted).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "renderer/frame/draw_call_presets.h"
#include "renderer/frame/workload.h"
#include "renderer/display_lists/state/preset_steps.h"
#include "tests/support/temp_dir.h"

namespace {

using VE64::DrawCallKey;
using VE64::DrawCallMask;
using VE64::PresetDrawCall;
using VE64::PresetJson;

// Builds a key from a short hash list, filling tmemHashes from slot 0 in list order; slots not
// listed keep DrawCallKey's defaults. There is no bounds check here, so a list may hold at most as
// many hashes as the array, which the tests below walk as eight entries.
DrawCallKey key(std::initializer_list<uint64_t> hashes, uint32_t combineL = 0, uint32_t combineH = 0) {
    DrawCallKey k;
    int i = 0;
    for (uint64_t h : hashes) k.tmemHashes[i++] = h;
    k.combineL = combineL;
    k.combineH = combineH;
    return k;
}

// The tests argument replaces the attribute bits that full() put in the mask, so it must be
// assigned after it. The other mask words stay full, which means a selected test compares whole
// words unless the caller narrows them afterwards.
PresetDrawCall preset(const DrawCallKey& k, uint64_t tests, const std::string& material = "m") {
    PresetDrawCall p;
    p.key = k;
    p.mask = DrawCallMask::full();
    p.mask.attribute = tests;
    p.materialPresetName = material;
    return p;
}

// Each tile of the call has its own slot, so a skipped tile leaves a zero in place and later
// hashes do not move up. With firstTile 1, slot n comes from tile 1 + n: tiles 3 and 4 leave slots
// 2 and 3 zero, and slot 7 is tile 8.
TEST(DrawCallKey, FromACallSkipsCopiesAndZeroHashesAndKeepsTheTailZero) {
    std::vector<VE64::DrawCallTile> tiles(12);
    for (uint32_t i = 0; i < 12; ++i) tiles[i].textureReference = 0x100 + i;
    tiles[3].fromFramebuffer = true;  // a tile copy's id, not a TMEM hash
    tiles[4].textureReference = 0;
    VE64::DrawCall call;
    call.firstTile = 1;
    // Ten tiles for eight slots: tiles 9 and 10 have no place in the key.
    call.tileCount = 10;
    // The two halves differ so that a swap would show: the low 32 bits must land in combineL and
    // the high 32 bits in combineH. The other mode below is split the same way.
    call.combine = 0x1111111122222222ull;
    call.otherMode = 0x3333333344444444ull;
    call.geometryMode = 0x55;
    const DrawCallKey k = DrawCallKey::fromDrawCall(call, tiles);
    const uint64_t expected[8] = {0x101, 0x102, 0, 0, 0x105, 0x106, 0x107, 0x108};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(k.tmemHashes[i], expected[i]) << i;
    EXPECT_EQ(k.combineL, 0x22222222u);
    EXPECT_EQ(k.combineH, 0x11111111u);
    EXPECT_EQ(k.otherModeL, 0x44444444u);
    EXPECT_EQ(k.otherModeH, 0x33333333u);
    EXPECT_EQ(k.geometryMode, 0x55u);
    EXPECT_EQ(k.tail, 0u);
    // Tiles past the table are not read.
    call.tileCount = 40;
    EXPECT_EQ(DrawCallKey::fromDrawCall(call, tiles).tmemHashes[7], 0x108u);
}

// Each row pairs a preset with a call key and turns on at most one attribute test. Hashes are
// compared as sets without their zeros, so order and gaps do not matter, but a hash present on one
// side alone rejects the call.
TEST(DrawCallPresetMatching, TestsOfTheMask) {
    constexpr uint64_t kTex = DrawCallMask::kTextureHashes, kComb = DrawCallMask::kCombine,
                       kOther = DrawCallMask::kOtherMode, kGeo = DrawCallMask::kGeometryMode;
    // These two calls differ from the empty preset key in a single field, so each can be rejected
    // by one test alone. The last row reuses the geometry key with the other-mode test on, to show
    // that an untested field is ignored.
    DrawCallKey otherMode = key({});
    otherMode.otherModeL = 0x10;
    DrawCallKey geometry = key({});
    geometry.geometryMode = 4;
    struct Case {
        const char* name;
        PresetDrawCall preset;
        DrawCallKey call;
        bool matches;
    } const cases[] = {
        {"attribute 0 matches anything", preset(key({1}, 1, 1), 0), key({9}, 2, 2), true},
        {"combine: both words equal", preset(key({}, 7, 5), kComb), key({}, 7, 5), true},
        {"combine: only the low word equal (no match any more)", preset(key({}, 7, 5), kComb), key({}, 7, 6), false},
        {"combine: only the high word equal", preset(key({}, 7, 5), kComb), key({}, 8, 5), false},
        {"hashes in another order", preset(key({0xA, 0xB}), kTex), key({0xB, 0xA}), true},
        {"a zero entry in the preset (now a match)", preset(key({0xA, 0, 0xB}), kTex), key({0xA, 0xB}), true},
        {"a zero entry in the call", preset(key({0xA, 0xB}), kTex), key({0xA, 0, 0xB}), true},
        {"a hash missing from the call", preset(key({0xA, 0xB}), kTex), key({0xA}), false},
        {"an extra hash in the call", preset(key({0xA}), kTex), key({0xA, 0xB}), false},
        {"other mode compared", preset(key({}), kOther), otherMode, false},
        {"geometry mode compared", preset(key({}), kGeo), geometry, false},
        {"geometry mode not tested", preset(key({}), kOther), geometry, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.preset.matches(c.call), c.matches) << c.name;
    // A mode bit outside the mask is not compared.
    PresetDrawCall masked = preset(key({}), kOther);
    // The preset has other mode 0 and the call 0x10. Under the mask 0x0F both reduce to 0 and
    // match, while the same pair failed in the table above under the full mask.
    masked.mask.otherModeL = 0x0F;
    EXPECT_TRUE(masked.matches(otherMode));
}

// Reads each older form, checks the key and mask it yields, then writes the preset and reads it
// back. The written text must hold none of the old names, and the second reading must give the
// same key and attribute bits, so converting an entry loses neither.
TEST(DrawCallPresetJson, TheOlderFormsAreReadNeverWritten) {
    struct Case {
        const char* name;
        const char* entry;
        DrawCallKey key;
        uint64_t attribute;
    };
    // The expected key for an entry with textureHashes: all ones in every hash slot. That entry
    // also carries tmemHashes [5], so the row shows that the older name decides the hashes even
    // when both are there.
    DrawCallKey all;
    for (uint64_t& h : all.tmemHashes) h = ~uint64_t{0};
    DrawCallKey first8 = key({1, 2, 3, 4, 5, 6, 7, 8});
    // The single combine number packs both words: 21474836487 is 5 x 4294967296 + 7, so the low
    // word is 7 and the high word 5, which is key({}, 7, 5). An enabledAttributes of -1 turns on
    // all 64 attribute bits.
    const Case cases[] = {
        {"textureHashes", R"({"key": {"textureHashes": [1], "tmemHashes": [5]}, "mask": {"attribute": 256}})", all, 256},
        {"ten hashes keep eight", R"({"key": {"tmemHashes": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]}})", first8, 0},
        {"one hash and seven zeros", R"({"key": {"tmemHashes": [1]}})", key({1}), 0},
        {"combine", R"({"key": {"combine": 21474836487}})", key({}, 7, 5), 0},
        {"filter with -1", R"({"filter": {"combine": 21474836487, "enabledAttributes": -1}})", key({}, 7, 5),
         ~uint64_t{0}},
        {"filter with 10", R"({"filter": {"enabledAttributes": 10}})", key({}), 10},
    };
    for (const Case& c : cases) {
        PresetJson entry = PresetJson::parse(c.entry);
        PresetDrawCall p;
        ASSERT_TRUE(p.readJson(entry)) << c.name;
        EXPECT_TRUE(p.key == c.key) << c.name;
        EXPECT_EQ(p.mask.attribute, c.attribute) << c.name;
        // rfind with position 0 is a starts-with test, picking the rows in the filter form. That
        // form has no mask of its own, so the other-mode mask must come out full.
        if (std::string(c.name).rfind("filter", 0) == 0) {
            EXPECT_EQ(p.mask.otherModeL, 0xFFFFFFFFu) << c.name;
        }
        PresetJson written;
        p.writeJson(written);
        const std::string text = written.dump();
        // The quotes around combine are part of the search, so it finds that exact JSON key and
        // not a longer name that starts with the same word.
        for (const char* old : {"filter", "enabledAttributes", "textureHashes", "\"combine\""})
            EXPECT_EQ(text.find(old), std::string::npos) << c.name << ": " << text;
        PresetDrawCall back;
        ASSERT_TRUE(back.readJson(written));
        EXPECT_TRUE(back.key == p.key) << c.name;
        EXPECT_EQ(back.mask.attribute, p.mask.attribute);
    }
}

// findMaterials returns indices into matchedMaterials, one for each preset that applies. The
// answer is remembered per key, so edits to presetMap show up for a key already seen only after
// clearMatches.
TEST(DrawCallPresetLibrary, TheCacheAnswersInNameOrderUntilCleared) {
    VE64::DrawCallPresetLibrary library;
    std::map<std::string, VE64::PresetMaterial> materials;
    const DrawCallKey k = key({0xA});
    // An empty library: an empty answer, the hash recorded.
    EXPECT_TRUE(library.findMaterials(k, materials).empty());
    // A key that matched nothing is recorded too, so the empty answer would be repeated for it
    // later.
    EXPECT_EQ(library.evaluatedKeyHashes.size(), 1u);

    materials["shiny"].lightScale = 2.0f;
    materials["off"].enabled = false;
    // Needed because k was already answered as empty above; without this the presets added next
    // would not be looked at for it.
    library.clearMatches();
    library.presetMap["b"] = preset(k, 0, "shiny");
    library.presetMap["a"] = preset(k, 0, "shiny");
    library.presetMap["c"] = preset(k, 0, "off");       // a disabled material still applies
    library.presetMap["d"] = preset(k, 0, "missing");   // names no material
    library.presetMap["e"] = preset(k, 0, "shiny");
    library.presetMap["e"].enabled = false;             // a disabled preset
    const std::vector<uint32_t> first = library.findMaterials(k, materials);
    // Walking by name: a and b both give shiny, stored once at index 0; c gives off at index 1; d
    // and e add nothing. Presets sharing a material repeat its index rather than storing a second
    // copy.
    EXPECT_EQ(first, (std::vector<uint32_t>{0, 0, 1}));
    ASSERT_EQ(library.matchedMaterials.size(), 2u);
    EXPECT_EQ(library.matchedMaterials[0].lightScale, 2.0f);
    EXPECT_FALSE(library.matchedMaterials[1].enabled);

    // Seen keys are answered from the cache: a new preset is not looked at.
    library.presetMap["0"] = preset(k, 0, "off");
    EXPECT_EQ(library.findMaterials(k, materials), first);
    // Replaces the stored copy in matchedMaterials under the same index, so cached answers stay
    // valid and pick up the new values without a new walk.
    library.updateMaterial("shiny", materials["off"]);
    EXPECT_FALSE(library.matchedMaterials[0].enabled);
    // A name that no match has stored is ignored and does not add an entry.
    library.updateMaterial("unknown", materials["shiny"]);
    EXPECT_EQ(library.matchedMaterials.size(), 2u);
    // After clearMatches the presets are walked again, from index 0.
    library.clearMatches();
    // The digit sorts before the letters, so preset 0 is walked first and off takes index 0.
    // Presets a and b then give shiny at index 1, and c finds off again at index 0. An index is
    // therefore good only until the next clearMatches.
    EXPECT_EQ(library.findMaterials(k, materials), (std::vector<uint32_t>{0, 1, 1, 0}));
    EXPECT_EQ(library.matchedMaterials[0].enabled, false) << "\"off\" is now first, by the name \"0\"";
}

// A workload with one perspective call whose world transform translates by (10, 0, 0).
struct PresetWorkload {
    VE64::Workload w;
    VE64::PresetLibraries presets;
    PresetWorkload() {
        w.addFramebufferPair(0x100000, 0, 2, 320, 0);
        w.pairs.back().addProjection(0, VE64::Projection::kPerspective);
        VE64::DrawCall call;
        // Equal minimum and maximum tie the call to the single world transform 1, which is why the
        // transform list below needs two entries.
        call.minWorldTransform = call.maxWorldTransform = 1;
        // Red is 0 and the other channels 1, so a primitive colour tint darkens red alone.
        call.primColor[0] = 0.0f;
        call.primColor[1] = 1.0f;
        call.primColor[2] = 1.0f;
        call.primColor[3] = 1.0f;
        w.pairs.back().addDrawCall(call);
        VE64::Matrix4 m = VE64::Matrix4::identity();
        // The translation sits in the last row of the matrix, m[3][0] to m[3][2].
        m.m[3][0] = 10.0f;
        w.drawData.worldTransforms.resize(2);
        w.drawData.worldTransforms[1] = m;
    }
    // Looks up the one call that the constructor added. Tests use it to set the call's state
    // before applying presets and to read the result after.
    VE64::DrawCall& call() { return w.pairs[0].projections[0].drawCalls[0]; }
    // Radius 100 and 0.8 in all diffuse and specular channels are the base numbers that the
    // expected values in the tests below are worked from.
    static VE64::LightEntry light(float x, float y, float z, bool enabled = true) {
        VE64::LightEntry e;
        e.enabled = enabled;
        e.record.position[0] = x;
        e.record.position[1] = y;
        e.record.position[2] = z;
        e.record.attenuationRadius = 100.0f;
        for (int i = 0; i < 3; ++i) e.record.diffuseColor[i] = e.record.specularColor[i] = 0.8f;
        return e;
    }
    // Registers the material as m, with a draw-call preset that tests no attribute and so matches
    // any call. A second use in the same workload would replace the first material.
    void material(const VE64::PresetMaterial& m) {
        presets.materials.presetMap["m"] = m;
        presets.drawCalls.presetMap["any"] = preset(key({}), 0, "m");
    }
};

TEST(PresetSteps, WorldLightsComeFromEnabledPresetsOnly) {
    PresetWorkload s;
    // Listed out of order on purpose: the output must follow the light names, a then b, giving x
    // positions 1 and 2. Light c is dropped by its own flag although its preset is enabled.
    s.presets.lights.presetMap["on"].lights = {{"b", PresetWorkload::light(2, 0, 0)},
                                               {"a", PresetWorkload::light(1, 0, 0)},
                                               {"c", PresetWorkload::light(3, 0, 0, false)}};
    s.presets.lights.presetMap["off"].enabled = false;
    // This light is enabled itself, so its absence from the output can come only from the preset's
    // flag.
    s.presets.lights.presetMap["off"].lights = {{"x", PresetWorkload::light(9, 0, 0)}};
    std::vector<VE64::LightRecord> out;
    VE64::addWorldLights(s.presets.lights, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].position[0], 1.0f) << "name order";
    EXPECT_EQ(out[1].position[0], 2.0f);
}

// One material exercises all effects at once: attributes gated by bits, the interpolation flag
// copied without a bit, and the named preset's enabled lights appended to the workload's
// pointLights.
TEST(PresetSteps, MaterialsSetAttributesByMaskTheFlagAndPlacedTintedObjectLights) {
    PresetWorkload s;
    VE64::PresetLights& lamp = s.presets.lights.presetMap["lamp"];
    lamp.enabled = false;  // object lights come whatever the preset's flag
    lamp.lights = {{"one", PresetWorkload::light(1, 2, 3)}, {"dark", PresetWorkload::light(5, 5, 5, false)}};
    VE64::PresetMaterial m;
    m.attributes.roughnessFactor = 0.5f;
    m.attributes.reflectionFactor = 0.75f;
    // Both factors above have values but just the roughness bit is set, so the reflection value
    // 0.75 must not reach the call.
    m.attributes.enabledAttributes = VE64::MaterialAttributes::kRoughnessFactor;
    m.interpolationEnabled = false;
    m.lightPresetName = "lamp";
    m.lightScale = 2.0f;
    m.lightPrimColorTint = 0.5f;
    s.material(m);
    s.call().materialAttributes.reflectionFactor = 0.125f;
    VE64::applyDrawCallPresets(s.presets, s.w, s.call());
    EXPECT_EQ(s.call().materialAttributes.roughnessFactor, 0.5f);
    EXPECT_EQ(s.call().materialAttributes.reflectionFactor, 0.125f) << "bit clear: the call's own value";
    EXPECT_FALSE(s.call().interpolationEnabled);
    ASSERT_EQ(s.w.pointLights.size(), 1u);
    const VE64::LightRecord& l = s.w.pointLights[0];
    // The light scale applies to the offset before the transform's translation is added: 1 x 2 +
    // 10 = 12, while y and z become 2 x 2 = 4 and 3 x 2 = 6. Scaling after the translation would
    // give 22 for x. The radius takes the same scale, 100 x 2 = 200.
    EXPECT_EQ(l.position[0], 12.0f);
    EXPECT_EQ(l.position[1], 4.0f);
    EXPECT_EQ(l.position[2], 6.0f);
    EXPECT_EQ(l.attenuationRadius, 200.0f);
    // Tint 0.5 with primitive colour (0, 1, 1): red halved, green and blue kept.
    EXPECT_FLOAT_EQ(l.diffuseColor[0], 0.4f);
    EXPECT_FLOAT_EQ(l.diffuseColor[1], 0.8f);
    EXPECT_FLOAT_EQ(l.specularColor[0], 0.4f);
    EXPECT_FLOAT_EQ(l.specularColor[2], 0.8f);
}

// The whole translation of the call's world transform moves an object light;
// its rotation and scale do not.
TEST(PresetSteps, ObjectLightsTakeTheTranslationOnEveryAxis) {
    PresetWorkload s;
    VE64::Matrix4& world = s.w.drawData.worldTransforms[1];
    // Were this scale applied, x would come out as 1 x 3 + 10 = 13 instead of the 11 expected
    // below.
    world.m[0][0] = 3.0f;  // a scale, not applied to the light
    world.m[3][0] = 10.0f;
    world.m[3][1] = 20.0f;
    world.m[3][2] = 30.0f;
    s.presets.lights.presetMap["lamp"].lights = {{"one", PresetWorkload::light(1, 2, 3)}};
    VE64::PresetMaterial m;
    m.lightPresetName = "lamp";
    s.material(m);
    VE64::applyDrawCallPresets(s.presets, s.w, s.call());
    ASSERT_EQ(s.w.pointLights.size(), 1u);
    const VE64::LightRecord& l = s.w.pointLights[0];
    EXPECT_EQ(l.position[0], 11.0f);
    EXPECT_EQ(l.position[1], 22.0f);
    EXPECT_EQ(l.position[2], 33.0f);
    EXPECT_EQ(l.attenuationRadius, 100.0f) << "light scale 1";
}

// The interpolation flag is taken from the material even when its attribute mask is empty, whereas
// the roughness value needs its bit and stays at the call's 0.
TEST(PresetSteps, DisabledLightsAddNothingAndMaskZeroStillSetsTheFlag) {
    PresetWorkload s;
    s.presets.lights.presetMap["dark"].lights = {{"a", PresetWorkload::light(1, 1, 1, false)}};
    VE64::PresetMaterial m;
    m.lightPresetName = "dark";
    m.interpolationEnabled = false;
    m.attributes.roughnessFactor = 0.9f;  // mask 0: not applied
    s.material(m);
    VE64::applyDrawCallPresets(s.presets, s.w, s.call());
    EXPECT_TRUE(s.w.pointLights.empty());
    EXPECT_FALSE(s.call().interpolationEnabled);
    EXPECT_EQ(s.call().materialAttributes.roughnessFactor, 0.0f);
    // Without draw-call presets the call is left alone.
    PresetWorkload t;
    // With no preset matching, the flag keeps its default of true, which shows that the false
    // above came from the material.
    VE64::applyDrawCallPresets(t.presets, t.w, t.call());
    EXPECT_TRUE(t.call().interpolationEnabled);
}


// A material preset as a mod author writes it in a library file, one attribute
// enabled at a time: that attribute (every component of it) takes the file's
// value, every other keeps the call's own, and the call's mask is its own. The
// keys, bits and component counts are the material attribute table's.
TEST(PresetSteps, EachEnabledAttributeOfAMaterialFileReplacesItsOwnValueAlone) {
    using A = VE64::MaterialAttributes;
    struct Attribute {
        const char* key;
        uint32_t bit;
        uint32_t count;                          // components; 0: the 32-bit light group mask
        std::function<float*(A&)> components;  // the first of them
    };
    // The order of this table matters: the JSON and the expected structs are numbered by walking
    // it in the same way, so a row's values agree between them wherever the row stands. The light
    // group mask takes no number from the sequence.
    const Attribute attributes[] = {
        {"rspLightDiffuseMix", 17, 1, [](A& a) { return &a.rspLightDiffuseMix; }},
        {"ignoreNormalFactor", 0, 1, [](A& a) { return &a.ignoreNormalFactor; }},
        {"uvDetailScale", 1, 1, [](A& a) { return &a.uvDetailScale; }},
        {"reflectionFactor", 2, 1, [](A& a) { return &a.reflectionFactor; }},
        {"reflectionFresnelFactor", 3, 1, [](A& a) { return &a.reflectionFresnelFactor; }},
        {"roughnessFactor", 4, 1, [](A& a) { return &a.roughnessFactor; }},
        {"refractionFactor", 5, 1, [](A& a) { return &a.refractionFactor; }},
        {"shadowCatcherFactor", 6, 1, [](A& a) { return &a.shadowCatcherFactor; }},
        {"specularColor", 7, 3, [](A& a) { return a.specularColor; }},
        {"specularExponent", 8, 1, [](A& a) { return &a.specularExponent; }},
        {"solidAlphaMultiplier", 9, 1, [](A& a) { return &a.solidAlphaMultiplier; }},
        {"shadowAlphaMultiplier", 10, 1, [](A& a) { return &a.shadowAlphaMultiplier; }},
        {"depthOrderBias", 11, 1, [](A& a) { return &a.depthOrderBias; }},
        {"depthDecalBias", 18, 1, [](A& a) { return &a.depthDecalBias; }},
        {"shadowRayBias", 13, 1, [](A& a) { return &a.shadowRayBias; }},
        {"selfLight", 14, 3, [](A& a) { return a.selfLight; }},
        {"lightGroupMaskBits", 15, 0, nullptr},
        {"diffuseColorMix", 16, 4, [](A& a) { return a.diffuseColorMix; }},
    };
    // The file's values: 0.5, 1.5, 2.5 and so on, component after component in
    // the table's order; the call's own 100, 101 and so on; the light group masks
    // 0xA5A5A5A5 and 0x0F0F0F0F.
    nlohmann::json description = nlohmann::json::object();
    // Steps of 1 from 0.5 are exact in a float, so the values survive the trip through JSON text
    // and can be compared with EXPECT_EQ. The 24 components run from 0.5 to 23.5, clear of the
    // call's own 100 to 123, so a wrong value also tells where it came from.
    float next = 0.5f;
    for (const Attribute& a : attributes) {
        if (a.count == 0) {
            description[a.key] = 0xA5A5A5A5u;
        } else if (a.count == 1) {
            description[a.key] = next++;
        } else {
            nlohmann::json values = nlohmann::json::array();
            for (uint32_t k = 0; k < a.count; ++k) values.push_back(next++);
            description[a.key] = values;
        }
    }
    // Must number the components just as the JSON loop above does. It gives the light group mask
    // the call's own value, so the file's struct has its mask set separately afterwards.
    const auto fill = [&](A& out, float first) {
        for (const Attribute& a : attributes) {
            if (a.count == 0) out.lightGroupMaskBits = 0x0F0F0F0Fu;
            else for (uint32_t k = 0; k < a.count; ++k) a.components(out)[k] = first++;
        }
    };
    A file, own;
    fill(file, 0.5f);
    fill(own, 100.0f);
    file.lightGroupMaskBits = 0xA5A5A5A5u;
    // An arbitrary pattern unlike any of the single-bit masks used in the file, so copying the
    // material's mask over the call's would be noticed.
    own.enabledAttributes = 0x12345678u;
    cvtest::TempDir dir;
    for (const Attribute& enabled : attributes) {
        SCOPED_TRACE(enabled.key);
        // Overwrites the bit of the previous round; all the attribute values stay in the file, and
        // this mask alone decides which one applies.
        description["enabledAttributes"] = 1u << enabled.bit;
        const nlohmann::json library = {
            {"presets", {{{"name", "m"}, {"enabled", true}, {"description", description}}}}};
        const std::string path = (dir.path() / "materials.json").string();
        // The stream is a temporary, closed at the end of this statement, so the text is fully
        // written before load opens the same path. Each round overwrites the file of the one
        // before.
        std::ofstream(path) << library.dump(4);
        PresetWorkload s;
        ASSERT_TRUE(s.presets.materials.load(path));
        ASSERT_EQ(s.presets.materials.presetMap.count("m"), 1u);
        // Set directly rather than through material(), which would replace the m just loaded from
        // the file.
        s.presets.drawCalls.presetMap["any"] = preset(key({}), 0, "m");
        s.call().materialAttributes = own;
        VE64::applyDrawCallPresets(s.presets, s.w, s.call());
        A got = s.call().materialAttributes;
        for (const Attribute& a : attributes) {
            // Comparing addresses works because both loops take references into the same array.
            const bool replaced = &a == &enabled;
            if (a.count == 0) {
                EXPECT_EQ(got.lightGroupMaskBits, replaced ? file.lightGroupMaskBits : own.lightGroupMaskBits) << a.key;
                // The mask row has an empty components function, and calling it below would throw,
                // so its check ends here.
                continue;
            }
            for (uint32_t k = 0; k < a.count; ++k)
                EXPECT_EQ(a.components(got)[k], replaced ? a.components(file)[k] : a.components(own)[k])
                    << a.key << "[" << k << "]";
        }
        EXPECT_EQ(got.enabledAttributes, own.enabledAttributes) << "the mask is not an attribute";
    }
}

// An object light's radius is scaled by the call's primitive alpha, then by its
// environment alpha, each by 1 + attenuation x (alpha - 1) when the attenuation
// is above 0; its diffuse and specular red, green and blue each by 1 + tint x
// (c - 1) of the same channel. Primitive colour (0.25, 0.75, 1, 0.5), environment
// colour (0.2, 0.4, 0.6, 0.8); the light's radius 100 and colours 0.8.
TEST(PresetSteps, ObjectLightsAreAttenuatedByEachAlphaAndTintedByEachChannel) {
    const struct {
        const char* name;
        float primTint, primAttenuation, envTint, envAttenuation;
        float radius, color[3];
    } cases[] = {
        {"none", 0, 0, 0, 0, 100, {0.8f, 0.8f, 0.8f}},
        {"primitive alpha, half", 0, 0.5f, 0, 0, 100 * (1 + 0.5f * (0.5f - 1)), {0.8f, 0.8f, 0.8f}},
        {"primitive alpha, whole", 0, 1, 0, 0, 100 * 0.5f, {0.8f, 0.8f, 0.8f}},
        {"environment alpha, whole", 0, 0, 0, 1, 100 * 0.8f, {0.8f, 0.8f, 0.8f}},
        {"both alphas", 0, 0.5f, 0, 1, 100 * 0.75f * 0.8f, {0.8f, 0.8f, 0.8f}},
        {"a negative attenuation does nothing", 0, -1, 0, -0.5f, 100, {0.8f, 0.8f, 0.8f}},
        {"primitive tint, whole", 1, 0, 0, 0, 100, {0.8f * 0.25f, 0.8f * 0.75f, 0.8f}},
        {"environment tint, half", 0, 0, 0.5f, 0, 100,
         {0.8f * (1 + 0.5f * (0.2f - 1)), 0.8f * (1 + 0.5f * (0.4f - 1)), 0.8f * (1 + 0.5f * (0.6f - 1))}},
        {"both tints and both alphas", 1, 1, 1, 1, 100 * 0.5f * 0.8f,
         {0.8f * 0.25f * 0.2f, 0.8f * 0.75f * 0.4f, 0.8f * 1 * 0.6f}},
    };
    // Worked rows: primitive alpha at half gives 100 x (1 + 0.5 x (0.5 - 1)) = 75, and both alphas
    // give 75 x 0.8 = 60. Environment tint at half turns 0.8 into 0.48, 0.56 and 0.64. For the
    // negative row the formula would give a radius above 100, so the expected 100 shows that it is
    // skipped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new workload for each row, since applying presets appends to pointLights and the count
        // of 1 below depends on starting empty.
        PresetWorkload s;
        const float prim[4] = {0.25f, 0.75f, 1.0f, 0.5f}, env[4] = {0.2f, 0.4f, 0.6f, 0.8f};
        std::copy(prim, prim + 4, s.call().primColor);
        std::copy(env, env + 4, s.call().envColor);
        s.presets.lights.presetMap["lamp"].lights = {{"one", PresetWorkload::light(1, 2, 3)}};
        VE64::PresetMaterial m;
        m.lightPresetName = "lamp";
        m.lightPrimColorTint = c.primTint;
        m.lightPrimAlphaAttenuation = c.primAttenuation;
        m.lightEnvColorTint = c.envTint;
        m.lightEnvAlphaAttenuation = c.envAttenuation;
        s.material(m);
        VE64::applyDrawCallPresets(s.presets, s.w, s.call());
        ASSERT_EQ(s.w.pointLights.size(), 1u);
        const VE64::LightRecord& l = s.w.pointLights[0];
        // The float comparison allows a few units of rounding, because the products here may be
        // multiplied in another order than in the code under test.
        EXPECT_FLOAT_EQ(l.attenuationRadius, c.radius);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(l.diffuseColor[i], c.color[i]) << i;
            EXPECT_FLOAT_EQ(l.specularColor[i], c.color[i]) << i;
        }
    }
}

}  // namespace
