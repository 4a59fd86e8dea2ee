/*
 * Replaces ampersands, angle brackets and double quotes in a single pass; single quotes stay, so
 * attributes must use double quotes.
 */
#include "app/HtmlText.h"

namespace lumo::player {

std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace lumo::player
