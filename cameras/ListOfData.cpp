/*
 * Keeps recordings as JSON files, with a cache by path that lets callers share one object. Load
 * tries the cache, then the file, then the built-in assets; the conversions at the end set the
 * format for reading and writing.
 */
#include "cameras/ListOfData.h"

#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/DataAssets.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"

namespace {
// A minute of poses at 30 a second is some 250 kB; an hour stays far below this.
constexpr std::size_t MAX_RECORDING_BYTES = 64u << 20;
}  // namespace

std::string ListOfData::SavedPath(std::string_view name) {
    return (std::filesystem::path(lumo::Application::PersistentDataPath()) /
            (std::string(name) + ".json"))
        .string();
}

std::shared_ptr<ListOfData> ListOfData::Load(std::string_view name) {
    static std::map<std::string, std::shared_ptr<ListOfData>> saved;
    const std::string path = SavedPath(name);
    // Indexing inserts an empty entry. The branches that get no recording from the file erase it,
    // and slot must not be used after that.
    std::shared_ptr<ListOfData>& slot = saved[path];
    if (slot) return slot;
    const std::optional<std::string> text = lumo::ReadRegularFile(path, MAX_RECORDING_BYTES);
    if (!text) {
        saved.erase(path);
        // Not cached here, so a file saved later is found by the next Load.
        return lumo::DataAssets::Load<ListOfData>(name);
    }
    try {
        slot = std::make_shared<ListOfData>(nlohmann::json::parse(*text).get<ListOfData>());
    } catch (const nlohmann::json::exception& why) {
        // A file that does not parse or lacks a key is reported with its path, not replaced by the
        // built-in asset.
        saved.erase(path);
        lumo::Fail("recording " + path + ": " + why.what());
    }
    return slot;
}

void ListOfData::Save(std::string_view name) const {
    lumo::ReplaceFile(SavedPath(name), nlohmann::json(*this).dump());
}

void to_json(nlohmann::json& json, const ListOfData& list) {
    json = {{"DataPoints", nullptr}};
    if (list.DataPoints) json["DataPoints"] = *list.DataPoints;
}

void from_json(const nlohmann::json& json, ListOfData& list) {
    const nlohmann::json& points = json.at("DataPoints");
    if (points.is_null()) {
        list.DataPoints.reset();
    } else {
        list.DataPoints = points.get<std::vector<PieceOfData>>();
    }
}
