#include "engine/core/DataAssets.h"

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Files.h"

namespace lumo {
namespace {

// Recorded paths are a few thousand samples; anything far larger is not a data asset.
constexpr std::size_t MAX_ASSET_BYTES = 64u << 20;

std::string PathOf(std::string_view name) {
    return (std::filesystem::path(Application::StreamingAssetsPath()) / "data" /
            (std::string(name) + ".json"))
        .string();
}

// By path (so another streaming-assets folder is another asset), then type ("" the document).
std::map<std::pair<std::string, std::string>, std::shared_ptr<void>>& Loaded() {
    static std::map<std::pair<std::string, std::string>, std::shared_ptr<void>> loaded;
    return loaded;
}

}  // namespace

std::shared_ptr<void>& DataAssets::Slot(std::string_view name, std::string_view typeName) {
    return Loaded()[{PathOf(name), std::string(typeName)}];
}

std::shared_ptr<nlohmann::json> DataAssets::Load(std::string_view name) {
    std::shared_ptr<void>& slot = Slot(name, "");
    if (!slot) {
        const std::string path = PathOf(name);
        const std::optional<std::string> text = ReadRegularFile(path, MAX_ASSET_BYTES);
        if (!text) return nullptr;
        try {
            slot = std::make_shared<nlohmann::json>(nlohmann::json::parse(*text));
        } catch (const nlohmann::json::parse_error& why) {
            // "[json.exception.parse_error.101] parse error at line 3, column 7: ...": the
            // library's own tag is no use to whoever fixes the file.
            const std::string what = why.what();
            const std::size_t tagEnd = what.find("] ");
            Fail("data asset " + path + ": " +
                 (tagEnd == std::string::npos ? what : what.substr(tagEnd + 2)));
        }
    }
    return std::static_pointer_cast<nlohmann::json>(slot);
}

void DataAssets::FailToFit(std::string_view name, const std::exception& why) {
    Fail("data asset " + PathOf(name) + ": " + why.what());
}

}  // namespace lumo
