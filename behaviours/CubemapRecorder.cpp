/*
 * Renders a camera's surroundings into a cube, reads the six faces back to memory and lays them
 * out in one picture for the PNG writer. The faces are first copied in top-down order, then the
 * whole picture is flipped once to suit the writer. If the camera or cube is missing, or the
 * render fails, it logs an error and writes no file.
 */
#include "behaviours/CubemapRecorder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Cubemap.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/Texture.h"
#include "engine/render/Camera.h"

void CubemapRecorder::Describe(lumo::BehaviourType& type) {
    type.Message<&CubemapRecorder::SaveCubemapToFile>("SaveCubemapToFile");
}

void CubemapRecorder::SaveCubemapToFile(std::string_view filename) {
    if (!renderCamera || !tempMapStorage) {
        lumo::Log::Error("Can't record cubemap, no camera or rendertexture set!");
        return;
    }
    if (!renderCamera->RenderToCubemap(*tempMapStorage, 0x3f, shaderOverride)) {
        lumo::Log::Error("Can't record cubemap: camera '" + renderCamera->Name() +
                         "' cannot render into '" + tempMapStorage->Name() +
                         "', which is no colour cube to render into");
        return;
    }
    const int w = tempMapStorage->Width();
    const int h = tempMapStorage->Height();
    const std::vector<std::uint8_t> faces = lumo::gfx::ReadCubemap(*tempMapStorage);
    // Sizes are in bytes, four to a pixel. With 256 by 256 faces, a face row is 1024 bytes, an
    // image row 4096, and the picture 1024 by 768 pixels.
    const std::size_t faceRow = static_cast<std::size_t>(w) * 4;
    const std::size_t imageRow = faceRow * 4;
    const int imageHeight = 3 * h;
    std::vector<std::uint8_t> image(imageRow * imageHeight, 0);
    // Each face row by row as read back (its picture's top row first) into its square, rows
    // counted from the image's first stored row.
    for (int face = 0; face < lumo::gfx::CUBE_FACES; ++face) {
        // The faces lie one after another in the read-back data, each faceRow * h bytes long.
        const std::uint8_t* source = faces.data() + faceRow * h * face;
        // CROSS_CELLS holds column, then row, in whole squares: with 256-pixel faces, cell (1, 0)
        // starts at left 256, top 0.
        const int left = lumo::gfx::CROSS_CELLS[face][0] * w;
        const int top = lumo::gfx::CROSS_CELLS[face][1] * h;
        for (int row = 0; row < h; ++row)
            std::memcpy(image.data() + imageRow * (top + row) + static_cast<std::size_t>(left) * 4,
                        source + faceRow * row, faceRow);
    }
    // The PNG writer takes the first stored row as the bottom of the picture.
    for (int row = 0; row < imageHeight / 2; ++row)
        std::swap_ranges(image.begin() + imageRow * row, image.begin() + imageRow * (row + 1),
                         image.begin() + imageRow * (imageHeight - 1 - row));
    lumo::gfx::WritePng(std::string(filename), image, 4 * w, imageHeight);
}
