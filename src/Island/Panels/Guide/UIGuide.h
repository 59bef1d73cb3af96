#pragma once
// The island tutorial as the world sees it: its statics. The world reports task events (a felled
// tree, a broken stone) only while IsWaitGuide is set, through TryOpen(GuideTaskType).
//
// For now this is the shell the tutorial window grows into: nothing waits, so nothing is shown;
// the reports are counted so the reporters can be checked.

#include <map>

#include "src/Island/Panels/Guide/GuideTaskType.h"

namespace Island {

class UIGuide {
public:
    /// Some task events are being waited for.
    static inline bool IsWaitGuide = false;
    /// The main bar shows its marked buttons only while set.
    static inline bool IsShowUIMainIcon = true;

    /// Reports one task event; true when it showed a step (never, in the shell).
    static bool TryOpen(GuideTaskType guideTaskType) {
        reported[guideTaskType] += 1;
        return false;
    }
    /// Starts the tutorial from its first step (the main bar, once per install); the shell counts.
    static void TryOpen() { ++starts; }
    [[nodiscard]] static int Starts() { return starts; }
    /// Events reported so far by type (tests).
    [[nodiscard]] static int Reported(GuideTaskType type) {
        auto it = reported.find(type);
        return it == reported.end() ? 0 : it->second;
    }
    static void ResetForTests() {
        reported.clear();
        starts = 0;
        IsWaitGuide = false;
        IsShowUIMainIcon = true;
    }

private:
    static inline std::map<GuideTaskType, int> reported;
    static inline int starts = 0;
};

}  // namespace Island
