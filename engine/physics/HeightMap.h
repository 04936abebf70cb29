#pragma once

namespace dv {

// The terrain a physics engine may own. Height-map collision does nothing in this engine, so the
// map carries no data; the engine only keeps and deletes one.
class HeightMap {
public:
    virtual ~HeightMap() = default;
};

}  // namespace dv
