#pragma once
#include <memory>
#include <string_view>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/core/Error.h"

namespace lumo {

// Data assets: documents the application loads by name from the built-in assets,
// <streaming assets>/data/<name>.json. Each file is read once; later loads give the same object,
// so what one behaviour records into an asset the others see (it is never written back).
class DataAssets {
public:
    // Null when no asset has that name. A malformed file throws an Error naming the file, with
    // the line and column where reading stopped.
    static std::shared_ptr<nlohmann::json> Load(std::string_view name);

    // The asset as a T (through T's from_json), made once per name and type; null when missing.
    // A document that does not fit T throws an Error naming the file and what did not fit.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name);

private:
    static std::shared_ptr<void>& Slot(std::string_view name, std::string_view typeName);
    [[noreturn]] static void FailToFit(std::string_view name, const std::exception& why);
};

template <class T>
std::shared_ptr<T> DataAssets::Load(std::string_view name) {
    std::shared_ptr<void>& slot = Slot(name, typeid(T).name());
    if (!slot) {
        const std::shared_ptr<nlohmann::json> document = Load(name);
        if (!document) return nullptr;
        try {
            slot = std::make_shared<T>(document->get<T>());
        } catch (const nlohmann::json::exception& why) {
            FailToFit(name, why);
        }
    }
    return std::static_pointer_cast<T>(slot);
}

}  // namespace lumo
