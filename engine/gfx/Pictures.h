#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace lumo::gfx {

class Texture;

// Pictures of the content by name, as a scene looks one up that another part made: the owner
// keeps the texture, the library only points to it.
class Pictures {
public:
    static void Register(std::string name, const std::shared_ptr<Texture>& picture);
    // Null when no live picture has that name.
    static std::shared_ptr<Texture> Find(std::string_view name);
};

}  // namespace lumo::gfx
