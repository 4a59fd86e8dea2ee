#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "cameras/PieceOfData.h"

// A data asset of samples in recording order: a camera path, or click positions. Copies are deep.
struct ListOfData {
    std::optional<std::vector<PieceOfData>> DataPoints;  // none in a fresh asset

    // The user's recording under that name, <data directory>/<name>.json, when there is one,
    // else the built-in asset; null when neither exists. One object per file, so what a recorder
    // records into it a player of the same object sees.
    static std::shared_ptr<ListOfData> Load(std::string_view name);
    // Replaces <data directory>/<name>.json atomically, so a crash keeps the old recording or the
    // new one. Throws an Error naming the file when it cannot be written.
    void Save(std::string_view name) const;
    static std::string SavedPath(std::string_view name);
};

// {"DataPoints": [...]} or {"DataPoints": null}
void to_json(nlohmann::json& json, const ListOfData& list);
void from_json(const nlohmann::json& json, ListOfData& list);
