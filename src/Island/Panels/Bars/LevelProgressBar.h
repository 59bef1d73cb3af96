#pragma once
// The island player's level bar. Every source of experience adds to the static pool
// cumulativeEx; every two seconds the bar drains the pool into the player's experience, passes
// as many levels as the needs allow and reports them (upLevelAction per level passed, then
// upCurExAction with the experience left in the level), all at the gain and in one store batch,
// so quitting during the fill loses nothing. The fill bar and level number then catch up in an
// animation that only changes what is shown.
//
// At the maximum level the experience stops at a full bar and the excess is dropped. A need of 0
// counts as a full bar. Made with std::make_shared (its sequences hold it weakly: they end when
// the bar goes). Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "src/Common/UIText.h"

namespace Island {

class LevelProgressBar : public std::enable_shared_from_this<LevelProgressBar> {
public:
    using LevelAction = std::function<void(int)>;

    /// Experience earned and not yet applied (process-wide).
    static inline int cumulativeEx = 0;
    /// Seconds between drains of the pool.
    static constexpr float kDrainGap = 2.0f;

    LevelProgressBar() = default;
    LevelProgressBar(const LevelProgressBar&) = delete;
    LevelProgressBar& operator=(const LevelProgressBar&) = delete;

    void InitObj(engine::Image* fill, Common::UIText* lvText);
    /// Shows `level` with `curEx` at once and starts the drain loop (once).
    void Init(int level, std::vector<int> exs, int curEx, int maxLevel, LevelAction upLevelAction,
              LevelAction upCurExAction);
    /// Applies a gain now (ignored after GameOver).
    void AddLevelEx(int ex);
    void GameOver();

    /// One pass of the drain loop: a positive pool is applied and emptied.
    void Drain();
    /// One step of the fill animation; false once it has finished.
    bool StepFill();

    /// Experience needed to pass `lv` (levels beyond the table reuse its last entry; 0 without one).
    [[nodiscard]] int GetNeedEx(int lv) const;
    [[nodiscard]] int CurLevel() const { return curLevel; }
    [[nodiscard]] int TargetLevel() const { return targetLevel; }
    [[nodiscard]] int CurEx() const { return curEx; }
    [[nodiscard]] int NeedEx() const { return needEx; }
    [[nodiscard]] float CurExFill() const { return curExFill; }
    [[nodiscard]] bool IsFilling() const { return filling; }
    [[nodiscard]] bool IsDraining() const { return draining; }

private:
    [[nodiscard]] float FillOf(int ex) const { return needEx > 0 ? static_cast<float>(ex) / needEx : 1.0f; }
    void ShowFill() const;
    void ShowLevel() const;
    static engine::Routine LoopIE(std::weak_ptr<LevelProgressBar> bar);
    static engine::Routine LevelIE(std::weak_ptr<LevelProgressBar> bar);

    float speed = 5.0f;
    int curLevel = 1;
    int targetLevel = 1;
    int maxLevel = 1;
    std::vector<int> exs;
    float curExFill = 0.0f;
    int curEx = 0;
    int needEx = 0;
    engine::Handle<engine::Image> fill;
    engine::Handle<Common::UIText> lvText;
    engine::RoutineHandle cor;
    engine::RoutineHandle loopCor;
    LevelAction upLevelAction;
    LevelAction upCurExAction;
    bool filling = false;
    bool draining = false;
    bool isMaxLevel = false;
    bool gameOver = false;
};

}  // namespace Island
