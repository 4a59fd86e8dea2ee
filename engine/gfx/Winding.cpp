#include "engine/gfx/Winding.h"

#include "engine/gfx/detail/GL.h"

namespace lumo::gfx {
namespace {
int depth = 0;
}

// The state cache sets the front face once (clockwise) and never again, so it needs no word.
MirroredWinding::MirroredWinding() {
    if (depth++ == 0) glFrontFace(GL_CCW);
}

MirroredWinding::~MirroredWinding() {
    if (--depth == 0) glFrontFace(GL_CW);
}

}  // namespace lumo::gfx
