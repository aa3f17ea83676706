/*
 * Draws the controls for texture packs and carries out those that need a file dialog in a second
 * step. Edits of the defaults, saving, unloading and stopping a dump act during drawing; the other
 * buttons only set the returned TextureDialog, which is then to be passed to runTextureDialog. The
 * dump directory links the two steps: while it is not empty dumping counts as on, and the tab
 * offers to stop instead of start.
 */
#include "renderer/presets/textures_tab.h"

#include <imgui.h>

#include "renderer/app/file_dialog.h"
#include "renderer/frame/debugger.h"
#include "renderer/textures/texture_cache.h"

namespace VE64 {

namespace {

const std::vector<FileDialog::Filter> kPackFilter = {{"RTZ Files", "rtz"}};

// An empty path means the user cancelled; the callers test for that.
std::filesystem::path ask(bool files) {
    return files ? FileDialog::getOpenFilename(kPackFilter) : FileDialog::getDirectoryPath();
}

}  // namespace

TextureDialog drawTexturesTab(TextureCache* cache, std::filesystem::path& dumpDirectory,
                              std::vector<std::string>* testPresses) {
    TextureDialog dialog = TextureDialog::None;
    // One copy serves the whole draw, so the conditions on it below keep their answer even if a
    // button changes the cache in between.
    const std::vector<ReplacementDirectory> loaded =
        cache != nullptr ? cache->replacementDirectories() : std::vector<ReplacementDirectory>{};
    for (const ReplacementDirectory& d : loaded) ImGui::Text("Texture replacement path: %s", d.dirOrZipPath.c_str());
    if (!loaded.empty() && cache != nullptr) {
        // The database's defaults, editable only for a pack loaded as one folder.
        const bool editable = cache->databaseEditable();
        // A copy, so the comparisons in the loops below keep using the values from before an edit.
        const ReplacementConfiguration config = cache->replacementDatabase().configuration;
        if (!editable) ImGui::BeginDisabled();
        // These lists have no "Auto", unlike those of a single texture's entry. A shift of 2 or an
        // operation of 3 therefore has no name here and shows an empty preview.
        static constexpr const char* kShifts[] = {"None", "Half"};
        static constexpr const char* kOperations[] = {"Preload", "Stream", "Stall"};
        const uint32_t shift = uint32_t(config.defaultShift), operation = uint32_t(config.defaultOperation);
        // Follows a choice made in this very frame, so the performance warning below appears or
        // goes away without a frame's delay.
        uint32_t shownOperation = operation;
        if (ImGui::BeginCombo("Default Shift", shift < 2 ? kShifts[shift] : "")) {
            for (uint32_t i = 0; i < 2; ++i) {
                // Picking the entry that is already set does not call the cache.
                if (ImGui::Selectable(kShifts[i], i == shift) && i != shift)
                    cache->setReplacementDefaultShift(ReplacementShift(i));
            }
            ImGui::EndCombo();
        }
        if (ImGui::BeginCombo("Default Operation", operation < 3 ? kOperations[operation] : "")) {
            for (uint32_t i = 0; i < 3; ++i) {
                if (ImGui::Selectable(kOperations[i], i == operation) && i != operation) {
                    cache->setReplacementDefaultOperation(ReplacementOperation(i));
                    shownOperation = i;
                }
            }
            ImGui::EndCombo();
        }
        if (shownOperation != uint32_t(ReplacementOperation::Stream)) {
            ImGui::Text("Operation modes other than 'Stream' are not good for performance.");
            ImGui::Text("Only set this if you know what you're doing!");
        }
        if (!editable) ImGui::EndDisabled();
        if (!editable) ImGui::Text("Properties can only be edited when loading a texture pack as a single directory.");
    }
    // Leaves 64 units below for the button rows: 300 available give a height of 236. The floor of
    // 1 matters because ImGui reads a child height of zero or less as relative to the remaining
    // space. EndChild is due whatever BeginChild returns.
    ImGui::BeginChild("##textureReplacements", ImVec2(0.0f, std::max(ImGui::GetContentRegionAvail().y - 64.0f, 1.0f)));
    ImGui::EndChild();
    if (ImGui::Button("Load pack")) dialog = TextureDialog::LoadPack;
    ImGui::SameLine();
    if (ImGui::Button("Load directory")) dialog = TextureDialog::LoadDirectory;
    ImGui::SameLine();
    // The button stands left of the && so that it is drawn without a cache too; a press then does
    // nothing.
    if (testPressButton(testPresses, "Save directory") && cache != nullptr) cache->saveReplacementDatabase();
    ImGui::SameLine();
    if (!dumpDirectory.empty()) {
        if (ImGui::Button("Stop dumping textures")) dumpDirectory.clear();
    } else if (ImGui::Button("Start dumping textures")) {
        dialog = TextureDialog::StartDumping;
    }
    if (cache != nullptr && cache->databaseEditable()) {
        ImGui::SameLine();
        if (ImGui::Button("Remove unused entries")) cache->removeUnusedReplacements();
    }
    if (!loaded.empty()) {
        ImGui::SameLine();
        if (ImGui::Button("Unload textures") && cache != nullptr) cache->clearReplacementDirectories();
    }
    if (ImGui::Button("Load packs")) dialog = TextureDialog::LoadPacks;
    ImGui::SameLine();
    if (ImGui::Button("Load directories")) dialog = TextureDialog::LoadDirectories;
    return dialog;
}

std::vector<ReplacementDirectory> askUntilCancelled(bool files) {
    std::vector<ReplacementDirectory> chosen;
    // Each answer is also the loop's condition, so choosing two packs takes three dialogs, the
    // last one cancelled.
    for (std::filesystem::path path = ask(files); !path.empty(); path = ask(files))
        chosen.push_back({path.string(), ""});
    return chosen;
}

void runTextureDialog(TextureDialog dialog, TextureCache* cache, std::filesystem::path& dumpDirectory,
                      std::set<uint64_t>& dumpedHashes) {
    switch (dialog) {
    case TextureDialog::None:
        return;
    case TextureDialog::LoadPack:
    case TextureDialog::LoadDirectory: {
        // The two cases differ only in the kind of dialog: a file for a pack, a folder otherwise.
        const std::filesystem::path path = ask(dialog == TextureDialog::LoadPack);
        if (!path.empty() && cache != nullptr) cache->loadReplacementDirectory({path.string(), ""});
        return;
    }
    case TextureDialog::StartDumping:
        dumpDirectory = FileDialog::getDirectoryPath();
        // Starting over with an empty set keeps the hashes of an earlier dump from counting for
        // the new folder.
        dumpedHashes.clear();
        return;
    case TextureDialog::LoadPacks:
    case TextureDialog::LoadDirectories: {
        const std::vector<ReplacementDirectory> chosen = askUntilCancelled(dialog == TextureDialog::LoadPacks);
        // A cancel at the first dialog gives an empty list, which leaves the loaded packs as they
        // are.
        if (!chosen.empty() && cache != nullptr) cache->loadReplacementDirectories(chosen);
        return;
    }
    }
}

}  // namespace VE64
