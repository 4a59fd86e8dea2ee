/*
 * Hands out render targets from a list kept by the current driver, reusing a free one of matching
 * layout before constructing another. A request marks its entry in use; a release clears the mark
 * and stamps the entry with the pool's frame counter, which the end of each frame advances before
 * dropping entries idle too long. The entries own the targets, so callers hold borrowed pointers.
 */
#include "engine/gfx/RenderTargetPool.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/gfx/detail/Driver.h"

namespace lumo::gfx {
namespace {

detail::TargetPool& Pool() { return detail::Driver::Get().pool; }

}  // namespace

RenderTarget* RenderTargetPool::GetTemporary(const RenderTargetDesc& desc) {
    detail::TargetPool& pool = Pool();
    for (detail::PooledTarget& entry : pool.entries) {
        if (!entry.inUse && SameLayout(entry.target->Desc(), desc)) {
            entry.inUse = true;
            return entry.target.get();
        }
    }
    // A reused target keeps the name it was made with, since SameLayout ignores names.
    RenderTargetDesc named = desc;
    if (named.name.empty())
        named.name = "Temporary " + std::to_string(desc.width) + "x" + std::to_string(desc.height);
    auto& entry = pool.entries.emplace_back(
        detail::PooledTarget{std::make_unique<RenderTarget>(std::move(named)), true, pool.frame});
    // The target lives on the heap, so this pointer survives the entry list growing or moving its
    // elements.
    return entry.target.get();
}

void RenderTargetPool::ReleaseTemporary(RenderTarget* target) {
    detail::TargetPool& pool = Pool();
    auto found = std::find_if(pool.entries.begin(), pool.entries.end(),
                              [target](const auto& entry) { return entry.target.get() == target; });
    // A pointer the pool no longer holds may be freed already: only a pooled one is named.
    LUMO_CHECK(found != pool.entries.end(),
               "ReleaseTemporary: not a temporary render target (or one the pool freed)");
    LUMO_CHECK(found->inUse, "ReleaseTemporary: temporary render target '" + target->Name() +
                                 "' was released already");
    found->inUse = false;
    found->lastUsedFrame = pool.frame;
}

void RenderTargetPool::EndFrame() {
    detail::TargetPool& pool = Pool();
    ++pool.frame;
    // A target released at frame 10 outlives the calls that raise the counter to 11, 12 and 13,
    // and goes at 14, where 14 - 10 exceeds 3.
    std::erase_if(pool.entries, [&pool](const detail::PooledTarget& entry) {
        return !entry.inUse && pool.frame - entry.lastUsedFrame > FRAMES_KEPT;
    });
}

void RenderTargetPool::Clear() {
    std::erase_if(Pool().entries, [](const detail::PooledTarget& entry) { return !entry.inUse; });
}

int RenderTargetPool::Count() { return static_cast<int>(Pool().entries.size()); }

int RenderTargetPool::FreeCount() {
    const auto& entries = Pool().entries;
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const auto& entry) { return !entry.inUse; }));
}

}  // namespace lumo::gfx
