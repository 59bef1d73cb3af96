/*
 * Keeps what counts apart from what is shown: AddLevelEx settles targetLevel, curEx and needEx at
 * once, while StepFill moves curLevel and curExFill after them in small steps. LoopIE calls Drain,
 * which passes the pool to AddLevelEx; that starts LevelIE, which repeats StepFill until it
 * returns false. Init has to come before a gain, since it supplies the need table, the level cap
 * and both callbacks.
 */
#include "src/Island/Panels/Bars/LevelProgressBar.h"

#include <algorithm>
#include <string>

#include "engine/routine/Waits.h"
#include "engine/storage/PrefStore.h"
#include "src/Common/CoroutineMgr.h"

namespace Island {

namespace {
constexpr float kFillWait = 0.001f;
}  // namespace

void LevelProgressBar::InitObj(engine::Image* fillImage, Common::UIText* text) {
    fill = fillImage;
    lvText = text;
}

void LevelProgressBar::Init(int level, std::vector<int> needs, int ex, int max, LevelAction upLevel,
                            LevelAction upCurEx) {
    // A fill still running from an earlier Init would go on stepping the values set below.
    if (filling) {
        Common::CoroutineMgr::Instance().Stop(cor);
        filling = false;
    }
    gameOver = false;
    upLevelAction = std::move(upLevel);
    upCurExAction = std::move(upCurEx);
    curLevel = targetLevel = level;
    exs = std::move(needs);
    curEx = ex;
    maxLevel = max;
    // Set before the fill is computed, because FillOf divides by needEx.
    needEx = GetNeedEx(level);
    curExFill = FillOf(curEx);
    ShowFill();
    ShowLevel();
    isMaxLevel = level >= maxLevel;
    if (!draining) {
        draining = true;
        loopCor = Common::CoroutineMgr::Instance().Run(LoopIE(weak_from_this()));
    }
}

// Level 1 reads entry 0. With needs {10, 20, 30}, level 5 gives index 4, which is clamped to 2, so
// the need is 30.
int LevelProgressBar::GetNeedEx(int lv) const {
    if (exs.empty()) return 0;
    const int last = static_cast<int>(exs.size()) - 1;
    return exs[static_cast<size_t>(std::clamp(lv - 1, 0, last))];
}

void LevelProgressBar::AddLevelEx(int ex) {
    if (gameOver) return;
    // The levels passed and the experience left are stored together: all of them or none.
    engine::PrefBatch batch;
    int a = curEx + ex;
    // With needs {10, 20, 30}, level 1 and 4 held, a gain of 30 makes 34: 10 passes level 1, 20
    // passes level 2 and 4 stay in level 3. The cap also ends the loop when the needs are 0.
    while (a >= needEx) {
        if (targetLevel >= maxLevel) {
            a = needEx;
            break;
        }
        a -= needEx;
        targetLevel += 1;
        needEx = GetNeedEx(targetLevel);
        // Stored at the gain, level by level, so a quit during the fill keeps it.
        if (upLevelAction) upLevelAction(targetLevel);
    }
    curEx = a;
    if (upCurExAction) upCurExAction(curEx);
    (void)batch.Commit();
    // A running fill is not restarted, as StepFill reads the new targets on its next step.
    if (!filling) {
        filling = true;
        cor = Common::CoroutineMgr::Instance().Run(LevelIE(weak_from_this()));
    }
}

void LevelProgressBar::GameOver() {
    gameOver = true;
    if (filling) {
        Common::CoroutineMgr::Instance().Stop(cor);
        filling = false;
    }
}

void LevelProgressBar::Drain() {
    if (cumulativeEx <= 0) return;
    const int gain = cumulativeEx;
    // Emptied before the gain is applied, so experience that a callback adds to the pool waits for
    // the next pass instead of being wiped.
    cumulativeEx = 0;
    AddLevelEx(gain);
}

bool LevelProgressBar::StepFill() {
    const float step = speed * 0.01f;
    // Levels are caught up one at a time: the bar fills to 1, and the step after that raises the
    // number and empties it. At 0.05 a step, a whole bar takes about 20 steps.
    if (curLevel < targetLevel) {
        if (curExFill >= 1.0f) {
            curLevel += 1;
            curExFill = 0.0f;
            ShowLevel();
        } else {
            curExFill += step;
        }
        ShowFill();
        return true;
    }
    const float c = FillOf(curEx);
    bool finished = false;
    if (curExFill >= c) {
        curExFill = c;
        finished = true;
    } else {
        curExFill = std::min(curExFill + step, c);
    }
    ShowFill();
    if (!finished) return true;
    // isMaxLevel lets this report through once; Init sets it beforehand for a player who starts at
    // the top level.
    if (!isMaxLevel && curLevel >= maxLevel && curExFill >= 1.0f) {
        isMaxLevel = true;
        if (upLevelAction) upLevelAction(curLevel);
    }
    return false;
}

void LevelProgressBar::ShowFill() const {
    if (auto* f = fill.Get()) f->SetFillAmount(curExFill);
}

void LevelProgressBar::ShowLevel() const {
    if (auto* t = lvText.Get()) t->SetText(std::to_string(curLevel));
}

engine::Routine LevelProgressBar::LoopIE(std::weak_ptr<LevelProgressBar> weak) {
    while (true) {
        co_await engine::WaitForSeconds(kDrainGap);
        auto bar = weak.lock();
        if (!bar) co_return;
        bar->Drain();
    }
}

engine::Routine LevelProgressBar::LevelIE(std::weak_ptr<LevelProgressBar> weak) {
    while (true) {
        {
            // The inner block drops the strong reference before the wait; held across it, the
            // sequence would keep the bar alive.
            auto bar = weak.lock();
            if (!bar) co_return;
            if (!bar->StepFill()) {
                bar->filling = false;
                co_return;
            }
        }
        co_await engine::WaitForSeconds(kFillWait);
    }
}

}  // namespace Island
