/*
 * Keeps the places as a stack in a fixed array, oldest at index 0, and both functions first cap
 * the stored count at kHistorySize so that no index goes past the last slot.
 */
#include "help/help_history.h"

#include <algorithm>

namespace help {

void HistoryPush(HelpHistory& history, const HelpPosition& position) {
    const uint8_t count = std::min(history.historyCount, kHistorySize);
    // Only the top entry is compared, so topics 3, 5, 3 pushed in turn are all kept.
    if (count != 0 && history.history[count - 1].currentTopic == position.currentTopic) {
        return;
    }
    if (count == kHistorySize) {
        std::move(history.history.begin() + 1, history.history.end(), history.history.begin());
        history.history[kHistorySize - 1] = position;
        return;
    }
    history.history[count] = position;
    history.historyCount = static_cast<uint8_t>(count + 1);
}

bool HistoryPop(HelpHistory& history, HelpPosition& position) {
    const uint8_t count = std::min(history.historyCount, kHistorySize);
    if (count == 0) {
        return false;
    }
    position = history.history[count - 1];
    history.historyCount = static_cast<uint8_t>(count - 1);
    return true;
}

} // namespace help
