#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace lumo::gfx {

// The folder shaders and compute programs load from. Defaults to assets/ beside the executable,
// where both the installed player and the build tree keep it.
const std::filesystem::path& AssetRoot();
void SetAssetRoot(std::filesystem::path root);

// Reads AssetRoot()/relativePath; throws naming the full path when it is missing.
std::string ReadAssetText(std::string_view relativePath);

}  // namespace lumo::gfx
