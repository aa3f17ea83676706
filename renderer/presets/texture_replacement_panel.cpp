/*
 * Shows a texture's hash and its replacement entry, and turns an image picked by the user into a
 * new entry. The work is split by a shared request: the panel marks it as asked, with the hash,
 * the shift and a popup id, and the dialog function later consumes it and adds the replacement. A
 * failure travels back through the same request, as the popup id that the panel opens when it is
 * next drawn.
 */
#include "renderer/presets/texture_replacement_panel.h"

#include <imgui.h>

#include <cstdio>
#include <optional>
#include <system_error>

#include "renderer/app/file_dialog.h"
#include "renderer/textures/texture_cache.h"

namespace VE64 {

namespace {

// Has to run in each frame and in the same id scope as the matching OpenPopup, since ImGui finds a
// popup by its scoped id. EndPopup is due only when BeginPopupModal returned true, hence the early
// return.
void drawMessagePopup(const char* id, const char* text, const char* close) {
    if (!ImGui::BeginPopupModal(id, nullptr)) return;
    ImGui::Text("%s", text);
    if (ImGui::Button(close)) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

}  // namespace

void TextureReplacementPanel::draw(uint64_t hash, ReplacementShift shift) {
    // Room for 16 hex digits and the terminating null. Zero padding keeps the width fixed: hash
    // 0x1a gives 000000000000001a.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    ImGui::Text("Hash: 0x%s", digits);
    const bool singleDirectory = textureCache != nullptr && textureCache->databaseEditable();
    ImGui::SameLine();
    if (testPressButton(testPresses, "Replace")) {
        // This test comes first because it also covers a null cache; the hash version below is
        // read only once the cache is known to exist.
        if (!singleDirectory) {
            ImGui::OpenPopup(replaceDirectoryOnlyPopup);
        } else if (textureCache->replacementDatabaseHashVersion() <= 4) {
            ImGui::OpenPopup(replaceOutdatedPopup);
        } else if (request != nullptr) {
            request->asked = true;
            request->hash = hash;
            request->shift = uint32_t(shift);
            // ImGui ids depend on the id stack, so the id is computed here, in the panel's own
            // scope, and stored for the dialog function, which runs outside the frame.
            request->errorPopup = ImGui::GetID(replaceErrorPopup);
        }
    }
    ImGui::SameLine();
    if (ImGui::Button("Copy hash")) ImGui::SetClipboardText(digits);
    // Panels of several textures can share one request. Only the one whose scope yields the stored
    // id opens the popup, and clearing the id makes it open once.
    if (request != nullptr && request->openErrorPopup != 0 && request->openErrorPopup == ImGui::GetID(replaceErrorPopup)) {
        ImGui::OpenPopup(replaceErrorPopup);
        request->openErrorPopup = 0;
    }
    drawMessagePopup(replaceErrorPopup, "The texture must be relative to the current texture pack's directory.",
                     "Close##replaceError");
    drawMessagePopup(replaceOutdatedPopup,
                     "The texture database must be upgraded before being able to do manual replacements (use the "
                     "texture hasher tool).",
                     "Close##replaceOutdated");
    drawMessagePopup(replaceDirectoryOnlyPopup,
                     "Textures can only be replaced when loading a texture pack as a single directory.",
                     "Close##replaceDirectoryOnly");

    if (textureCache == nullptr) return;
    const std::optional<ReplacementResolvedPath> entry = textureCache->findReplacementEntry(hash);
    if (!entry) return;
    if (!singleDirectory) ImGui::BeginDisabled();
    ImGui::Text("Replacement: %s", entry->relativePath.c_str());
    static constexpr const char* kShifts[] = {"None", "Half", "Auto"};
    static constexpr const char* kOperations[] = {"Preload", "Stream", "Stall", "Auto"};
    // The values index the name tables, so a value past the end shows an empty preview instead of
    // reading outside the table.
    const uint32_t entryShift = uint32_t(entry->shift), entryOperation = uint32_t(entry->operation);
    if (ImGui::BeginCombo("Shift", entryShift < 3 ? kShifts[entryShift] : "")) {
        for (uint32_t i = 0; i < 3; ++i)
            if (ImGui::Selectable(kShifts[i], i == entryShift) && i != entryShift)
                textureCache->setReplacementShift(hash, ReplacementShift(i));
        ImGui::EndCombo();
    }
    if (ImGui::BeginCombo("Operation", entryOperation < 4 ? kOperations[entryOperation] : "")) {
        for (uint32_t i = 0; i < 4; ++i)
            if (ImGui::Selectable(kOperations[i], i == entryOperation) && i != entryOperation)
                textureCache->setReplacementOperation(hash, ReplacementOperation(i));
        ImGui::EndCombo();
    }
    if (!singleDirectory) {
        ImGui::EndDisabled();
        ImGui::Text("Properties can only be edited when loading a texture pack as a single directory.");
    }
}

std::string replacementRelativePath(const std::filesystem::path& image, const std::filesystem::path& packDirectory) {
    std::error_code error;
    // Resolving links and ".." on both sides makes the purely textual comparison below meaningful.
    const std::filesystem::path file = std::filesystem::weakly_canonical(image, error);
    if (error) return {};
    const std::filesystem::path directory = std::filesystem::weakly_canonical(packDirectory, error);
    if (error) return {};
    // With the pack at /packs/a and the image at /packs/a/ui/x.png this gives ui/x.png. Paths with
    // different roots give an empty path, which skips the loop and returns an empty string.
    const std::filesystem::path relative = file.lexically_relative(directory);
    // A path that climbs out of the pack folder would place the replacement
    // outside the pack: it counts as having no relative form.
    for (const std::filesystem::path& part : relative)
        if (part == "..") return {};
    return relative.generic_string();
}

void runTextureReplacementDialog(DebuggerRecord::ReplacementRequest& request, TextureCache* cache) {
    if (!request.asked) return;
    // Cleared before the dialog opens, so that a cancel or an error leaves no request behind to
    // ask again.
    request.asked = false;
    const std::filesystem::path image = FileDialog::getOpenFilename({{"Image Files", "dds,png"}});
    if (image.empty() || cache == nullptr) return;
    // The path is measured against the first loaded directory; with none loaded it stays empty and
    // leads to the error popup.
    const std::vector<ReplacementDirectory> directories = cache->replacementDirectories();
    const std::string relative =
        directories.empty() ? std::string() : replacementRelativePath(image, directories.front().dirOrZipPath);
    if (relative.empty()) {
        request.openErrorPopup = request.errorPopup;
        return;
    }
    cache->addReplacement(request.hash, relative, ReplacementShift(request.shift));
}

}  // namespace VE64
