#include "renderer/presets/textures_tab.h"

#include <imgui.h>

#include "renderer/app/file_dialog.h"
#include "renderer/textures/texture_cache.h"

namespace VE64 {

namespace {

const std::vector<FileDialog::Filter> kPackFilter = {{"RTZ Files", "rtz"}};

std::filesystem::path ask(bool files) {
    return files ? FileDialog::getOpenFilename(kPackFilter) : FileDialog::getDirectoryPath();
}

}  // namespace

TextureDialog drawTexturesTab(TextureCache* cache, std::filesystem::path& dumpDirectory) {
    TextureDialog dialog = TextureDialog::None;
    const std::vector<ReplacementDirectory> loaded =
        cache != nullptr ? cache->replacementDirectories() : std::vector<ReplacementDirectory>{};
    for (const ReplacementDirectory& d : loaded) ImGui::Text("Texture replacement path: %s", d.dirOrZipPath.c_str());
    ImGui::BeginChild("##textureReplacements", ImVec2(0.0f, std::max(ImGui::GetContentRegionAvail().y - 64.0f, 1.0f)));
    ImGui::EndChild();
    if (ImGui::Button("Load pack")) dialog = TextureDialog::LoadPack;
    ImGui::SameLine();
    if (ImGui::Button("Load directory")) dialog = TextureDialog::LoadDirectory;
    ImGui::SameLine();
    if (ImGui::Button("Save directory") && cache != nullptr) cache->saveReplacementDatabase();
    ImGui::SameLine();
    if (!dumpDirectory.empty()) {
        if (ImGui::Button("Stop dumping textures")) dumpDirectory.clear();
    } else if (ImGui::Button("Start dumping textures")) {
        dialog = TextureDialog::StartDumping;
    }
    if (!loaded.empty()) {
        ImGui::SameLine();
        if (ImGui::Button("Remove unused entries") && cache != nullptr) cache->removeUnusedReplacements();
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
        const std::filesystem::path path = ask(dialog == TextureDialog::LoadPack);
        if (!path.empty() && cache != nullptr) cache->loadReplacementDirectory({path.string(), ""});
        return;
    }
    case TextureDialog::StartDumping:
        dumpDirectory = FileDialog::getDirectoryPath();
        dumpedHashes.clear();
        return;
    case TextureDialog::LoadPacks:
    case TextureDialog::LoadDirectories: {
        const std::vector<ReplacementDirectory> chosen = askUntilCancelled(dialog == TextureDialog::LoadPacks);
        if (!chosen.empty() && cache != nullptr) cache->loadReplacementDirectories(chosen);
        return;
    }
    }
}

}  // namespace VE64
