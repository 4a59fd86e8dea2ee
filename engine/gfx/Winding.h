#pragma once

namespace lumo::gfx {

// While one lives, front faces wind counter-clockwise on screen instead of clockwise: for
// projections that mirror the picture (cube faces flip y), so that culling still drops the
// faces turned away. Scopes nest.
class MirroredWinding {
public:
    MirroredWinding();
    ~MirroredWinding();
    MirroredWinding(const MirroredWinding&) = delete;
    MirroredWinding& operator=(const MirroredWinding&) = delete;
};

}  // namespace lumo::gfx
