#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

// A polyline drawn through its points (a wire, a rope). State only: the renderer reads
// WorldPoints(), width and colours. The colour runs from startColor at the first point to
// endColor at the last, by point index.
class LineRenderer : public Component {
public:
    bool useWorldSpace = true;   // false: points are in the node's space and follow it
    float width = 0.05f;         // world units
    Color startColor;
    Color endColor;
    int sortingOrder = 0;        // as SpriteRenderer: drawn by world z, then this, then tree order

    size_t positionCount() const { return m_points.size(); }
    void SetPositionCount(size_t n);            // new points start at (0, 0, 0)
    void SetPosition(size_t index, Vec3 p);     // out of range: logged, nothing changes
    Vec3 GetPosition(size_t index) const;       // out of range: (0, 0, 0)
    void SetPositions(std::vector<Vec3> points);
    const std::vector<Vec3>& points() const { return m_points; }

    std::vector<Vec3> WorldPoints() const;  // the points in world space, whatever useWorldSpace says

private:
    std::vector<Vec3> m_points;
};

}  // namespace engine
