/*
 * Interns names as ints and keeps typed values by id, which programs read when they bind. The
 * setters share one path: Write finds or adds the entry, makes room and stamps it, then the setter
 * fills in the payload. Entries sit in one vector that Find and Remove scan from the front; long
 * floats and ints lie in side arrays reached by offset, because growth can move them.
 */
#include "engine/gfx/detail/PropertySet.h"

#include <algorithm>
#include <deque>

#include "engine/core/Error.h"
#include "engine/gfx/detail/NameMap.h"

namespace lumo::gfx::detail {
namespace {

// An id is the index of its name in the deque. Entries are never removed, so ids stay valid for
// the whole run.
struct PropertyNames {
    NameMap<int> ids;
    std::deque<std::string> names;  // stable references for PropertyName
};

PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

// The first stamp is 1, so 0, the default of stamp and appliedStamp, never matches a written
// value.
std::uint64_t NextStamp() {
    static std::uint64_t stamp = 0;
    return ++stamp;
}

}  // namespace

int InternProperty(std::string_view name) {
    PropertyNames& table = Names();
    const auto found = table.ids.find(name);
    if (found != table.ids.end()) return found->second;
    // Read before the append, when the size equals the index the new name will get.
    const int id = static_cast<int>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(table.names.back(), id);
    return id;
}

// at() throws for an id that was never handed out.
const std::string& PropertyName(int id) { return Names().names.at(id); }

PropertySet& GlobalProperties() {
    static PropertySet globals = [] {
        PropertySet set;
        set.SetOwner("global properties");
        return set;
    }();
    return globals;
}

// The reference is good only until values next grows or shrinks, so setters use it at once.
PropertyValue& PropertySet::Write(int id, PropertyKind kind, int count) {
    LUMO_CHECK(count >= 0,
               "property '" + PropertyName(id) + "' given " + std::to_string(count) + " values");
    auto found = std::find_if(values.begin(), values.end(),
                              [id](const PropertyValue& value) { return value.id == id; });
    const bool fresh = found == values.end();
    PropertyValue& value = fresh ? values.emplace_back() : *found;
    // Space at the end of the storage when the value outgrows its region; the old region is
    // left unused.
    if (kind == PropertyKind::Floats && count > PropertyValue::INLINE_FLOATS &&
        value.floatCapacity < count) {
        // With 16 floats stored, growing a value to 12 gives offset 16 and a new size of 28.
        value.floatOffset = static_cast<int>(floats.size());
        value.floatCapacity = count;
        floats.resize(floats.size() + count);
    } else if (kind == PropertyKind::Ints && value.intCapacity < count) {
        value.intOffset = static_cast<int>(ints.size());
        value.intCapacity = count;
        ints.resize(ints.size() + count);
    }
    value.id = id;
    value.kind = kind;
    value.count = count;
    // Rewriting equal contents still changes the stamp.
    value.stamp = NextStamp();
    return value;
}

void PropertySet::SetFloats(int id, const float* data, int count) {
    PropertyValue& value = Write(id, PropertyKind::Floats, count);
    // Must choose by count exactly as PropertySet::Floats does, or readers look in the wrong
    // place.
    float* to = count <= PropertyValue::INLINE_FLOATS ? value.inlineFloats
                                                      : floats.data() + value.floatOffset;
    std::copy(data, data + count, to);
}

void PropertySet::SetInts(int id, const int* data, int count) {
    PropertyValue& value = Write(id, PropertyKind::Ints, count);
    std::copy(data, data + count, ints.begin() + value.intOffset);
}

void PropertySet::SetTexture(int id, TextureHandle texture, const std::string& textureName) {
    // Fields of an earlier kind keep their old contents; kind tells which ones count.
    PropertyValue& value = Write(id, PropertyKind::Texture, 0);
    value.texture = texture;
    value.objectName = InternName(textureName);
}

void PropertySet::SetImage(int id, TextureHandle texture, const std::string& textureName,
                           unsigned imageFormat, int mipLevel) {
    PropertyValue& value = Write(id, PropertyKind::Image, 0);
    value.texture = texture;
    value.objectName = InternName(textureName);
    value.imageFormat = imageFormat;
    value.mipLevel = mipLevel;
}

void PropertySet::SetBuffer(int id, BufferHandle buffer, const std::string& bufferName) {
    PropertyValue& value = Write(id, PropertyKind::Buffer, 0);
    value.buffer = buffer;
    value.objectName = InternName(bufferName);
}

const PropertyValue* PropertySet::Find(int id) const {
    for (const PropertyValue& value : values)
        if (value.id == id) return &value;
    return nullptr;
}

// An absent id is no error. The side arrays are not compacted, so other values' offsets stay
// right.
void PropertySet::Remove(int id) {
    std::erase_if(values, [id](const PropertyValue& value) { return value.id == id; });
}

}  // namespace lumo::gfx::detail
