#pragma once
#include <cstddef>

#include "engine/gfx/Handle.h"

namespace lumo::gfx {

class RenderTarget;

// A render target used but not owned (a camera's). It reads like the pointer it replaces, but
// once the target is destroyed, using it throws naming the target instead of dangling.
class RenderTargetRef {
public:
    RenderTargetRef() = default;
    RenderTargetRef(std::nullptr_t) {}
    RenderTargetRef(RenderTarget* target);
    RenderTargetRef(RenderTarget& target) : RenderTargetRef(&target) {}

    // Null when none was set.
    RenderTarget* Get() const;
    operator RenderTarget*() const { return Get(); }
    RenderTarget* operator->() const { return Get(); }
    RenderTargetHandle Handle() const { return handle; }

private:
    RenderTargetHandle handle;
    int name = 0;  // interned
};

}  // namespace lumo::gfx
