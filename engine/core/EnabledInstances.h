#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace lumo {

// The enabled instances of one behaviour type, in the order they were enabled. The type keeps
// it from its OnEnable and OnDisable, so per-frame walks need no scene search.
//
// Disabling must not cost a pass over the list (unloading a scene disables every instance):
// Remove finds its entry by the enable sequence number, O(log n), and leaves a hole that the
// next All() closes in one pass from the first hole on. The list must not change while a walk
// over All() is under way.
template <class T>
class EnabledInstances {
public:
    static const std::vector<T*>& All() {
        State& state = Get();
        if (state.holes) state.Compact();
        return state.instances;
    }

    // An instance already listed keeps its place.
    static void Add(T* instance) {
        State& state = Get();
        const std::uint64_t sequence = state.nextSequence;
        if (!state.sequenceOf.try_emplace(instance, sequence).second) return;
        ++state.nextSequence;
        state.instances.push_back(instance);
        state.sequences.push_back(sequence);
    }

    static void Remove(T* instance) {
        State& state = Get();
        const auto found = state.sequenceOf.find(instance);
        if (found == state.sequenceOf.end()) return;
        // Holes keep their sequence number, so the sequences stay sorted.
        const auto at =
            std::lower_bound(state.sequences.begin(), state.sequences.end(), found->second);
        const auto index = static_cast<std::size_t>(at - state.sequences.begin());
        state.sequenceOf.erase(found);
        state.instances[index] = nullptr;
        state.firstHole = state.holes ? std::min(state.firstHole, index) : index;
        ++state.holes;
    }

private:
    struct State {
        std::vector<T*> instances;             // nullptr marks a removed one until compaction
        std::vector<std::uint64_t> sequences;  // parallel to instances, increasing
        std::unordered_map<const T*, std::uint64_t> sequenceOf;
        std::uint64_t nextSequence = 0;
        std::size_t holes = 0;
        std::size_t firstHole = 0;

        void Compact() {
            std::size_t kept = firstHole;
            for (std::size_t i = firstHole; i < instances.size(); ++i) {
                if (!instances[i]) continue;
                instances[kept] = instances[i];
                sequences[kept] = sequences[i];
                ++kept;
            }
            instances.resize(kept);
            sequences.resize(kept);
            holes = 0;
        }
    };

    static State& Get() {
        static State state;
        return state;
    }
};

}  // namespace lumo
