#pragma once
// The short panel the debugger shows for a texture hash: the hash, "Replace"
// (an image of the pack being authored becomes the texture's replacement) and
// "Copy hash", and the shift and operation of the replacement the loaded packs
// hold for it. Replacing and editing work only for a pack loaded as one folder
// whose database is newer than hash version 4; modal popups say why otherwise.
//
// "Replace" only records the request: the file dialog blocks its thread and the
// GUI frame holds the present queue's lock, so it is opened after the frame
// (`runTextureReplacementDialog`).
#include <cstdint>
#include <filesystem>
#include <string>

#include "renderer/frame/debugger.h"
#include "renderer/textures/replacement_database.h"

namespace VE64 {

class TextureCache;

struct TextureReplacementPanel {
    TextureCache* textureCache = nullptr;  // not owned; null shows the hash and buttons only
    DebuggerRecord::ReplacementRequest* request = nullptr;
    const char* replaceDirectoryOnlyPopup = "Replace directory only";
    const char* replaceOutdatedPopup = "Replace outdated";
    const char* replaceErrorPopup = "Replace error";
    std::vector<std::string>* testPresses = nullptr;  // the debugger's (test aid)

    // Inside a GUI frame, once per texture shown (each in an id scope of its own).
    void draw(uint64_t hash, ReplacementShift shift);
};

// The chosen image's path relative to the pack's folder, '/' separated: both made
// canonical as far as they exist, then related lexically. Empty when there is no
// relative form, it cannot be computed or it climbs out of the folder ("../x.png").
std::string replacementRelativePath(const std::filesystem::path& image, const std::filesystem::path& packDirectory);

// After the frame: asks for an image ("Image Files": dds, png) when "Replace" was
// clicked and adds it as the texture's replacement; an image without a path
// relative to the pack asks the panel to open "Replace error". A cancel does
// nothing.
void runTextureReplacementDialog(DebuggerRecord::ReplacementRequest& request, TextureCache* cache);

}  // namespace VE64
