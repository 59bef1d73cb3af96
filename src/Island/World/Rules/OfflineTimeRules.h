#pragma once
// Time away from the island, as a rule of its own.

#include <cstdint>

namespace Island::Rules {

/// Seconds away: now − the stored departure, 0 when the clock went back.
[[nodiscard]] constexpr int64_t OfflineSeconds(int64_t nowSeconds, int64_t storedDeparture) {
    return nowSeconds > storedDeparture ? nowSeconds - storedDeparture : 0;
}

/// Away long enough to be logged as a reward case.
[[nodiscard]] constexpr bool IsLoggedAway(int64_t seconds) {
    return seconds > 60;
}

}  // namespace Island::Rules
