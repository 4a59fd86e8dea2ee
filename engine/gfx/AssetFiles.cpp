/*
 * Finds the asset folder and reads text files from it. The folder is worked out once, on first
 * use, and stays until it is replaced.
 */
#include "engine/gfx/AssetFiles.h"

#include <fstream>
#include <sstream>

#include "engine/core/Error.h"

namespace lumo::gfx {
namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root = [] {
        std::error_code error;
        const std::filesystem::path executable =
            std::filesystem::read_symlink("/proc/self/exe", error);
        // If the link cannot be read, the folder is taken relative to the working directory.
        return error ? std::filesystem::path("assets") : executable.parent_path() / "assets";
    }();
    return root;
}

}  // namespace

const std::filesystem::path& AssetRoot() { return Root(); }

void SetAssetRoot(std::filesystem::path root) { Root() = std::move(root); }

std::string ReadAssetText(std::string_view relativePath) {
    const std::filesystem::path path = Root() / relativePath;
    // Binary mode hands the bytes over unchanged.
    std::ifstream file(path, std::ios::binary);
    LUMO_CHECK(file.good(), "missing asset '" + path.string() + "'");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace lumo::gfx
