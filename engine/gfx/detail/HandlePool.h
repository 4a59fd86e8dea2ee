#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/gfx/Handle.h"

namespace lumo::gfx::detail {

// Slots for one kind of GPU object. A handle's low 16 bits index the slot, the high 16 bits
// are the generation it was made in; a slot whose generation would wrap is retired, so no two
// objects ever share a handle.
template <typename Tag, typename Slot>
class HandlePool {
public:
    explicit HandlePool(const char* kind) : kind(kind) {}

    Handle<Tag> Add(const Slot& slot) {
        std::uint32_t index;
        if (!free.empty()) {
            index = free.back();
            free.pop_back();
        } else {
            LUMO_CHECK(
                entries.size() < MAX_SLOTS,
                std::string("more than ") + std::to_string(MAX_SLOTS) + " live " + kind + "s");
            index = static_cast<std::uint32_t>(entries.size());
            entries.emplace_back();
        }
        Entry& entry = entries[index];
        entry.slot = slot;
        entry.live = true;
        ++live;
        return Handle<Tag>::FromId(std::uint32_t{entry.generation} << 16 | index);
    }

    void Remove(Handle<Tag> handle) {
        Entry* entry = Live(handle);
        if (!entry) return;
        entry->live = false;
        entry->slot = Slot{};
        --live;
        if (++entry->generation != 0) free.push_back(handle.Id() & 0xFFFF);
    }

    // Null for the null handle and for handles of destroyed objects.
    Slot* Find(Handle<Tag> handle) {
        Entry* entry = Live(handle);
        return entry ? &entry->slot : nullptr;
    }

    int LiveCount() const { return live; }

private:
    static constexpr std::size_t MAX_SLOTS = 0x10000;

    struct Entry {
        Slot slot{};
        std::uint16_t generation = 1;
        bool live = false;
    };

    Entry* Live(Handle<Tag> handle) {
        const std::uint32_t index = handle.Id() & 0xFFFF;
        if (handle.IsNull() || index >= entries.size()) return nullptr;
        Entry& entry = entries[index];
        return entry.live && entry.generation == handle.Id() >> 16 ? &entry : nullptr;
    }

    const char* kind;
    std::vector<Entry> entries;
    std::vector<std::uint32_t> free;
    int live = 0;
};

}  // namespace lumo::gfx::detail
