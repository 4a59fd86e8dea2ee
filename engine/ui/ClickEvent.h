#pragma once
#include <functional>
#include <vector>

namespace lumo::ui {

// The listeners of a button's click.
class ClickEvent {
public:
    void AddListener(std::function<void()> listener);
    void RemoveAllListeners();
    int ListenerCount() const { return static_cast<int>(listeners.size()); }
    // Calls the listeners in the order added. A listener may add or remove listeners; the
    // change applies from the next click.
    void Invoke();

private:
    std::vector<std::function<void()>> listeners;
};

}  // namespace lumo::ui
