#pragma once
#include <cstdint>
#include <type_traits>

namespace lumo {

class SceneManager;

// Progress of work the engine spreads over frames, such as loading a scene. A plain value over
// state the engine keeps: copying, keeping or dropping one never touches that state, so it is
// safe anywhere a coroutine may hold it. Valid while the engine that made it runs; a default
// one refers to no work and is done.
class AsyncOperation {
public:
    AsyncOperation() = default;
    float Progress() const;
    bool IsDone() const;

private:
    friend class SceneManager;
    AsyncOperation(const SceneManager* manager, uint64_t operationId)
        : owner(manager), id(operationId) {}
    const SceneManager* owner = nullptr;
    uint64_t id = 0;
};

static_assert(std::is_trivially_copyable_v<AsyncOperation> &&
              std::is_trivially_destructible_v<AsyncOperation>);

}  // namespace lumo
