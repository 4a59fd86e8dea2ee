#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Handle.h"

namespace lumo::gfx::detail {

// Property names are interned once; ids index nothing, they only compare fast.
int InternProperty(std::string_view name);
const std::string& PropertyName(int id);
// Names of GPU objects share the table: a stale handle's error can still name its object.
inline int InternName(std::string_view name) { return InternProperty(name); }

enum class PropertyKind : std::uint8_t { Floats, Ints, Texture, Image, Buffer };

struct PropertyValue {
    static constexpr int INLINE_FLOATS = 4;

    int id = 0;
    PropertyKind kind = PropertyKind::Floats;
    int count = 0;  // scalars
    // Unique across all sets and writes: a program skips the upload when it already holds it.
    std::uint64_t stamp = 0;
    // Up to INLINE_FLOATS floats (a colour, a vector) live here, in the cache line a bind finds
    // the value in. Longer ones and ints live in their set's storage (PropertySet::Floats / Ints):
    // any number of them, and rewriting a value no longer than before allocates nothing. A value
    // keeps one region of each kind, so switching between them does not grow the storage either.
    float inlineFloats[INLINE_FLOATS] = {};
    int floatOffset = 0;
    int floatCapacity = 0;
    int intOffset = 0;
    int intCapacity = 0;
    TextureHandle texture;
    BufferHandle buffer;
    int objectName = 0;        // interned, for errors once the texture or buffer is gone
    unsigned imageFormat = 0;  // GL internal format
    int mipLevel = 0;
};

// Named values a program pulls from at bind time (a material's, a kernel's, the globals).
// Textures are held by handle: binding one that was destroyed throws, naming it and the owner.
class PropertySet {
public:
    void SetFloats(int id, const float* values, int count);
    void SetInts(int id, const int* values, int count);
    void SetTexture(int id, TextureHandle texture, const std::string& textureName);
    void SetImage(int id, TextureHandle texture, const std::string& textureName,
                  unsigned imageFormat, int mipLevel);
    void SetBuffer(int id, BufferHandle buffer, const std::string& bufferName);
    const PropertyValue* Find(int id) const;
    // Starts loading the values, for a bind soon.
    void Prefetch() const { __builtin_prefetch(values.data()); }
    void Remove(int id);
    const float* Floats(const PropertyValue& value) const {
        return value.count <= PropertyValue::INLINE_FLOATS ? value.inlineFloats
                                                           : floats.data() + value.floatOffset;
    }
    const int* Ints(const PropertyValue& value) const { return ints.data() + value.intOffset; }

    // Whose values these are, for errors: "material 'Ground' (shader 'Lit')".
    void SetOwner(std::string label) { owner = std::move(label); }
    const std::string& Owner() const { return owner; }

private:
    PropertyValue& Write(int id, PropertyKind kind, int count);

    std::vector<PropertyValue> values;
    std::vector<float> floats;
    std::vector<int> ints;
    std::string owner;
};

// Values set through Shader::SetGlobal*, seen by every program that declares them.
PropertySet& GlobalProperties();

}  // namespace lumo::gfx::detail
