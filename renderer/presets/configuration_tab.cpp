/*
 * Draws the whole tab in one immediate-mode pass and collects the widgets' results into the
 * ConfigurationChanges it returns. Small lambdas OR a widget's result into the flag of its group,
 * so the order of widgets does not affect the outcome. Nothing is kept here between frames: values
 * live in the caller's records, and the context's two pointers carry what must outlast a frame.
 * The two graphics API functions choose the notice shown under the first combo.
 */
#include "renderer/presets/configuration_tab.h"

#include <imgui.h>

#include <initializer_list>

namespace VE64 {

namespace {

constexpr const char* kRestart = "You must restart the application for this change to be applied.";

// A combo over an enumeration field: the item index is the value written.
template <typename E>
bool enumCombo(const char* label, E& field, std::initializer_list<const char*> items) {
    int value = static_cast<int>(field);
    const int count = int(items.size());
    const char* const* names = items.begin();
    // A value outside the list shows an empty preview instead of reading past the names, and the
    // field keeps it until an item is picked.
    const char* preview = value >= 0 && value < count ? names[value] : "";
    bool changed = false;
    if (ImGui::BeginCombo(label, preview)) {
        for (int i = 0; i < count; ++i) {
            // Selectable comes first because it also draws the item. Picking the item that is
            // already current reports no change.
            if (ImGui::Selectable(names[i], i == value) && i != value) {
                field = static_cast<E>(i);
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    return changed;
}

// Takes the item index of the combos below that offer "Manual"; it is the third item in each of
// them, so it must stay there if their items change.
bool manual(int32_t mode) { return mode == 2; }

}  // namespace

bool graphicsAPIUnavailable(UserConfiguration::GraphicsAPI api) {
    return api == UserConfiguration::GraphicsAPI::Metal || api == UserConfiguration::GraphicsAPI::D3D12;
}

UserConfiguration::GraphicsAPI resolvedGraphicsAPI(UserConfiguration::GraphicsAPI api) {
    return api == UserConfiguration::GraphicsAPI::Automatic ? UserConfiguration::GraphicsAPI::Vulkan : api;
}

ConfigurationChanges drawConfigurationTab(UserConfiguration& u, EnhancementConfiguration& en, EmulatorConfiguration& em,
                                          const ConfigurationTabContext& context) {
    using U = UserConfiguration;
    ConfigurationChanges c;
    const auto user = [&](bool changed, bool size = false) {
        // The widget is an argument, so it has already been drawn when the flags are combined. A
        // later widget that did not change cannot clear the flag an earlier one set.
        c.user = c.user || changed;
        c.size = c.size || (changed && size);
    };
    ImGui::NewLine();
    ImGui::Separator();
    ImGui::Text("User Configuration (persistent)");
    ImGui::Separator();

    user(enumCombo("Graphics API", u.graphicsAPI, {"D3D12", "Vulkan", "Metal", "Automatic"}));
    // The unavailable notice takes the place of the restart one. Automatic is resolved before
    // comparing: with Vulkan running, neither Vulkan nor Automatic asks for a restart.
    if (graphicsAPIUnavailable(u.graphicsAPI)) ImGui::Text("This API is not available on this platform!");
    else if (resolvedGraphicsAPI(u.graphicsAPI) != context.runningAPI) ImGui::Text("%s", kRestart);

    user(enumCombo("Resolution Mode", u.resolution, {"Original", "Window Integer Scale", "Manual"}), true);
    // Tested after the combo has written its field, so the multiplier appears in the same frame in
    // which Manual is picked.
    if (manual(int32_t(u.resolution)))
        user(ImGui::InputDouble("Resolution Multiplier", &u.resolutionMultiplier, 0.0, 0.0, "%.6f"), true);
    user(ImGui::InputInt("Downsample Multiplier", &u.downsampleMultiplier, 1, 100));

    // Must pair with the EndDisabled below; both test the same field of a const context, so they
    // agree.
    if (!context.sampleLocations) ImGui::BeginDisabled();
    static constexpr const char* kAntialiasing[] = {"None", "MSAA 2X", "MSAA 4X", "MSAA 8X"};
    const int current = static_cast<int>(u.antialiasing);
    if (ImGui::BeginCombo("Antialiasing", current >= 0 && current < 4 ? kAntialiasing[current] : "")) {
        for (int i = 0; i < 4; ++i) {
            // Item i stands for 1 << i samples, so MSAA 4X (i = 2) needs bit 4 in both the colour
            // and the depth mask. Unsupported counts leave gaps in the list, which is why i and
            // not the position shown is the value written.
            const uint32_t samples = 1u << i;
            if ((context.colorSampleMask & samples) == 0 || (context.depthSampleMask & samples) == 0) continue;
            if (ImGui::Selectable(kAntialiasing[i], i == current)) {
                u.antialiasing = static_cast<U::Antialiasing>(i);
                user(true);
            }
            // Applies to the item drawn last, so it has to follow the Selectable.
            if (i == current) ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    }
    if (!context.sampleLocations) ImGui::EndDisabled();

    user(enumCombo("Filtering", u.filtering, {"Nearest", "Linear", "Pixel Scaling"}));
    user(enumCombo("Aspect Ratio Mode", u.aspectRatio, {"Original", "Expand", "Manual"}), true);
    if (manual(int32_t(u.aspectRatio)))
        user(ImGui::InputDouble("Aspect Ratio", &u.aspectTarget, 0.0, 0.0, "%.6f"), true);
    user(enumCombo("Extended GBI Aspect Ratio Mode", u.extAspectRatio, {"Original", "Expand", "Manual"}));
    if (manual(int32_t(u.extAspectRatio)))
        user(ImGui::InputDouble("Extended GBI Aspect Ratio", &u.extAspectTarget, 0.0, 0.0, "%.6f"));
    user(enumCombo("Upscale 2D Mode", u.upscale2D, {"Original", "Scaled Only", "All"}));
    user(enumCombo("Refresh Rate Mode", u.refreshRate, {"Original", "Display", "Manual"}));
    if (manual(int32_t(u.refreshRate))) user(ImGui::InputInt("Refresh Rate Target", &u.refreshRateTarget, 1, 100));

    // The 3 is replaced before the combo can edit the field. Done afterwards, a pick made in this
    // first frame would be taken for the starting format, and the restart notice would not show.
    if (context.initialColorFormat != nullptr && *context.initialColorFormat == 3)
        *context.initialColorFormat = int32_t(u.internalColorFormat);
    user(enumCombo("Color Format", u.internalColorFormat, {"Standard", "High", "Automatic"}));
    // Compared with the starting format and not with the last pick, so going back to it removes
    // the notice.
    if (context.initialColorFormat != nullptr && int32_t(u.internalColorFormat) != *context.initialColorFormat)
        ImGui::Text("%s", kRestart);
    if (enumCombo("Hardware Resolve", u.hardwareResolve, {"Disabled", "Enabled", "Automatic"})) {
        user(true);
        // Automatic turns the flag on just as Enabled does. It is written only on a change, so the
        // value it had before the first pick stands.
        if (context.hardwareResolve != nullptr)
            *context.hardwareResolve = u.hardwareResolve != U::HardwareResolve::Disabled;
    }
    user(ImGui::Checkbox("Three-Point Filtering", &u.threePointFiltering));
    user(ImGui::Checkbox("High Performance State", &u.idleWorkActive));

    ImGui::NewLine();
    ImGui::Separator();
    ImGui::Text("Emulator Configuration (not persistent)");
    ImGui::Separator();
    const auto emulator = [&](bool changed) { c.emulator = c.emulator || changed; };
    ImGui::Text("Dither");
    ImGui::Indent();
    emulator(ImGui::Checkbox("Post Blend Noise", &em.dither.postBlendNoise));
    emulator(ImGui::Checkbox("Post Blend Noise Negative", &em.dither.postBlendNoiseNegative));
    ImGui::Unindent();
    ImGui::Text("Framebuffer");
    ImGui::Indent();
    emulator(ImGui::Checkbox("Render to RAM", &em.framebuffer.renderToRAM));
    emulator(ImGui::Checkbox("Copy with GPU", &em.framebuffer.copyWithGPU));
    ImGui::Unindent();

    ImGui::NewLine();
    ImGui::Separator();
    ImGui::Text("Enhancement Configuration (not persistent)");
    ImGui::Separator();
    // Only these four are pushed; the others are read live by the display lists.
    const auto pushed = [&](bool changed) { c.enhancement = c.enhancement || changed; };
    ImGui::Text("Framebuffer");
    ImGui::Indent();
    ImGui::Checkbox("Reinterpretation Fix ULS", &en.framebuffer.reinterpretationFixULS);
    ImGui::Unindent();
    ImGui::Text("Presentation");
    ImGui::Indent();
    // ImGui shows the label up to the ##; the rest only goes into the widget's id.
    pushed(enumCombo("Mode##Presentation", en.presentation.mode, {"Console", "Skip Buffering", "Present Early"}));
    pushed(ImGui::Checkbox("Remove Black Borders", &en.presentation.removeBlackBorders));
    ImGui::Unindent();
    ImGui::Text("Rect");
    ImGui::Indent();
    pushed(ImGui::Checkbox("Fix LR with Scissor", &en.rect.fixLRWithScissor));
    ImGui::Unindent();
    ImGui::Text("F3DEX");
    ImGui::Indent();
    ImGui::Checkbox("Force Branch", &en.f3dex.forceBranch);
    ImGui::Unindent();
    ImGui::Text("S2DEX");
    ImGui::Indent();
    ImGui::Checkbox("Fix Bilerp Mismatch", &en.s2dex.fixBilerpMismatch);
    ImGui::Checkbox("Framebuffer Fast Path", &en.s2dex.framebufferFastPath);
    ImGui::Unindent();
    ImGui::Text("Textures");
    ImGui::Indent();
    pushed(ImGui::Checkbox("Scale LOD", &en.textures.scaleLOD));
    ImGui::Unindent();
    return c;
}

}  // namespace VE64
