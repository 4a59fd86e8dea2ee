#pragma once
#include "engine/gfx/TextureFormat.h"

namespace lumo::gfx::detail {

struct GLFormat {
    unsigned internalFormat;
    unsigned format;
    unsigned type;  // of upload data
};

const GLFormat& ToGL(TextureFormat format);

}  // namespace lumo::gfx::detail
