#include "engine/ui/ClickEvent.h"

namespace lumo::ui {

void ClickEvent::AddListener(std::function<void()> listener) {
    listeners.push_back(std::move(listener));
}

void ClickEvent::RemoveAllListeners() { listeners.clear(); }

void ClickEvent::Invoke() {
    // A copy, so a listener that clears the list does not destroy itself while it runs.
    const std::vector<std::function<void()>> calling = listeners;
    for (const auto& listener : calling) listener();
}

}  // namespace lumo::ui
