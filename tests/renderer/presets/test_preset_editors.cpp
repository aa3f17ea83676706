// The preset editors in a headless GUI frame: the common library panel (New,
// Rename with its name checks, Delete of the selected preset, Load library of
// an unreadable file, Save library), the draw-call editor (a preset from a draw
// call, its template's key zeroed, duplicates listed and picked, "Clear", two
// hashes editable), the scene editor's switching rows and the material editor's
// rows that keep their values, stop at their ranges and are not shown for a
// preset a loaded library no longer holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "renderer/presets/preset_editors.h"
#include "tests/renderer/support/gui_clicks.h"
#include "tests/renderer/support/headless_gui.h"
#include "tests/support/fake_zenity.h"
#include "tests/support/temp_dir.h"

namespace {

using cvtest::HeadlessGui;

using cvtest::click;
using cvtest::clickLabel;
using cvtest::scopedId;

// Draws `body` for one frame in a window of its own and returns the text ImGui logs for it: a
// checkbox appears as "[x]" or "[ ]" before its label, a value as "{ 0.250 }". The tests search
// this text for rows, so an item that is not drawn is simply absent.
std::string capture(HeadlessGui& gui, const std::function<void()>& body) {
    std::string text;
    gui.frame([&] { HeadlessGui::window("capture", ImVec2(900, 700), body, &text); });
    return text;
}

// Each field of the preset `name`, set a tenth inside its bound and dragged 40
// pixels past it in the editor's `window`, stops at the bound.
template <typename Library, typename Fields>
void expectDragsStopAtTheirBounds(HeadlessGui& gui, const std::function<void()>& draw, Library& library,
                                  const char* window, const char* name, const Fields& fields) {
    // `label` is the widget's ID within the preset's scope, `member` the float to watch, and
    // `direction` tells which side the bound is on. For an upper bound of 20 the start is 19.9 and
    // the drag goes right; for a lower bound of 0 the start is 0.1 and the drag goes left.
    for (const auto& f : fields) {
        SCOPED_TRACE(std::string(f.label) + (f.direction < 0 ? " down" : " up"));
        library.presetMap[name].*f.member = f.bound - 0.1f * f.direction;
        // Draws the widget with its start value, so it exists in the window before the pointer is
        // moved onto it.
        gui.frame(draw);
        // A failed ASSERT returns from this helper and not from the calling test; the remaining
        // fields are then skipped.
        ASSERT_TRUE(cvtest::hover(gui, window, scopedId(window, name, f.label), draw, 24, 4));
        cvtest::dragSideways(gui, draw, 40.0f * float(f.direction));
        // Exact equality holds because a clamped widget stores the bound itself. With a bound of
        // 20, a result above it would mean no clamp, and 19.9 a drag that did not reach the
        // widget.
        EXPECT_EQ(library.presetMap[name].*f.member, f.bound);
    }
}

// One editor and one library carry through the whole test, so each step starts from the state the
// one before left: "fresh" is added, the long name is renamed and then deleted, and "other" serves
// as the name already taken.
TEST(PresetLibraryEditor, NewRenameAndDeleteWithTheirChecks) {
    HeadlessGui gui;
    VE64::PresetLibraryEditor editor;
    VE64::MaterialPresetLibrary library;
    library.presetMap["other"].enabled = false;
    const auto draw = [&] {
        HeadlessGui::window("lib", ImVec2(600, 400),
                            [&] { editor.drawLibrary(library, "##materialPresets", VE64::PresetMaterial()); });
    };
    // New preset: the popup's OK stores the template (enabled) under the name.
    ASSERT_TRUE(clickLabel(gui, "lib", "New preset", draw));
    // The popup is a window of its own, so the clicks on its buttons name "New preset name" and
    // not "lib".
    ASSERT_NE(HeadlessGui::findWindow("New preset name"), nullptr);
    // Filling the buffer directly takes the place of typing; OK reads the name from it.
    std::strcpy(editor.nameBuffer, "fresh");
    ASSERT_TRUE(clickLabel(gui, "New preset name", "OK", draw));
    ASSERT_EQ(library.presetMap.count("fresh"), 1u);
    EXPECT_TRUE(library.presetMap.at("fresh").enabled) << "from the template, unlike a file's entry without it";
    EXPECT_EQ(editor.selectedPresetName, "") << "the new preset is not selected";

    // Rename: the row's button copies the name (cut to 255 bytes) and opens the popup.
    const std::string longName(300, 'n');
    library.presetMap[longName] = VE64::PresetMaterial();
    // The row for the long name exists once a frame has drawn it; the click below looks it up
    // there by its ID.
    gui.frame(draw);
    // The rows lie in a child window named by drawLibrary's second argument, and a row's buttons
    // are scoped by the preset's name. That keeps the "Rename##preset" buttons of different rows
    // apart.
    ASSERT_TRUE(click(gui, "##materialPresets", scopedId("##materialPresets", longName, "Rename##preset"), draw));
    // 255 characters plus the terminating zero. The selection keeps the full 300-character name,
    // so the rename can still find the map entry that the shortened text no longer matches.
    EXPECT_EQ(std::string(editor.nameBuffer), std::string(255, 'n'));
    EXPECT_EQ(editor.selectedPresetName, longName);
    // The same name: nothing changes. A used name: OK disabled with the message.
    std::strcpy(editor.nameBuffer, "other");
    // clickLabel reports that the label was found and clicked, not that the button acted; the next
    // two checks show that the disabled OK changed nothing.
    ASSERT_TRUE(clickLabel(gui, "New preset name", "OK", draw));  // disabled: the popup stays
    EXPECT_EQ(library.presetMap.count(longName), 1u);
    EXPECT_NE(HeadlessGui::findWindow("New preset name"), nullptr);
    editor.nameBuffer[0] = '\0';
    ASSERT_TRUE(clickLabel(gui, "New preset name", "OK", draw));
    EXPECT_EQ(library.presetMap.count(longName), 1u) << "an empty name is refused";
    std::strcpy(editor.nameBuffer, "renamed");
    ASSERT_TRUE(clickLabel(gui, "New preset name", "OK", draw));
    // A rename moves the entry to the new key: the old key is gone, and the selection follows so
    // that it does not name a missing preset.
    EXPECT_EQ(library.presetMap.count(longName), 0u);
    ASSERT_EQ(library.presetMap.count("renamed"), 1u);
    EXPECT_EQ(editor.selectedPresetName, "renamed");

    // Delete of the selected preset, confirmed in its row's popup, clears the selection.
    gui.frame(draw);
    ASSERT_TRUE(click(gui, "##materialPresets", scopedId("##materialPresets", "renamed", "Delete##preset"), draw));
    ASSERT_TRUE(clickLabel(gui, "Delete preset", "OK##deletePopup", draw));
    EXPECT_EQ(library.presetMap.count("renamed"), 0u);
    EXPECT_EQ(editor.selectedPresetName, "");
    // "other" and "fresh" are left: the delete took the selected entry alone.
    EXPECT_EQ(library.presetMap.size(), 2u);
}

// The popup is driven with three names: empty, taken and free. The buffer is changed between
// frames while the popup stays open, and the popup judges it anew on each pass.
TEST(PresetLibraryEditor, TheNamePopupsMessages) {
    HeadlessGui gui;
    VE64::PresetLibraryEditor editor;
    VE64::ScenePresetLibrary library;
    library.presetMap["used"] = VE64::PresetScene();
    const auto draw = [&] { HeadlessGui::window("lib", ImVec2(600, 400), [&] { VE64::drawScenePresetLibrary(editor, library); }); };
    ASSERT_TRUE(clickLabel(gui, "lib", "New preset", draw));
    std::string text;
    const auto popup = [&] {
        gui.frame([&] {
            draw();
            ImGui::SetNextWindowPos(ImVec2(0, 0));
        });
        ImGuiWindow* w = HeadlessGui::findWindow("New preset name");
        return w != nullptr;
    };
    ASSERT_TRUE(popup());
    // The messages: the popup's end finishes a capture begun in the window, and a
    // capture to the clipboard keeps its text there.
    const auto messages = [&] {
        gui.frame([&] {
            HeadlessGui::window("lib", ImVec2(600, 400), [&] {
                // Logging has to begin before the library draws its popup, or the messages inside
                // the popup would not be in the text.
                ImGui::LogToClipboard();
                VE64::drawScenePresetLibrary(editor, library);
            });
        });
        return std::string(ImGui::GetClipboardText());
    };
    editor.nameBuffer[0] = '\0';
    EXPECT_NE(messages().find("Please enter a valid name."), std::string::npos) << messages();
    std::strcpy(editor.nameBuffer, "used");
    EXPECT_NE(messages().find("That name is already being used."), std::string::npos);
    std::strcpy(editor.nameBuffer, "free");
    // One capture serves both checks, so they judge the same frame.
    const std::string free = messages();
    EXPECT_EQ(free.find("That name is already being used."), std::string::npos);
    EXPECT_EQ(free.find("Please enter a valid name."), std::string::npos);
}

// The library buttons ask for a path through zenity, which the fake answers with the text set
// before the click: a path and a newline, as the real dialog prints it.
TEST(PresetLibraryEditor, LoadLibraryOfAnUnreadableFileKeepsTheLibraryAndSaveWritesIt) {
    cvtest::FakeZenity zenity;
    cvtest::TempDir dir;
    HeadlessGui gui;
    VE64::PresetLibraryEditor editor;
    VE64::LightPresetLibrary library;
    library.presetMap["kept"] = VE64::PresetLights();
    const auto draw = [&] {
        HeadlessGui::window("lib", ImVec2(600, 400), [&] { editor.drawLibrary(library, "##lightPresets", VE64::PresetLights()); });
    };
    const std::string bad = (dir.path() / "bad.json").string();
    // The JSON stops inside the array, so the file can be opened but not parsed.
    cvtest::write_file(bad, "{\"presets\": [");
    zenity.answer(bad + "\n");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(clickLabel(gui, "lib", "Load library", draw));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Unable to read presets from"), std::string::npos) << said;
    EXPECT_EQ(library.presetMap.count("kept"), 1u) << "the library as it was";

    const std::string saved = (dir.path() / "saved.json").string();
    zenity.answer(saved + "\n");
    ASSERT_TRUE(clickLabel(gui, "lib", "Save library", draw));
    // Reading into a second library proves that the preset reached the file and is not just still
    // in the editor's own map.
    VE64::LightPresetLibrary read;
    ASSERT_TRUE(read.load(saved));
    EXPECT_EQ(read.presetMap.count("kept"), 1u);
    // A readable file replaces the library's presets.
    cvtest::write_file(bad, R"({"presets": [{"name": "new", "lights": []}]})");
    zenity.answer(bad + "\n");
    ASSERT_TRUE(clickLabel(gui, "lib", "Load library", draw));
    EXPECT_EQ(library.presetMap.count("kept"), 0u);
    EXPECT_EQ(library.presetMap.count("new"), 1u);
}

TEST(DrawCallPresetEditor, APresetFromADrawCallItsDuplicatesAndTheMaterialCombo) {
    HeadlessGui gui;
    VE64::DrawCallPresetEditor editor;
    VE64::DrawCallPresetLibrary library;
    std::map<std::string, VE64::PresetMaterial> materials;
    materials["gloss"] = VE64::PresetMaterial();
    // The list and the panel share `editor`: a name selected in one is the preset the other draws.
    // The panel starts at x = 620, past the 600 wide list window, so neither covers the other's
    // widgets.
    const auto draw = [&] {
        HeadlessGui::window("Draw call library", ImVec2(600, 500), [&] { editor.drawLibrary(library); });
        ImGui::SetNextWindowPos(ImVec2(620, 0));
        ImGui::SetNextWindowSize(ImVec2(600, 500));
        ImGui::Begin("call preset");
        editor.drawPreset(library, materials);
        ImGui::End();
    };
    VE64::DrawCallKey key;
    // Slots 0 and 1 are shown by the panel and slot 5 is not. Its value, 66, lets the checks below
    // tell whether a hidden slot is stored, compared or displayed.
    key.tmemHashes[0] = 11;
    key.tmemHashes[1] = 22;
    key.tmemHashes[5] = 66;
    key.combineL = 7;
    gui.frame(draw);
    // Called between frames, this leaves the key in the template and a request for the popup.
    // ImGui opens popups within a frame, so the popup appears with the next draw.
    editor.beginPresetFromDrawCall(key);
    gui.frame(draw);
    ASSERT_NE(HeadlessGui::findWindow("New preset name"), nullptr) << "opened by the next pass";
    std::strcpy(editor.nameBuffer, "from call");
    ASSERT_TRUE(clickLabel(gui, "New preset name", "OK", draw));
    ASSERT_EQ(library.presetMap.count("from call"), 1u);
    // A reference into the std::map. Inserting other entries does not move this one, so it can
    // still be copied into "twin" and "near" below.
    const VE64::PresetDrawCall& stored = library.presetMap.at("from call");
    EXPECT_TRUE(stored.key == key);
    // All 64 bits are set, so the new preset starts with each group of the key ticked.
    EXPECT_EQ(stored.mask.attribute, ~uint64_t{0});
    EXPECT_TRUE(editor.presetTemplate.key == VE64::DrawCallKey()) << "zeroed after the change";
    EXPECT_EQ(editor.presetTemplate.mask.attribute, ~uint64_t{0}) << "the mask stays full";

    // Duplicates by all 88 bytes: "twin" is one, "near" (slot 5 differs) is not.
    library.presetMap["twin"] = stored;
    library.presetMap["near"] = stored;
    // A change from 66 to 67 in a slot the panel does not show still makes the keys differ:
    // duplicates are judged by the whole key, not by the visible hashes.
    library.presetMap["near"].key.tmemHashes[5] = 67;
    editor.selectedPresetName = "from call";
    const std::string text = capture(gui, [&] { editor.drawPreset(library, materials); });
    EXPECT_NE(text.find("Duplicate calls:"), std::string::npos) << text;
    EXPECT_NE(text.find("twin"), std::string::npos);
    EXPECT_EQ(text.find("near"), std::string::npos);
    // Only the first two hashes can be edited.
    EXPECT_NE(text.find("{ 11 } Hash"), std::string::npos) << text;
    EXPECT_NE(text.find("{ 22 } Hash"), std::string::npos);
    EXPECT_EQ(text.find("66"), std::string::npos);
    gui.frame(draw);
    // A duplicate is a clickable item in the scope of the selected preset, here "from call". After
    // the click the selection is "twin", and so is the scope for the panel's later IDs.
    ASSERT_TRUE(click(gui, "call preset", scopedId("call preset", "from call", "twin"), draw));
    EXPECT_EQ(editor.selectedPresetName, "twin");

    // "Clear" in the material combo empties the name and the matches.
    library.presetMap["twin"].materialPresetName = "gloss";
    // Fills the stored matches for this key. The ASSERT makes sure there is something to clear;
    // without it the check for an empty table at the end could pass although "Clear" did nothing.
    library.findMaterials(key, materials);
    ASSERT_FALSE(library.evaluatedKeyHashes.empty());
    gui.frame(draw);
    ASSERT_TRUE(click(gui, "call preset", scopedId("call preset", "twin", "Material preset"), draw));
    // An open ImGui combo is a popup window whose name starts with "##Combo_", so its entries are
    // clicked there and not in "call preset".
    ASSERT_TRUE(clickLabel(gui, "##Combo_", "Clear", draw));
    EXPECT_EQ(library.presetMap.at("twin").materialPresetName, "");
    EXPECT_TRUE(library.evaluatedKeyHashes.empty()) << "the next lookup re-evaluates";
}

// Each group's box is ticked exactly when the preset's mask holds the group's bit,
// with its fields shown under it only then.
TEST(DrawCallPresetEditor, EachGroupIsTickedByItsOwnMaskBit) {
    HeadlessGui gui;
    VE64::DrawCallPresetEditor editor;
    VE64::DrawCallPresetLibrary library;
    const std::map<std::string, VE64::PresetMaterial> materials;
    using M = VE64::DrawCallMask;
    const struct {
        const char* label;
        uint64_t bit;
    } groups[] = {{"Texture hashes", M::kTextureHashes}, {"Combine", M::kCombine}, {"Other mode", M::kOtherMode},
                  {"Geometry mode", M::kGeometryMode}};
    editor.selectedPresetName = "p";
    // One bit is set in each turn and all four boxes are checked. A box wired to a neighbour's bit
    // would fail twice: unticked in its own turn and ticked in the neighbour's.
    for (const auto& on : groups) {
        SCOPED_TRACE(on.label);
        // A new preset drops the bit left by the previous turn.
        library.presetMap["p"] = VE64::PresetDrawCall();
        library.presetMap["p"].mask.attribute = on.bit;
        const std::string text = capture(gui, [&] { editor.drawPreset(library, materials); });
        for (const auto& g : groups)
            EXPECT_NE(text.find(std::string(g.bit == on.bit ? "[x] " : "[ ] ") + g.label), std::string::npos)
                << g.label << " in\n" << text;
        // The search is case-sensitive: "Hash" matches the hash fields but not the label "Texture
        // hashes", which is shown in each turn.
        EXPECT_EQ(text.find("Hash") != std::string::npos, on.bit == M::kTextureHashes) << text;
    }
}

TEST(ScenePresetEditor, EstimateAmbientSwitchesTheRows) {
    HeadlessGui gui;
    VE64::PresetLibraryEditor editor;
    VE64::ScenePresetLibrary library;
    library.presetMap["s"] = VE64::PresetScene();
    editor.selectedPresetName = "s";
    // Both values of the flag are tried on the same preset: true shows the intensity row, false
    // the two colour rows. The eye adaption row lies outside the switch and must be there for
    // both.
    for (const bool estimate : {true, false}) {
        library.presetMap["s"].estimateAmbientLight = estimate;
        const std::string text = capture(gui, [&] { VE64::drawScenePreset(editor, library); });
        EXPECT_EQ(text.find("Ambient Intensity") != std::string::npos, estimate) << text;
        EXPECT_EQ(text.find("Ambient Base Color") != std::string::npos, !estimate);
        EXPECT_EQ(text.find("Ambient No GI Color") != std::string::npos, !estimate);
        EXPECT_NE(text.find("Eye Adaption Update Time"), std::string::npos);
    }
}

// Each field stops at its range: dragged 40 pixels (0.4) past its bound from
// 0.1 inside it.
TEST(ScenePresetEditor, FieldsStopAtTheirRanges) {
    HeadlessGui gui;
    VE64::PresetLibraryEditor editor;
    VE64::ScenePresetLibrary library;
    library.presetMap["s"] = VE64::PresetScene();
    editor.selectedPresetName = "s";
    const auto draw = [&] { HeadlessGui::window("scene", ImVec2(700, 700), [&] { VE64::drawScenePreset(editor, library); }); };
    using S = VE64::PresetScene;
    // A field is listed once for each bound tested, so "Exposure" starts at 0.1 and is dragged
    // left, then at 19.9 and is dragged right. The member pointer lets the shared helper set and
    // read the float behind each row.
    struct Field {
        const char* label;
        float S::*member;
        float bound;
        float direction;  // -1 toward the minimum, +1 toward the maximum
    } const fields[] = {
        {"Ambient Intensity", &S::ambientLightIntensity, 0, -1},
        {"GI Diffuse Strength", &S::giDiffuseStrength, 0, -1},
        {"GI Background Strength", &S::giBackgroundStrength, 0, -1},
        {"GI Background Strength", &S::giBackgroundStrength, 100, 1},
        {"Exposure", &S::tonemapExposure, 0, -1},
        {"Exposure", &S::tonemapExposure, 20, 1},
        {"White Point", &S::tonemapWhite, 10, 1},
        {"Black Level", &S::tonemapBlack, 0, -1},
        {"Eye Adaption Minimum", &S::minLuminance, -20, -1},
        {"Eye Adaption Range", &S::luminanceRange, 20, 1},
        {"Eye Adaption Update Time", &S::lumaUpdateTime, 0, -1},
        {"Eye Adaption Update Time", &S::lumaUpdateTime, 4, 1},
    };
    expectDragsStopAtTheirBounds(gui, draw, library, "scene", "s", fields);
}

TEST(MaterialPresetEditor, RowsKeepTheirValuesAndTheLightFieldsFollowTheLightPreset) {
    HeadlessGui gui;
    VE64::PresetLibraryEditor editor;
    VE64::MaterialPresetLibrary library;
    VE64::LightPresetLibrary lights;
    lights.presetMap["lamp"] = VE64::PresetLights();
    library.presetMap["m"] = VE64::PresetMaterial();
    bool changed = false;
    // `changed` takes the panel's return value, so after a capture the text and the flag come from
    // the same frame.
    const auto body = [&] { changed = VE64::drawMaterialPreset(editor, library, lights); };
    // Nothing selected: nothing drawn, no change.
    EXPECT_EQ(capture(gui, body).find("Ignore normal factor"), std::string::npos);
    EXPECT_FALSE(changed);
    editor.selectedPresetName = "m";
    std::string text = capture(gui, body);
    const std::vector<std::string> order = {"Ignore normal factor", "UV detail scale", "Reflection factor",
                                            "Reflection fresnel factor", "Roughness factor", "Refraction factor",
                                            "Shadow catcher factor", "Specular color", "Specular exponent",
                                            "Solid alpha multiplier", "Shadow alpha multiplier", "Depth order bias",
                                            "Depth decal bias", "Shadow ray bias", "Self light", "Diffuse color mix",
                                            "Light group mask bits", "Light preset", "Interpolation"};
    // Each search starts where the previous row was found, so the loop checks the order as well as
    // the presence: a row drawn too early is not found.
    size_t at = 0;
    for (const std::string& row : order) {
        const size_t found = text.find(row, at);
        ASSERT_NE(found, std::string::npos) << row << "\n" << text;
        at = found;
    }
    EXPECT_EQ(text.find("0.000"), std::string::npos) << "no value widgets while every bit is off";
    EXPECT_EQ(text.find("Light scale"), std::string::npos);
    // Ticked, the constructed (0, 0, 0) shows; a value set, unticked and ticked again comes back.
    VE64::PresetMaterial& m = library.presetMap["m"];
    // The bit and the value are separate: the bit decides whether the value widgets are drawn, and
    // clearing it leaves specularColor alone. That is why 0.250 disappears from the text below and
    // then returns.
    m.attributes.enabledAttributes = VE64::MaterialAttributes::kSpecularColor;
    EXPECT_NE(capture(gui, body).find("[x] Specular color\n{ 0.000 } { 0.000 } { 0.000 }"), std::string::npos);
    m.attributes.specularColor[0] = 0.25f;
    m.attributes.enabledAttributes = 0;
    EXPECT_EQ(capture(gui, body).find("0.250"), std::string::npos);
    m.attributes.enabledAttributes = VE64::MaterialAttributes::kSpecularColor;
    EXPECT_NE(capture(gui, body).find("[x] Specular color\n{ 0.250 } { 0.000 } { 0.000 }"), std::string::npos);
    // The light fields while a light preset is named; "Clear" hides them and keeps their values.
    m.lightPresetName = "lamp";
    m.lightScale = 3.0f;
    text = capture(gui, body);
    for (const char* field : {"Light scale", "Light prim color tint", "Light prim alpha attenuation",
                              "Light env color tint", "Light env alpha attenuation"})
        EXPECT_NE(text.find(field), std::string::npos) << field;
    // The clicks look for the combo in this window. `capture` draws the same body into a window of
    // another name, and so under other IDs.
    const auto draw = [&] { HeadlessGui::window("material", ImVec2(700, 700), body); };
    gui.frame(draw);
    ASSERT_TRUE(click(gui, "material", scopedId("material", "m", "Light preset"), draw));
    ASSERT_TRUE(clickLabel(gui, "##Combo_", "Clear", draw));
    EXPECT_EQ(m.lightPresetName, "");
    EXPECT_EQ(m.lightScale, 3.0f);
    EXPECT_EQ(capture(gui, body).find("Light scale"), std::string::npos);
}

// The light fields stop at their ranges (the tints and attenuations 0 to 1, the
// scale from 0): dragged 40 pixels past a bound from 0.1 inside it.
TEST(MaterialPresetEditor, TheLightFieldsStopAtTheirRanges) {
    HeadlessGui gui;
    VE64::PresetLibraryEditor editor;
    VE64::MaterialPresetLibrary library;
    VE64::LightPresetLibrary lights;
    lights.presetMap["lamp"] = VE64::PresetLights();
    library.presetMap["m"] = VE64::PresetMaterial();
    // The light fields are drawn while the material names a light preset; without "lamp" there
    // would be nothing to hover.
    library.presetMap["m"].lightPresetName = "lamp";
    editor.selectedPresetName = "m";
    const auto draw = [&] {
        HeadlessGui::window("material", ImVec2(700, 700), [&] { VE64::drawMaterialPreset(editor, library, lights); });
    };
    using P = VE64::PresetMaterial;
    // The labels start with "##", so ImGui shows no text for them but still builds the widgets'
    // IDs from them. The scale is tested at its lower bound alone.
    const struct {
        const char* label;
        float P::*member;
        float bound;
        float direction;  // -1 toward the minimum, +1 toward the maximum
    } fields[] = {
        {"##lightPrimColorTint", &P::lightPrimColorTint, 1, 1},
        {"##lightPrimAlphaAttenuation", &P::lightPrimAlphaAttenuation, 1, 1},
        {"##lightEnvColorTint", &P::lightEnvColorTint, 1, 1},
        {"##lightEnvAlphaAttenuation", &P::lightEnvAlphaAttenuation, 1, 1},
        {"##lightEnvColorTint", &P::lightEnvColorTint, 0, -1},
        {"##lightPrimAlphaAttenuation", &P::lightPrimAlphaAttenuation, 0, -1},
        {"##lightScale", &P::lightScale, 0, -1},
    };
    expectDragsStopAtTheirBounds(gui, draw, library, "material", "m", fields);
}

// A library loaded with "Load library" that no longer holds the selected
// preset: the field panel shows nothing and reports no change, frame after
// frame, until a preset of the new library is picked in the list.
TEST(MaterialPresetEditor, APresetALoadedLibraryNoLongerHoldsShowsNoFields) {
    cvtest::FakeZenity zenity;
    cvtest::TempDir dir;
    HeadlessGui gui;
    VE64::PresetLibraryEditor editor;
    VE64::MaterialPresetLibrary library;
    const VE64::LightPresetLibrary lights;
    library.presetMap["m"] = VE64::PresetMaterial();
    bool changed = false;
    std::string fields;
    const auto draw = [&] {
        HeadlessGui::window("lib", ImVec2(600, 400), [&] { VE64::drawMaterialPresetLibrary(editor, library); });
        ImGui::SetNextWindowPos(ImVec2(620, 0));
        ImGui::SetNextWindowSize(ImVec2(600, 700));
        ImGui::Begin("material");
        // The log starts after Begin and ends before End, so `fields` holds the panel's text
        // without the list's. It is copied before LogFinish, which clears the buffer.
        ImGui::LogToBuffer();
        changed = VE64::drawMaterialPreset(editor, library, lights);
        fields = ImGui::GetCurrentContext()->LogBuffer.c_str();
        ImGui::LogFinish();
        ImGui::End();
    };
    gui.frame(draw);
    // A row's name is an item inside a scope of the same name, hence "m" twice. Clicking it sets
    // the selection that the panel reads.
    ASSERT_TRUE(click(gui, "##materialPresets", scopedId("##materialPresets", "m", "m"), draw));
    ASSERT_EQ(editor.selectedPresetName, "m");
    // Each draw overwrites `fields`; one more frame makes sure the text comes from after the
    // selection.
    gui.frame(draw);
    EXPECT_NE(fields.find("Ignore normal factor"), std::string::npos) << fields;

    const std::string other = (dir.path() / "other.json").string();
    cvtest::write_file(other, R"({"presets": [{"name": "o", "enabled": true, "description": {}}]})");
    zenity.answer(other + "\n");
    ASSERT_TRUE(clickLabel(gui, "lib", "Load library", draw));
    ASSERT_EQ(library.presetMap.count("m"), 0u);
    ASSERT_EQ(library.presetMap.count("o"), 1u);
    // Looking a missing name up with operator[] on the map would create the entry and bring the
    // fields back. Drawing several frames would show such an entry even if it took effect a frame
    // later.
    for (int frame = 0; frame < 3; ++frame) {
        gui.frame(draw);
        EXPECT_EQ(fields.find("Ignore normal factor"), std::string::npos) << fields;
        EXPECT_FALSE(changed);
    }
    // Picking a preset that exists brings the fields back, so the panel was empty because of the
    // missing entry and had not stopped drawing.
    ASSERT_TRUE(click(gui, "##materialPresets", scopedId("##materialPresets", "o", "o"), draw));
    gui.frame(draw);
    EXPECT_NE(fields.find("Ignore normal factor"), std::string::npos) << fields;
}

// Each attribute's field stops at its range: ticked alone, set 10 drag steps
// (or half its range) inside a bound and dragged 40 pixels past it. For the
// fields of three and four values the first is dragged.
TEST(MaterialPresetEditor, EachAttributeFieldStopsAtItsRange) {
    HeadlessGui gui;
    VE64::PresetLibraryEditor editor;
    VE64::MaterialPresetLibrary library;
    const VE64::LightPresetLibrary lights;
    library.presetMap["m"] = VE64::PresetMaterial();
    editor.selectedPresetName = "m";
    const auto draw = [&] {
        HeadlessGui::window("material", ImVec2(700, 700), [&] { VE64::drawMaterialPreset(editor, library, lights); });
    };
    using A = VE64::MaterialAttributes;
    // `bit` is the position in enabledAttributes and `speed` the change for each pixel dragged.
    // `value` returns a reference, so the same row both sets the start and reads the result, also
    // for the first element of an array.
    const struct {
        const char* label;
        uint32_t bit;
        float speed, minimum, maximum;
        bool several;  // three or four values
        std::function<float&(A&)> value;
    } rows[] = {
        {"Ignore normal factor", 0, 1, 0, 1, false, [](A& a) -> float& { return a.ignoreNormalFactor; }},
        {"UV detail scale", 1, 0.01f, -50, 50, false, [](A& a) -> float& { return a.uvDetailScale; }},
        {"Reflection factor", 2, 0.01f, 0, 1, false, [](A& a) -> float& { return a.reflectionFactor; }},
        {"Reflection fresnel factor", 3, 0.01f, 0, 1, false, [](A& a) -> float& { return a.reflectionFresnelFactor; }},
        {"Roughness factor", 4, 0.001f, 0, 1, false, [](A& a) -> float& { return a.roughnessFactor; }},
        {"Refraction factor", 5, 0.01f, 0, 2, false, [](A& a) -> float& { return a.refractionFactor; }},
        {"Shadow catcher factor", 6, 0.01f, 0, 1, false, [](A& a) -> float& { return a.shadowCatcherFactor; }},
        {"Specular color", 7, 0.01f, 0, 100, true, [](A& a) -> float& { return a.specularColor[0]; }},
        {"Specular exponent", 8, 0.1f, 0, 1000, false, [](A& a) -> float& { return a.specularExponent; }},
        {"Solid alpha multiplier", 9, 0.01f, 0, 10, false, [](A& a) -> float& { return a.solidAlphaMultiplier; }},
        {"Shadow alpha multiplier", 10, 0.01f, 0, 10, false, [](A& a) -> float& { return a.shadowAlphaMultiplier; }},
        {"Depth order bias", 11, 0.01f, -10000, 10000, false, [](A& a) -> float& { return a.depthOrderBias; }},
        {"Depth decal bias", 18, 0.01f, 0, 1000, false, [](A& a) -> float& { return a.depthDecalBias; }},
        {"Shadow ray bias", 13, 1, 0, 1000, false, [](A& a) -> float& { return a.shadowRayBias; }},
        {"Self light", 14, 0.01f, 0, 10, true, [](A& a) -> float& { return a.selfLight[0]; }},
        {"Diffuse color mix", 16, 0.01f, 0, 1, true, [](A& a) -> float& { return a.diffuseColorMix[0]; }},
    };
    for (const auto& row : rows) {
        for (const float direction : {-1.0f, 1.0f}) {
            SCOPED_TRACE(std::string(row.label) + (direction < 0 ? " down" : " up"));
            // The reference outlives the frames drawn below, since entries of a std::map do not
            // move; the last check reads the dragged value through it.
            A& a = library.presetMap["m"].attributes;
            // With one bit set, the row under test is the one attribute whose value widget is
            // drawn.
            a.enabledAttributes = 1u << row.bit;
            const float bound = direction < 0 ? row.minimum : row.maximum;
            // Ten steps inside the bound, 40 pixels overshoot by 30 steps: "Shadow ray bias" goes
            // from 990 toward 1030 and must stop at 1000. Where ten steps exceed half the range
            // the middle is used, so "Ignore normal factor" starts at 0.5.
            row.value(a) = bound - direction * std::min(10 * row.speed, 0.5f * (row.maximum - row.minimum));
            gui.frame(draw);
            // The value widget "##value" in the row's scope; the first of several
            // values is its own item under index 0.
            ImGuiID id = scopedId("material", {"m", row.label}, "##value");
            if (row.several) {
                const int first = 0;
                // ImGui hashes a component's int index with the group's ID as the seed; hashing 0
                // the same way gives the first component's ID.
                id = ImHashData(&first, sizeof(first), id);
            }
            ASSERT_TRUE(cvtest::hover(gui, "material", id, draw, 24, 4));
            cvtest::dragSideways(gui, draw, 40.0f * direction);
            EXPECT_EQ(row.value(a), bound);
        }
    }
}

}  // namespace
