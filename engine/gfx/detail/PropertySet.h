#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::gfx::detail {

// Property names are interned once; ids index nothing, they only compare fast.
int InternProperty(std::string_view name);
const std::string& PropertyName(int id);

enum class PropertyKind : std::uint8_t { Floats, Ints, Texture, Image };

inline constexpr int MAX_PROPERTY_SCALARS = 16;

struct PropertyValue {
    int id = 0;
    PropertyKind kind = PropertyKind::Floats;
    int count = 0;
    // Unique across all sets and writes: a program skips the upload when it already holds it.
    std::uint64_t stamp = 0;
    union {
        float floats[MAX_PROPERTY_SCALARS];
        int ints[MAX_PROPERTY_SCALARS];
    };
    unsigned texture = 0;
    unsigned imageFormat = 0;  // GL internal format
    int mipLevel = 0;
};

// Named values a program pulls from at bind time (a material's, a kernel's, the globals).
// Textures are held by GL name, so a destroyed texture leaves a stale name, not a dangling pointer.
class PropertySet {
public:
    void SetFloats(int id, const float* values, int count);
    void SetInts(int id, const int* values, int count);
    void SetTexture(int id, unsigned texture);
    void SetImage(int id, unsigned texture, unsigned imageFormat, int mipLevel);
    const PropertyValue* Find(int id) const;

private:
    PropertyValue& Write(int id, PropertyKind kind, int count);

    std::vector<PropertyValue> values;
};

// Values set through Shader::SetGlobal*, seen by every program that declares them.
PropertySet& GlobalProperties();

}  // namespace lumo::gfx::detail
