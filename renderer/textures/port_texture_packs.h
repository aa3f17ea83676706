#pragma once
// The texture packs the port asks for: a list of pack paths with a changed flag,
// under one mutex, set by the port and taken by the renderer at its next screen
// update.
#include <string>
#include <vector>

namespace VE64 {

void setPortTexturePacks(std::vector<std::string> paths);
// When the list changed since the last take: copies it into `paths`, clears the
// changed flag and returns true.
bool takePortTexturePacks(std::vector<std::string>& paths);

}  // namespace VE64
