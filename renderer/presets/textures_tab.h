#pragma once
// The Game editor's Textures tab: the loaded replacement packs and the buttons
// that load, save, unload and dump. Buttons that need a file or folder dialog are
// only recorded during the GUI frame: the dialog blocks its thread, and the frame
// holds the present queue's lock, so it is opened after the frame has ended and
// the lock is let go (`runTextureDialog`); presenting goes on meanwhile.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "renderer/textures/replacement_state.h"

namespace VE64 {

class TextureCache;

enum class TextureDialog { None, LoadPack, LoadDirectory, StartDumping, LoadPacks, LoadDirectories };

// Draws the tab; returns the dialog a button asked for. Buttons without a dialog
// act at once.
// `testPresses`: the debugger's test presses ("Save directory"), or null.
TextureDialog drawTexturesTab(TextureCache* cache, std::filesystem::path& dumpDirectory,
                              std::vector<std::string>* testPresses = nullptr);

// Asks for files ("RTZ Files", "rtz") or folders until the user cancels; the
// chosen ones in order, each with an empty base path.
std::vector<ReplacementDirectory> askUntilCancelled(bool files);

// Runs the recorded dialog and applies its answer: packs loaded (several in one
// call), or the dump folder set (empty when cancelled) with the dumped-hash set
// emptied.
void runTextureDialog(TextureDialog dialog, TextureCache* cache, std::filesystem::path& dumpDirectory,
                      std::set<uint64_t>& dumpedHashes);

}  // namespace VE64
