// The light editor in a headless GUI frame between a gizmo frame's start and
// end, with application data set by the test: unique names, New, Duplicate and
// Delete, a marker pick and the pass without gizmo after it, the Name field's
// refusals, the falloff kept below the maximum, spot cones and the radii.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "renderer/presets/gizmo/gizmo_shapes.h"
#include "renderer/presets/light_editor.h"
#include "tests/renderer/support/fresh_gizmo_context.h"
#include "tests/renderer/support/gui_clicks.h"
#include "tests/renderer/support/headless_gui.h"

namespace {

using cvtest::HeadlessGui;
using VE64::GizmoVec3;
using VE64::LightEntry;

// The rule behind the table: digits at the end of the base are counted up by one until a free name
// turns up, keeping their width and growing only on overflow, so "point_09" gives "point_10" and
// "point_99" gives "point_100". A base without digits at its end gets "_000" first, even an empty
// one.
TEST(LightNames, MakeUniqueLightName) {
    struct Case {
        std::vector<std::string> taken;
        std::string base, expected;
    };
    const Case cases[] = {
        {{}, "point_00", "point_01"},
        {{"point_01", "point_02"}, "point_00", "point_03"},
        {{"point_99"}, "point_00", "point_01"},
        {{}, "point_09", "point_10"},
        {{}, "point_99", "point_100"},
        {{}, "9", "10"},
        {{}, "a9", "a10"},
        {{}, "lamp", "lamp_000"},
        {{"lamp_000"}, "lamp", "lamp_001"},
        {{}, "lamp_000", "lamp_001"},
        {{}, "bulb7", "bulb8"},
        {{"bulb8"}, "bulb7", "bulb9"},
        {{}, "bulb9", "bulb10"},
        {{}, "", "_000"},
    };
    // The base itself is put in the map only where the case lists it as taken, so the count moves
    // past the base's own number even when that name is free: "point_00" gives "point_01" in an
    // empty map.
    for (const Case& k : cases) {
        std::map<std::string, LightEntry> lights;
        for (const std::string& name : k.taken) lights[name] = LightEntry();
        EXPECT_EQ(VE64::makeUniqueLightName(lights, k.base), k.expected) << k.base;
    }
}

// Both panels work on one library, one editor and one gizmo context, which last for a whole test.
// A test changes these directly or through simulated input, runs frames with draw() as the
// callback, then reads the library, the selection, the vertex lists or the panel's logged text.
// Vertex lists and text are those of the last frame, so a check has to follow the frame it is
// about.
class LightEditor : public testing::Test {
protected:
    // Steps of the item search: the list's buttons are wider than 20 pixels and
    // its rows taller than 6.
    static constexpr float kStepX = 20, kStepY = 6;
    // The camera sits 10 units from the origin, where lights with default values lie, and looks
    // straight at it. With a viewport 100 pixels high, a hundredth of the height is one pixel.
    void SetUp() override {
        g.appData.cameraPosition = {0, 0, 10};
        g.appData.cameraForward = {0, 0, -1};
        g.appData.viewportHeightPixels = 100;
        aimAway();
    }
    // The cursor ray leaves the camera straight upwards and so never comes nearer than 10 units to
    // the origin. Without this, a marker there could be hovered or picked by clicks meant for the
    // windows.
    void aimAway() {
        g.appData.pointerRayOrigin = {0, 0, 10};
        g.appData.pointerRayDirection = {0, 1, 0};
    }
    // One frame of both panels between the gizmo frame's start and end.
    void draw() {
        g.beginFrame();
        // The list is drawn before the light panel, so a selection made in the list is already in
        // place when the panel is drawn in the same frame.
        HeadlessGui::window("lights", ImVec2(330, 300), [&] { editor.drawLibrary(library); });
        ImGui::SetNextWindowPos(ImVec2(620, 0));
        ImGui::SetNextWindowSize(ImVec2(600, 900));
        ImGui::Begin("light panel");
        ImGui::LogToBuffer();
        editor.drawPreset(library);
        // The text has to be copied before LogFinish, which empties the library's log buffer.
        panelText = ImGui::GetCurrentContext()->LogBuffer.c_str();
        ImGui::LogFinish();
        ImGui::End();
        g.endFrame();
    }
    // The callback for helpers that run several frames of their own while they search, click or
    // drag. Each of those frames is a full draw() and replaces panelText.
    std::function<void()> drawing() {
        return [this] { draw(); };
    }
    bool clickIn(std::initializer_list<std::string> scopes, const char* label) {
        // A frame is drawn first so that the search meets windows laid out from the library as it
        // is now, after any change the test made directly. The scopes are the ids around the item,
        // from the outside in: a light's row is found under its preset and then its own name.
        gui.frame(drawing());
        return cvtest::click(gui, "##lightPresets", cvtest::scopedId("##lightPresets", scopes, label), drawing(),
                             kStepX, kStepY);
    }
    // Whether the item is drawn greyed out (found under the mouse, but disabled).
    bool disabled(std::initializer_list<std::string> scopes, const char* label) {
        gui.frame(drawing());
        const bool found =
            cvtest::hover(gui, "##lightPresets", cvtest::scopedId("##lightPresets", scopes, label), drawing(),
                          kStepX, kStepY);
        // When the item is not found the function returns false, which alone would satisfy an
        // EXPECT_FALSE(disabled(...)). This check makes the test fail in that case too.
        EXPECT_TRUE(found) << label;
        // The library keeps this flag for the item under the mouse only, so it has a meaning only
        // right after the hover above.
        return found && ImGui::GetCurrentContext()->HoveredIdDisabled;
    }
    // The header's label and the scope around it are both the preset's name. A failed assertion
    // here ends only this helper, not the test that called it.
    void openHeader(const std::string& preset) { ASSERT_TRUE(clickIn({preset}, preset.c_str())) << preset; }
    // at() throws for a missing name where [] would add an entry, so a lookup cannot change the
    // light counts the tests compare. The reference ends with its entry, on a delete or a rename.
    LightEntry& light(const std::string& preset, const std::string& name) {
        return library.presetMap.at(preset).lights.at(name);
    }
    // Points serve as the sign that the selected light's gizmo was drawn: none means that the
    // panel skipped it.
    uint32_t pointsDrawn() { return g.primitiveCount(VE64::GizmoPoints); }

    HeadlessGui gui;
    cvtest::FreshGizmoContext fresh;
    // Refers into `fresh`, so it has to be declared after it.
    VE64::GizmoContext& g = fresh.context;
    VE64::LightPresetLibrary library;
    VE64::LightPresetEditor editor;
    std::string panelText;
};

TEST_F(LightEditor, NewInAnEmptyPresetAddsPoint01WithItsStartValues) {
    library.presetMap["room"] = VE64::PresetLights();
    g.appData.cameraPosition = {1, 2, 3};
    g.appData.cameraForward = {0, 0, -2};  // normalised at the frame start
    openHeader("room");
    ASSERT_TRUE(clickIn({"room"}, "New##light"));
    ASSERT_EQ(library.presetMap.at("room").lights.size(), 1u);
    const LightEntry& e = light("room", "point_01");
    EXPECT_TRUE(e.enabled);
    // The camera's z of 3 plus 150 along the reversed unit direction gives 153. Had the forward
    // vector kept its length of 2, the result would be 303.
    EXPECT_FLOAT_EQ(e.record.position[2], 153.0f) << "150 units against the view direction";
    EXPECT_EQ(e.record.position[0], 1.0f);
    EXPECT_EQ(e.record.direction[1], -1.0f);
    EXPECT_EQ(e.record.pointRadius, 15.0f);
    EXPECT_EQ(e.record.attenuationRadius, 500.0f);
    EXPECT_EQ(e.record.specularColor[2], 0.5f);
    EXPECT_EQ(e.record.shadowOffset, 5.0f);
    EXPECT_EQ(e.record.spotMaxCosine, 1.0f);
    EXPECT_EQ(e.record.groupBits, 1u);
    EXPECT_EQ(editor.selectedPresetName, "room");
    EXPECT_EQ(editor.selectedLightName, "point_01");
    // One entry is the base of each stack, so a size of 1 after the frames shows that whatever the
    // panels pushed was popped again.
    EXPECT_EQ(g.matrixStack.size, 1u);
    EXPECT_EQ(g.sortingStack.size, 1u);
}

TEST_F(LightEditor, DuplicateAndDeleteOnlyInTheSelectedLightsPreset) {
    library.presetMap["a"].lights["lamp"] = LightEntry();
    library.presetMap["b"].lights["bulb7"] = LightEntry();
    light("b", "bulb7").record.attenuationRadius = 42;
    light("b", "bulb7").enabled = true;
    // Both presets are opened because the buttons searched for below lie inside their headers.
    openHeader("a");
    openHeader("b");
    editor.selectedPresetName = "b";
    editor.selectedLightName = "bulb7";
    EXPECT_TRUE(disabled({"a"}, "Duplicate##light")) << "greyed out in another preset";
    EXPECT_TRUE(disabled({"a"}, "Delete##light"));
    EXPECT_FALSE(disabled({"b"}, "Delete##light"));
    EXPECT_FALSE(disabled({"b"}, "Duplicate##light"));
    // The click helper reports success for a greyed-out button as well, since it only has to find
    // it. That nothing happened is shown by the light counts that follow.
    ASSERT_TRUE(clickIn({"a"}, "Duplicate##light"));
    EXPECT_EQ(library.presetMap.at("a").lights.size(), 1u) << "a click there does nothing";
    EXPECT_EQ(library.presetMap.at("b").lights.size(), 1u);
    ASSERT_TRUE(clickIn({"b"}, "Duplicate##light"));
    // The copy's name follows the counting rule, from "bulb7" to "bulb8". The reference is read
    // before the Delete below removes its entry.
    const LightEntry& copy = light("b", "bulb8");
    EXPECT_EQ(copy.record.attenuationRadius, 42.0f);
    EXPECT_TRUE(copy.enabled);
    EXPECT_EQ(editor.selectedLightName, "bulb8");
    // Duplicate has moved the selection to the copy, so this removes "bulb8" and leaves the
    // original.
    ASSERT_TRUE(clickIn({"b"}, "Delete##light"));
    EXPECT_EQ(library.presetMap.at("b").lights.count("bulb8"), 0u);
    EXPECT_EQ(library.presetMap.at("b").lights.count("bulb7"), 1u);
    EXPECT_TRUE(editor.selectedLightName.empty());
    EXPECT_TRUE(editor.selectedPresetName.empty());
    EXPECT_TRUE(disabled({"b"}, "Duplicate##light")) << "nothing selected";
    // A row's click selects its light without the pick flag.
    ASSERT_TRUE(clickIn({"a", "lamp"}, "lamp"));
    EXPECT_EQ(editor.selectedPresetName, "a");
    EXPECT_EQ(editor.selectedLightName, "lamp");
    EXPECT_FALSE(editor.lightPickedInViewport);
}

TEST_F(LightEditor, AMarkerPickSelectsTheLightAndThePanelSkipsItsGizmoOnce) {
    library.presetMap["a"].lights["lamp"] = LightEntry();
    light("a", "lamp").record.diffuseColor[1] = 2;
    openHeader("a");
    EXPECT_TRUE(editor.selectedLightName.empty());
    // The cursor ray on the marker at the origin, the button down away from the windows.
    g.appData.pointerRayDirection = {0, 0, -1};
    // Outside both windows: the list is 330 by 300 pixels, and the panel ends at x 1220 and y 900.
    // The press therefore goes to the scene and not to a window.
    gui.io().MousePos = ImVec2(1250, 940);
    gui.frame(drawing());
    EXPECT_TRUE(editor.selectedLightName.empty()) << "hovering alone picks nothing";
    gui.io().MouseDown[0] = true;
    gui.frame(drawing());
    // Only the next frame sees the release. The checks up to there still describe the frame in
    // which the button went down.
    gui.io().MouseDown[0] = false;
    EXPECT_EQ(editor.selectedPresetName, "a");
    EXPECT_EQ(editor.selectedLightName, "lamp");
    EXPECT_FALSE(editor.lightPickedInViewport) << "cleared by the panel's pass";
    EXPECT_EQ(pointsDrawn(), 0u) << "no gizmo on the pass after the pick";
    EXPECT_NE(panelText.find("Spot maximum cosine"), std::string::npos) << "the fields are drawn";
    // The hovered marker is drawn at full alpha in the light's colour.
    const auto& triangles = *g.vertexLists[1][VE64::GizmoTriangles];
    // Set 1 holds the marker's triangles. The size is checked first because the colour loop would
    // pass on an empty list.
    ASSERT_GT(triangles.size, 0u);
    for (uint32_t i = 0; i < triangles.size; ++i) ASSERT_EQ(triangles[i].color, 0x00FF00FFu) << i;
    gui.frame(drawing());
    EXPECT_GT(pointsDrawn(), 0u) << "the gizmo from the pass after";
}

// The marker's radius is a hundredth of the viewport height on screen: at 10
// units from the camera, with a vertical projection scale of 2 and a viewport
// 100 pixels high, 1 pixel's worth, 1 / 100 x (2 x 10) = 0.2 units. A cursor
// ray 0.15 from the centre hovers it (full alpha), one 0.22 away does not.
TEST_F(LightEditor, TheMarkerRadiusIsAHundredthOfTheViewportHeight) {
    library.presetMap["a"].lights["lamp"] = LightEntry();
    light("a", "lamp").record.diffuseColor[1] = 0.25f;  // dim: still drawn at full green
    g.appData.verticalProjectionScale = 2;
    openHeader("a");
    gui.io().MousePos = ImVec2(1250, 940);
    // The button stays up throughout, so the two rays compare hovering alone and no light gets
    // selected.
    g.appData.pointerRayDirection = {0, 0, -1};
    for (const auto& [offset, alpha] : {std::pair{0.15f, 0xFFu}, std::pair{0.22f, 0x7Fu}}) {
        g.appData.pointerRayOrigin = {offset, 0, 10};
        gui.frame(drawing());
        const auto& triangles = *g.vertexLists[1][VE64::GizmoTriangles];
        ASSERT_GT(triangles.size, 0u) << offset;
        for (uint32_t i = 0; i < triangles.size; ++i) {
            // The light lies at the origin, so a vertex's length is its distance from the marker's
            // centre.
            ASSERT_NEAR(VE64::length(triangles[i].position), 0.2f, 1e-5f) << i;
            ASSERT_EQ(triangles[i].color, 0x00FF0000u | alpha) << offset;
        }
    }
}

TEST_F(LightEditor, TheNameFieldRefusesTakenAndEmptyNamesAndRenamesOtherwise) {
    // Any other text renames at once (and the field, whose scope holds the name,
    // lets go), so the refusals are reached from a one-letter name.
    library.presetMap["a"].lights["x"] = LightEntry();
    library.presetMap["a"].lights["bulb"] = LightEntry();
    light("a", "x").record.pointRadius = 7;
    editor.selectedPresetName = "a";
    editor.selectedLightName = "x";
    ImGuiIO& io = gui.io();
    // The codes 1 and 2 are the test's own; gui.press is given them below, 1 for End and 2 for
    // Backspace.
    io.KeyMap[ImGuiKey_End] = 1;
    io.KeyMap[ImGuiKey_Backspace] = 2;
    gui.frame(drawing());
    // The field's scope is the preset's and the light's name joined by an underscore. A rename
    // thus changes the field's id, and typing cannot go on in the same field.
    ASSERT_TRUE(cvtest::click(gui, "light panel", cvtest::scopedId("light panel", "a_x", "Name"), drawing()));
    // End puts the text cursor behind the "x" wherever the click left it, so that Backspace
    // empties the field.
    gui.press(1, drawing());
    gui.press(2, drawing());
    EXPECT_NE(panelText.find("Please enter a valid name."), std::string::npos) << panelText;
    gui.frame(drawing());
    EXPECT_NE(panelText.find("Please enter a valid name."), std::string::npos) << "shown while the text differs";
    // All four letters arrive in one frame, so the field goes from empty straight to "bulb". Typed
    // over several frames, the free name "b" would already rename the light.
    io.AddInputCharactersUTF8("bulb");
    gui.frame(drawing());
    EXPECT_NE(panelText.find("That name is already being used."), std::string::npos) << panelText;
    EXPECT_EQ(panelText.find("Please enter a valid name."), std::string::npos);
    EXPECT_EQ(library.presetMap.at("a").lights.size(), 2u);
    EXPECT_EQ(light("a", "x").record.pointRadius, 7.0f) << "both lights as they were";
    EXPECT_EQ(editor.selectedLightName, "x");
    // Added to the refused text this makes "bulbs", which is free, so the rename happens in this
    // frame and the record moves to the new key.
    io.AddInputCharactersUTF8("s");
    gui.frame(drawing());
    EXPECT_EQ(editor.selectedLightName, "bulbs");
    EXPECT_EQ(light("a", "bulbs").record.pointRadius, 7.0f);
    EXPECT_EQ(library.presetMap.at("a").lights.count("x"), 0u);
    EXPECT_EQ(library.presetMap.at("a").lights.count("bulb"), 1u);
    gui.frame(drawing());
    EXPECT_EQ(panelText.find("That name is already being used."), std::string::npos);
}

TEST_F(LightEditor, ALongNameShowsItsFirst255BytesAndIsKept) {
    const std::string longName(300, 'n');
    library.presetMap["a"].lights[longName] = LightEntry();
    editor.selectedPresetName = "a";
    editor.selectedLightName = longName;
    // The field's shortened text differs from the name and is itself a free name. Several frames
    // without input show that this difference is not taken for an edit, which would rename the
    // light.
    for (int i = 0; i < 3; ++i) gui.frame(drawing());
    EXPECT_EQ(editor.selectedLightName, longName);
    EXPECT_EQ(library.presetMap.at("a").lights.count(longName), 1u);
    EXPECT_NE(panelText.find(std::string(255, 'n')), std::string::npos);
    EXPECT_EQ(panelText.find(std::string(256, 'n')), std::string::npos);
}

// "Spot maximum cosine" stops at 1: dragged 40 pixels right from 0.95.
TEST_F(LightEditor, TheMaximumCosineStopsAtOne) {
    LightEntry& e = library.presetMap["a"].lights["lamp"];
    e.record.spotMaxCosine = 0.95f;
    e.record.spotFalloffCosine = 0.4f;
    editor.selectedPresetName = "a";
    editor.selectedLightName = "lamp";
    gui.frame(drawing());
    ASSERT_TRUE(cvtest::hover(gui, "light panel", cvtest::scopedId("light panel", "a_lamp", "Spot maximum cosine"),
                              drawing()));
    // The drag starts where the hover left the mouse, on the field. At 0.005 a pixel, 40 pixels
    // would add 0.2 and reach 1.15 without the limit.
    cvtest::dragSideways(gui, drawing(), 40);
    EXPECT_EQ(light("a", "lamp").record.spotMaxCosine, 1.0f);
}

// The radii, the shadow offset, the exponent and the flicker stop at 0 when
// dragged 40 pixels to the left from just above it.
TEST_F(LightEditor, TheLengthsAndFactorsStopAtZero) {
    struct Field {
        const char* label;
        float VE64::LightRecord::*member;
        float start;
    } const fields[] = {
        {"Attenuation radius", &VE64::LightRecord::attenuationRadius, 10.0f},
        {"Point radius", &VE64::LightRecord::pointRadius, 10.0f},
        {"Shadow offset", &VE64::LightRecord::shadowOffset, 10.0f},
        {"Attenuation exponent", &VE64::LightRecord::attenuationExponent, 0.1f},
        {"Flicker intensity", &VE64::LightRecord::flickerIntensity, 0.1f},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.label);
        LightEntry& e = library.presetMap["a"].lights["lamp"];
        // The start is close enough to 0 for 40 pixels to pass it: a field starting at 10 has to
        // move at least 0.25 a pixel, one starting at 0.1 at least 0.0025. A slower drag speed
        // would need a lower start here.
        e.record.*f.member = f.start;
        editor.selectedPresetName = "a";
        editor.selectedLightName = "lamp";
        gui.frame(drawing());
        ASSERT_TRUE(cvtest::hover(gui, "light panel", cvtest::scopedId("light panel", "a_lamp", f.label), drawing()));
        cvtest::dragSideways(gui, drawing(), -40);
        EXPECT_EQ(light("a", "lamp").record.*f.member, 0.0f);
    }
}

TEST_F(LightEditor, TheFalloffIsPulledDownWithTheMaximum) {
    LightEntry& e = library.presetMap["a"].lights["lamp"];
    e.record.spotMaxCosine = 0.5f;
    // Between the maximum's start of 0.5 and its end of 0.3, so the drag crosses this value and
    // the falloff has to follow.
    e.record.spotFalloffCosine = 0.4f;
    editor.selectedPresetName = "a";
    editor.selectedLightName = "lamp";
    gui.frame(drawing());
    // "Spot maximum cosine" dragged 40 pixels left: 0.005 a pixel, down to 0.3.
    ASSERT_TRUE(cvtest::hover(gui, "light panel", cvtest::scopedId("light panel", "a_lamp", "Spot maximum cosine"),
                              drawing()));
    cvtest::dragSideways(gui, drawing(), -40);
    const VE64::LightRecord& l = light("a", "lamp").record;
    EXPECT_NEAR(l.spotMaxCosine, 0.3f, 1e-4f);
    EXPECT_EQ(l.spotFalloffCosine, l.spotMaxCosine) << "pulled down in the same frame";
}

// Line vertices of the unsorted set in colour `rgb` (alpha ignored).
uint32_t linesIn(const VE64::GizmoContext& g, uint32_t rgb) {
    // The lowest byte of a colour is its alpha, which the mask drops. The result counts vertices,
    // two for each line.
    const auto& lines = *g.vertexLists[0][VE64::GizmoLines];
    uint32_t n = 0;
    for (uint32_t i = 0; i < lines.size; ++i) n += (lines[i].color & 0xFFFFFF00u) == rgb;
    return n;
}

TEST_F(LightEditor, SpotLinesAndConesOnlyForTheirCosines) {
    LightEntry& e = library.presetMap["a"].lights["lamp"];
    e.record.direction[2] = -1;
    e.record.diffuseColor[0] = 1;
    editor.selectedPresetName = "a";
    editor.selectedLightName = "lamp";
    // Without their alpha bytes, as linesIn compares them: the maximum's cone is expected in the
    // first colour, the falloff's in the second, and the direction line in the third.
    const uint32_t red = 0xFF999900u, green = 0x99FF9900u, line = VE64::packColor(0.6f, 0.75f, 0.9f, 1) & ~0xFFu;
    struct Case {
        float maxCosine, falloffCosine;
        bool spot, redCone, greenCone;
    };
    // The line and end sphere appear in the cases with a maximum below 1, and each cone only where
    // its own cosine is below 0. The cases with 0.0 fix that edge: a cosine of exactly 0 draws no
    // cone, -0.5 does.
    for (const Case& k : {Case{1, 1, false, false, false}, Case{0.5f, 0.5f, true, false, false},
                          Case{-0.9f, -0.95f, true, true, true}, Case{0.5f, -0.5f, true, false, true},
                          Case{0.5f, 0.0f, true, false, false}, Case{0.5f, 0.25f, true, false, false},
                          Case{0.0f, -0.5f, true, false, true}}) {
        LightEntry& l = light("a", "lamp");
        l.record.spotMaxCosine = k.maxCosine;
        l.record.spotFalloffCosine = k.falloffCosine;
        gui.frame(drawing());
        // Two vertices are one line, from the light along its direction.
        EXPECT_EQ(linesIn(g, line) == 2, k.spot) << k.maxCosine;
        EXPECT_EQ(g.vertexLists[0][VE64::GizmoTriangles]->size > 0, k.spot) << "the end sphere";
        EXPECT_EQ(linesIn(g, red) > 0, k.redCone) << k.maxCosine;
        EXPECT_EQ(linesIn(g, green) > 0, k.greenCone) << k.falloffCosine;
        // The end sphere at (0, 0, -1), 11 units from the camera: a hundredth of
        // the 100-pixel viewport there is 0.11 units.
        const auto& ends = *g.vertexLists[0][VE64::GizmoTriangles];
        for (uint32_t i = 0; i < ends.size; ++i)
            ASSERT_NEAR(VE64::length(ends[i].position - GizmoVec3{0, 0, -1}), 0.11f, 1e-5f) << i;
    }
}

TEST(SpotCone, TwentyCirclesAtTheHalfAngleOfTheNegatedCosine) {
    // The expected angles are the arc cosines of the negated values: acos(0.9) is 25.84 degrees
    // and acos(0.95) is 18.19.
    for (const auto& [cosine, degrees] : {std::pair{-0.9f, 25.84f}, std::pair{-0.95f, 18.19f}}) {
        cvtest::FreshGizmoContext fresh;
        fresh.context.appData.orthographic = true;  // 48 segments a circle
        const GizmoVec3 position{1, 2, 3}, direction{0, 0, -2};
        VE64::drawSpotCone(position, direction, cosine);
        const auto& lines = *fresh.context.vertexLists[0][VE64::GizmoLines];
        ASSERT_EQ(lines.size, 20u * 48u * 2u);
        float farthest = 0;
        for (uint32_t i = 0; i < lines.size; ++i) {
            const GizmoVec3 d = lines[i].position - position;
            // The direction points down the z axis, so the distance along the cone's axis is -z
            // and the distance from the axis is taken from x and y.
            const float along = -d.z;
            const float radial = std::sqrt(d.x * d.x + d.y * d.y);
            farthest = std::max(farthest, along);
            // Close to the tip both distances are tiny and their ratio is mostly rounding error,
            // so the angle is checked only further out.
            if (along > 0.1f) {
                EXPECT_NEAR(std::atan(radial / along) * 180.0f / 3.14159265f, degrees, 0.02f);
            }
            if (along < 1e-5f) {
                EXPECT_NEAR(radial, 0.0f, 1e-5f) << "the first circle has radius 0";
            }
        }
        // The cone's length scales with the direction's, which is not normalised: 2.85 times 2 is
        // 5.7 units.
        EXPECT_NEAR(farthest, 2.85f * 2.0f, 1e-4f);
    }
}

TEST_F(LightEditor, TheRadiiAtAlphasOneThreeQuartersAndAHalf) {
    for (const bool black : {false, true}) {
        LightEntry& e = library.presetMap["a"].lights["lamp"];
        // The record is reset so that the black pass keeps nothing from the red one.
        e.record = VE64::LightRecord();
        e.record.diffuseColor[0] = black ? 0.0f : 3.0f;
        e.record.attenuationRadius = 500;
        e.record.pointRadius = 15;
        e.record.shadowOffset = 5;
        editor.selectedPresetName = "a";
        editor.selectedLightName = "lamp";
        gui.frame(drawing());
        // A red of 3 is drawn as full red, and a light without any colour as white, so its radii
        // stay visible.
        const uint32_t rgb = black ? 0xFFFFFF00u : 0xFF000000u;
        const auto& lines = *g.vertexLists[0][VE64::GizmoLines];
        uint32_t counted[3] = {};
        for (uint32_t i = 0; i < lines.size; ++i) {
            const float r = VE64::length(lines[i].position);
            // With the light at the origin, a vertex's distance from it tells which radius it
            // belongs to: 500 attenuation, 15 point, 5 shadow offset. Other lines in the set, at
            // other distances, are skipped.
            const int which = std::fabs(r - 500) < 0.01f ? 0 : (std::fabs(r - 15) < 1e-3f ? 1 : (std::fabs(r - 5) < 1e-3f ? 2 : -1));
            if (which < 0) continue;
            // The alphas 1, 0.75 and 0.5 become the bytes 0xFF, 0xBF and 0x7F; 0.5 times 255 is
            // 127.5, cut to 127.
            EXPECT_EQ(lines[i].color, rgb | (which == 0 ? 0xFFu : (which == 1 ? 0xBFu : 0x7Fu))) << which;
            ++counted[which];
        }
        // Three circles of 64 segments with two vertices each make 384 for every radius. The exact
        // count also catches a radius that was not drawn, which the loop above would pass over.
        for (uint32_t n : counted) EXPECT_EQ(n, 3u * 64u * 2u);
        EXPECT_EQ(g.getAlpha(), 0.5f) << "left at 0.5";
    }
}

}  // namespace
