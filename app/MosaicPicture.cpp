/*
 * Crops a scene's mosaic to the rows that hold tiles, and words the note for one that is not full.
 */
#include "app/MosaicPicture.h"

#include <algorithm>

#include "scene_benchmark/GameController.h"

namespace lumo::player {

using Kestrum::Benchmark::GameController;

// The result borrows the test's pixels, so the test must outlive it.
ShownPicture PictureToShow(const TestRecord& test) {
    ShownPicture shown{test.picture, test.pictureWidth, test.pictureHeight};
    if (test.imageTest) return shown;
    const int tiles = static_cast<int>(test.tiles.size());
    // Rounds up so that a partly filled row is shown, and stops at the mosaic's full height when
    // there are more tiles than places.
    const int rows =
        std::min((tiles + GameController::TILES_PER_ROW - 1) / GameController::TILES_PER_ROW,
                 GameController::TILES_PER_COL);
    shown.height = test.pictureHeight * rows / GameController::TILES_PER_COL;
    // The first row of tiles is the picture's top, the end of its bottom-up rows.
    const std::size_t rowBytes = static_cast<std::size_t>(test.pictureWidth) * 4;
    // Skips the unused rows at the start: showing 100 of 400 rows begins at row 300.
    shown.rgba =
        shown.rgba.subspan((test.pictureHeight - shown.height) * rowBytes, shown.height * rowBytes);
    return shown;
}

std::string MosaicNote(const TestRecord& test) {
    const std::size_t tiles = test.tiles.size();
    if (test.imageTest || tiles >= GameController::TILES_PER_WINDOW) return {};
    return "Only " + std::to_string(tiles) + " of the mosaic's " +
           std::to_string(GameController::TILES_PER_WINDOW) +
           " tiles were rendered; the picture shows their rows.";
}

}  // namespace lumo::player
