#pragma once

#include <string>

namespace dvfmt {

// Writes the bytes to path, making the folders on the way; returns the path. False from
// WriteFileChecked when any of it fails.
std::string WriteFile(const std::string& path, const std::string& bytes);
bool WriteFileChecked(const std::string& path, const std::string& bytes);

// A title's installation folder, laid out as the game's path registry searches it: one
// subfolder per kind of asset.
struct TitleFolder {
    std::string path;

    std::string AnimData() const { return path + "/AnimData"; }
    std::string Fonts() const { return path + "/Fonts"; }
};

}  // namespace dvfmt
