#include "engine/core/Log.h"
#include "sdk/net/records/TEvents.h"
#include "sdk/net/records/TRate.h"
#include "sdk/net/records/TRuvex_Init.h"
#include "sdk/net/records/TRuvex_Reward.h"
#include "sdk/net/records/TRuvex_Scenario.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// A text that could not be read must leave the record exactly as a new one.
void CheckDefaultsWhenUnread(const pelmar::TRate& rate, bool read) {
    if (!read && (rate.N != -1 || rate.Q != -1 || rate.R != -1)) std::abort();
}

}  // namespace

// Every reply text goes through each record reader: any bytes give a record or its defaults,
// never a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Log::SetConsole(false);
    auto rate = pelmar::TRate::FromText(text);
    CheckDefaultsWhenUnread(rate.record, rate.IsRead());
    auto init = pelmar::TRuvex_Init::FromText(text);
    if (!init.IsRead() && (init.record.G || init.record.R)) std::abort();
    auto scenario = pelmar::TRuvex_Scenario::FromText(text);
    if (!scenario.IsRead() && !scenario.record.Q.empty()) std::abort();
    pelmar::TRuvex_Reward::FromText(text);
    pelmar::TEvents::FromText(text);
    return 0;
}
