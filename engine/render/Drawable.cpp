#include "engine/render/Drawable.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Drawable*>& Registry() {
    static std::vector<Drawable*> all;
    return all;
}
}  // namespace

Drawable::Drawable() { Registry().push_back(this); }

Drawable::~Drawable() { std::erase(Registry(), this); }

const std::vector<Drawable*>& Drawable::All() { return Registry(); }

}  // namespace engine
