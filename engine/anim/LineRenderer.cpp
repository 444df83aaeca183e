#include "engine/anim/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

void LineRenderer::SetPositionCount(size_t n) { m_points.resize(n); }

void LineRenderer::SetPosition(size_t index, Vec3 p) {
    if (index >= m_points.size()) {
        Log::Error("LineRenderer on '{}': point {} set, but the line has {} points", node().name(), index,
                   m_points.size());
        return;
    }
    m_points[index] = p;
}

Vec3 LineRenderer::GetPosition(size_t index) const { return index < m_points.size() ? m_points[index] : Vec3{}; }

void LineRenderer::SetPositions(std::vector<Vec3> points) { m_points = std::move(points); }

std::vector<Vec3> LineRenderer::WorldPoints() const {
    if (useWorldSpace) return m_points;
    std::vector<Vec3> out;
    out.reserve(m_points.size());
    for (Vec3 p : m_points) out.push_back(node().TransformPoint(p));
    return out;
}

}  // namespace engine
