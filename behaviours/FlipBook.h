#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// The start the flip-books share: the first frame at once, then "NextFrame" every 1 / fps
// seconds. A book without frames, or at an fps that gives no period, warns once and starts no
// timer; one at such an fps keeps its first frame.
template <class Book>
void StartFlipBook(Book& book) {
    const std::string name =
        std::string(book.Type().Name()) + " on '" + book.GetGameObject().Name() + "'";
    if (book.frames.empty()) {
        lumo::Log::Warning(name + " has no frames: it stays idle");
        return;
    }
    book.NextFrame();
    if (!(book.fps > 0.0f)) {
        lumo::Log::Warning(name + " has fps " + std::to_string(book.fps) +
                           ": it keeps its first frame");
        return;
    }
    const double period = 1.0 / book.fps;
    book.InvokeRepeating("NextFrame", period, period);
}
