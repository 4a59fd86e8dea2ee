/*
 * Formats a time as fixed-width UTC text and rewrites such text for people.
 */
#include "app/Timestamp.h"

#include <ctime>

namespace lumo::player {

std::string UtcTimestamp(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string ShownTimestamp(std::string_view utcTimestamp) {
    std::string text(utcTimestamp);
    // Just the length and the two letters are checked; text of another shape comes back unchanged.
    if (text.size() == 20 && text[10] == 'T' && text[19] == 'Z') {
        text[10] = ' ';
        text.replace(19, 1, " UTC");
    }
    return text;
}

}  // namespace lumo::player
