#pragma once

namespace pelmar {

// The store the app was installed from; sent to the server as its number.
enum class EStoreType { _GOOGLE_PLAY = 0, _HUAWEI = 1, _APPLE = 2, _AMAZON = 3 };

}  // namespace pelmar
