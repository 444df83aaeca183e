#include "engine/anim/AnimationCurve.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Case {
    std::string name;
    AnimationCurve curve;
    float t;
    float expected;
};

}  // namespace

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndClampsOutsideTheKeys) {
    const AnimationCurve hill{{0, 0}, {1, 1}, {2, 0}};
    const std::vector<Case> cases = {
        {"empty curve is zero", AnimationCurve{}, 3, 0},
        {"constant before", AnimationCurve::Constant(3), -5, 3},
        {"constant after", AnimationCurve::Constant(3), 7, 3},
        {"linear middle", AnimationCurve::Linear(0, 0, 2, 4), 1, 2},
        {"linear quarter", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1},
        {"clamped before the first key", AnimationCurve::Linear(0, 0, 2, 4), -1, 0},
        {"clamped after the last key", AnimationCurve::Linear(0, 0, 2, 4), 3, 4},
        {"ease in-out middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease in-out starts slow", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease in-out on a shifted range", AnimationCurve::EaseInOut(2, 10, 4, 20), 2.5f, 11.5625f},
        {"value at an inner key", hill, 1, 1},
        {"flat keys between", hill, 1.5f, 0.5f},
        // Out tangent of the left key and in tangent of the right key shape the segment; the
        // other two must not matter.
        {"left out tangent", AnimationCurve{{0, 0, 100, 1}, {1, 0, 0, 100}}, 0.5f, 0.125f},
        {"right in tangent", AnimationCurve{{0, 0, 100, 0}, {1, 0, 1, 100}}, 0.5f, -0.125f},
        {"both tangents", AnimationCurve{{0, 0, 0, 2}, {1, 0, -2, 0}}, 0.5f, 0.5f},
        {"tangents scale with the segment length", AnimationCurve{{0, 0, 0, 1}, {2, 0, 0, 0}}, 1, 0.25f},
        {"keys given out of order", AnimationCurve{{1, 1}, {0, 0}}, 0, 0},
        {"a repeated time steps to the later key", AnimationCurve{{0, 0}, {1, 0}, {1, 5}, {2, 5}}, 1, 5},
        {"just before a step", AnimationCurve{{0, 0}, {1, 0}, {1, 5}, {2, 5}}, 0.999f, 0},
        {"NaN time gives the first key", AnimationCurve::Linear(0, 2, 1, 4), NAN, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f);
    }
}

TEST(AnimationCurve, SlopeAtEachEndOfASegmentIsItsTangent) {
    AnimationCurve c{{0, 1, 0, 3}, {1, 2, -4, 0}};
    const float h = 1e-3f;
    EXPECT_NEAR((c.Evaluate(h) - c.Evaluate(0)) / h, 3, 0.02f);
    EXPECT_NEAR((c.Evaluate(1) - c.Evaluate(1 - h)) / h, -4, 0.02f);
}

TEST(AnimationCurve, KeyThatIsNotANumberIsLoggedAndDropped) {
    Log::ClearHistory();
    AnimationCurve c{{0, 0}, {0.5f, NAN}, {1, 1}};
    EXPECT_EQ(c.keys().size(), 2u);
    EXPECT_TRUE(Log::Contains("not a finite number"));
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-5f);
}
