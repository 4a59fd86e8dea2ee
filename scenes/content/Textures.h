#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>

#include "engine/gfx/Texture.h"

namespace scenes::content {

// RGBA8 pixels, rows bottom-up as textures take them.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    glm::u8vec4 At(int x, int y) const;
};

// Seeded surface pictures, `size` pixels square (a power of two), each tiling seamlessly.
Image MakeRockImage(std::uint32_t seed, int size = 256);
// The tangent-space normal map of the relief MakeRockImage paints for the same seed (its
// lumps and cracks), for Standard's _BumpMap.
Image MakeRockNormalImage(std::uint32_t seed, int size = 256);
// Bark for a trunk's uvs (u round it, v up it): ridges along v parted by dark fissures.
Image MakeBarkImage(std::uint32_t seed, int size = 256);
Image MakeSandImage(std::uint32_t seed, int size = 256);
Image MakeGrassImage(std::uint32_t seed, int size = 256);
// Boards running along u with grain, knots and dark gaps between them.
Image MakeWoodPlanksImage(std::uint32_t seed, int size = 256);
// Neutral grey grit (mean about 0.5: draw it with _Color 2) for a _DetailAlbedoMap over
// vertex-coloured ground: blotches, fine grain and small stones.
Image MakeGrainImage(std::uint32_t seed, int size = 256);
// Lacy sea foam, white, its alpha 0 between the bubbles; tiles (for the Foam shader).
Image MakeFoamImage(std::uint32_t seed, int size = 256);
// A tangent-space normal map (x along u, y along v, z out of the surface) of a tiling height
// field of size x size values, rows bottom-up: its slopes per pixel times `strength`.
Image MakeNormalImage(std::span<const float> height, int size, float strength);
// A tangent-space normal map of small waves (x along u, y along v, z out of the surface).
// Steepness: of the slopes, per pixel of a picture one unit across (0.015: a choppy sea).
Image MakeWaterNormalImage(std::uint32_t seed, int size = 256, float steepness = 0.015f);

// A surface's picture and its normal map, made from one height field so that they agree; both
// tile.
struct SurfaceImages {
    Image albedo;
    Image normal;
};
// With that height itself (grey, 1 the highest), for a surface displaced by it.
struct RaisedSurfaceImages : SurfaceImages {
    Image height;
};
// Granite setts in `setts` rows of `setts` stones, each row set off by half a stone, in sanded
// joints; rounded crowns.
RaisedSurfaceImages MakeCobbleImages(std::uint32_t seed, int setts = 8, int size = 256);

// Cut-out pictures for cards drawn with the Foliage shader, `size` pixels square, not tiling:
// alpha 1 on the shape and 0 around it, where the colour is the shape's own (so filtering
// darkens no edge). A sprig of leaves on twigs rising from the middle of the bottom edge:
Image MakeLeafCardImage(std::uint32_t seed, int size = 256);
// A tuft of grass blades rising from the bottom edge, some bent over:
Image MakeGrassCardImage(std::uint32_t seed, int size = 256);

// A repeating, trilinear, mipmapped texture of the image.
lumo::gfx::Texture MakeTexture(const Image& image, std::string name);

// The market hall's surfaces (HallTextures.cpp), `size` pixels square (a power of two).
// Dressed stone blocks in staggered courses (along u), with sunken mortar joints.
SurfaceImages MakeAshlarImages(std::uint32_t seed, int size = 256);
// Large worn floor flags of uneven tone, laid in staggered rows.
SurfaceImages MakeFlagstoneImages(std::uint32_t seed, int size = 256);
// Rows of clay roof tiles along u, each row's lower edge standing proud of the next (v down
// the roof's slope).
SurfaceImages MakeRoofTileImages(std::uint32_t seed, int size = 256);


// The harbour's surfaces (scenes/content/HarbourTextures.cpp).
// Dressed stone blocks in `courses` courses, two blocks to a course, each course half a block
// along from the one below, with recessed mortar joints and blocks of differing tone.
SurfaceImages MakeStoneBlockImages(std::uint32_t seed, int courses, int size = 256);
// Fine-grained grey granite with tooling marks, for cut stone without joints.
SurfaceImages MakeGraniteImages(std::uint32_t seed, int size = 256);
// Overlapping planks along u, six across v, in white paint worn through to the wood here and
// there, for vertex colours to paint.
SurfaceImages MakeHullPlankImages(std::uint32_t seed, int size = 256);
// Sea-weathered grey boards along u with open grain and gaps, four across v.
SurfaceImages MakeWeatheredWoodImages(std::uint32_t seed, int size = 256);
// Weathered paint, near white for vertex colours to tint: faint blotches and streaks of grime
// running down v, over a fine orange-peel bump.
SurfaceImages MakeWeatheredPaintImages(std::uint32_t seed, int size = 256);
// Knotted twine in a diamond mesh over dark gaps, white for vertex colours to tint.
SurfaceImages MakeNetImages(std::uint32_t seed, int size = 256);
// The harbour town's surfaces, tiling like the pictures above; each albedo has a normal map of
// the same relief.
// Painted plaster, near white so a tint paints it: faint stains, streaks and rough cast.
Image MakePlasterImage(std::uint32_t seed, int size = 256);
Image MakePlasterNormalImage(std::uint32_t seed, int size = 256);
// Curved clay tiles, 8 columns across u and 4 rows up v (v up the roof's slope): each row's
// lower lip lies on the row below.
Image MakeRoofTilesImage(std::uint32_t seed, int size = 256);
Image MakeRoofTilesNormalImage(std::uint32_t seed, int size = 256);
// Painted boards along u, 4 to the picture, the paint worn through here and there; pale, so a
// tint paints them.
Image MakePaintedBoardsImage(std::uint32_t seed, int size = 256);
Image MakePaintedBoardsNormalImage(std::uint32_t seed, int size = 256);

}  // namespace scenes::content
