#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

// One key of a curve. Tangents are slopes (value per unit of time) on each side of the key.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A float as a function of time (or progress): cubic Hermite segments between keys, using the
// left key's out tangent and the right key's in tangent. Outside the keys' range the value of
// the first or last key holds; an empty curve is 0 everywhere. Curves are scene data:
//   AnimationCurve fade = AnimationCurve::EaseInOut(0, 0, 1, 1);
//   AnimationCurve pulse{{0, 1}, {0.5f, 1.3f}, {1, 1}};
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);     // a straight line
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);  // flat at both ends
    static AnimationCurve Constant(float value);

    float Evaluate(float t) const;  // a NaN time gives the first key's value
    void AddKey(Keyframe key);      // keys stay ordered by time; a NaN key is logged and dropped
    const std::vector<Keyframe>& keys() const { return m_keys; }

private:
    std::vector<Keyframe> m_keys;  // ordered by time; keys of equal time keep their given order
};

}  // namespace engine
