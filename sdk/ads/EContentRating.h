#pragma once

namespace pelmar {

// The app's audience; every rating but _CHILDREN sends year of birth and gender to the service.
enum class EContentRating { _CHILDREN = 0, _TEEN = 1, _ADULT = 2 };

}  // namespace pelmar
