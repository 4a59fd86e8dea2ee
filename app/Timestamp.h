#pragma once
#include <chrono>
#include <string>
#include <string_view>

namespace lumo::player {

// "2026-12-30T22:41:07Z": the time in UTC, to the second, as the results and the history keep it.
std::string UtcTimestamp(std::chrono::system_clock::time_point time);
// "2026-12-30 22:41:07 UTC": the same for people.
std::string ShownTimestamp(std::string_view utcTimestamp);

}  // namespace lumo::player
