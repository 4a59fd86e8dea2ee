/*
 * Keeps one process-wide device description and an optional replacement for it, and chooses
 * between them on each read.
 */
#include "engine/gfx/DeviceInfo.h"

namespace lumo::gfx {
namespace {

struct DeviceState {
    std::optional<DeviceInfo> queried;
    std::optional<DeviceInfo> override;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

}  // namespace

// The reference points into the shared state, so a later SetDeviceOverride or SetQueriedDevice can
// change or end what it refers to.
const DeviceInfo& GetDeviceInfo() {
    DeviceState& state = State();
    if (state.override) return *state.override;
    if (!state.queried) {
        DeviceInfo systemOnly;
        detail::QuerySystem(systemOnly);
        state.queried = std::move(systemOnly);
    }
    return *state.queried;
}

void SetDeviceOverride(std::optional<DeviceInfo> info) { State().override = std::move(info); }

void detail::SetQueriedDevice(DeviceInfo info) { State().queried = std::move(info); }

}  // namespace lumo::gfx
