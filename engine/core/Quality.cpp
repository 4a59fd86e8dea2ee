/*
 * Keeps one process-wide list of quality levels, the index of the one in force and the listeners
 * told about switches. A new list is validated level by level, stored, and then activated through
 * the same switch that callers use, so listeners hear about it too. The names are kept as a second
 * list in the order of the levels.
 */
#include "engine/core/Quality.h"

#include <utility>

#include "engine/core/Error.h"

namespace lumo {
namespace {

// Starts with one level so that Current has something to index before SetLevels is called.
struct State {
    std::vector<QualityLevel> levels{QualityLevel{"Default", {}}};
    std::vector<std::string> names{"Default"};
    int current = 0;
    std::vector<std::pair<int, QualitySettings::Listener>> listeners;
    int nextListenerId = 1;
};

State& Shared() {
    static State state;
    return state;
}

void CheckLevel(const QualityLevel& level) {
    const int samples = level.settings.antiAliasing;
    LUMO_CHECK(samples == 0 || samples == 2 || samples == 4 || samples == 8,
               "QualitySettings: level \"" + level.name + "\" asks for " + std::to_string(samples) +
                   " MSAA samples (0, 2, 4 or 8)");
    const int cascades = level.settings.shadowCascades;
    LUMO_CHECK(cascades >= 1 && cascades <= 4, "QualitySettings: level \"" + level.name +
                                                   "\" asks for " + std::to_string(cascades) +
                                                   " shadow cascades (1 to 4)");
    LUMO_CHECK(level.settings.shadowResolution > 0,
               "QualitySettings: level \"" + level.name + "\" has shadow resolution " +
                   std::to_string(level.settings.shadowResolution));
}

}  // namespace

const std::vector<std::string>& QualitySettings::Names() { return Shared().names; }
const std::vector<QualityLevel>& QualitySettings::Levels() { return Shared().levels; }
int QualitySettings::GetQualityLevel() { return Shared().current; }

const QualityLevelSettings& QualitySettings::Current() {
    const State& state = Shared();
    return state.levels[state.current].settings;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    State& state = Shared();
    const int count = static_cast<int>(state.levels.size());
    LUMO_CHECK(index >= 0 && index < count, "QualitySettings: no level " + std::to_string(index) +
                                                " among " + std::to_string(count));
    state.current = index;
    // Selecting the level already in force still notifies. A listener must not add or remove
    // listeners here, because the loop is walking that vector.
    for (const auto& [id, listener] : state.listeners)
        listener(state.levels[index], applyExpensiveChanges);
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels) {
    LUMO_CHECK(!levels.empty(), "QualitySettings: a level list needs at least one level");
    // Checked before the shared state is touched.
    for (const QualityLevel& level : levels) CheckLevel(level);
    State& state = Shared();
    state.names.clear();
    for (const QualityLevel& level : levels) state.names.push_back(level.name);
    state.levels = std::move(levels);
    // Until this runs, current may lie past the end of the new list, for example 3 after a change
    // to two levels.
    SetQualityLevel(0);
}

int QualitySettings::AddChangeListener(Listener listener) {
    State& state = Shared();
    // Ids count up and are not reused until ResetForTests starts again at 1.
    const int id = state.nextListenerId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void QualitySettings::RemoveChangeListener(int id) {
    // An unknown id removes nothing.
    std::erase_if(Shared().listeners, [id](const auto& entry) { return entry.first == id; });
}

void QualitySettings::ResetForTests() { Shared() = State{}; }

}  // namespace lumo
