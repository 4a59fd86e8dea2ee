/*
 * Keeps a process-wide map from names to weak texture pointers: registering a name again replaces
 * its entry, and an entry whose texture has died stays but is found as null.
 */
#include "engine/gfx/Pictures.h"

#include <map>

namespace lumo::gfx {

namespace {

std::map<std::string, std::weak_ptr<Texture>, std::less<>>& Library() {
    static std::map<std::string, std::weak_ptr<Texture>, std::less<>> library;
    return library;
}

}  // namespace

void Pictures::Register(std::string name, const std::shared_ptr<Texture>& picture) {
    Library().insert_or_assign(std::move(name), picture);
}

std::shared_ptr<Texture> Pictures::Find(std::string_view name) {
    const auto found = Library().find(name);
    return found != Library().end() ? found->second.lock() : nullptr;
}

}  // namespace lumo::gfx
