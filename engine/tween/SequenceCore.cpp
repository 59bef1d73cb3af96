/*
 * Lays child tweens and callbacks out on one timeline and moves them along it. The building
 * methods add items and grow the length, and CanBuild closes them once the sequence has started or
 * is nested. Startup then sorts the items, which MoveChildren relies on. Apply turns loop and time
 * into a timeline position, and MoveChildren brings the items from the last position to that one.
 * Callbacks can kill or move the sequence in the middle of this, so each step checks that it is
 * still the current one.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {
// Child end times are sums of float durations; a timeline time this close to a child's end is its end.
constexpr double kSnap = 1e-7;
}  // namespace

SequenceCore::SequenceCore() {
    // Children carry their own easing; the sequence's clock stays straight unless asked.
    settings.ease = Ease::Linear;
}

bool SequenceCore::CanBuild(const char* operation) const {
    if (killed()) return false;
    if (started() || nested()) {
        Log::Warning("Sequence.", operation, ": a sequence can only be built before it starts");
        return false;
    }
    return true;
}

// The length never shrinks; an item that ends before the current end leaves it as it is.
void SequenceCore::Grow(double end) {
    length_ = std::max(length_, end);
    settings.duration = static_cast<float>(length_);
}

void SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& child, const char* operation) {
    if (!CanBuild(operation)) return;
    if (!child || child->killed()) return;  // e.g. a tween of an object that was already gone
    if (child.get() == this || child->nested()) {
        Log::Warning("Sequence.", operation, ": the tween is already in a sequence");
        return;
    }
    // A child may have started without having played; it is refused only once its delay has run or
    // its position has left 0.
    if (child->started()) {
        if (child->delayDone() || child->position() > 0.0) {
            Log::Warning("Sequence.", operation, ": the tween has already started playing");
            return;
        }
    }
    TweenSettings& cs = child->settings;
    // The timeline needs the child's length now, but a speed-based tween only knows its own after
    // it starts.
    if (cs.speedBased) {
        Log::Warning("Sequence.", operation,
                     ": speed-based tweens can't be nested; using the speed as seconds");
        cs.speedBased = false;
    }
    if (child->LoopCount() < 0) {
        Log::Warning("Sequence.", operation, ": endless loops can't be nested; playing one loop");
        cs.loops = 1;
    }
    if (at < 0.0) at = 0.0;
    // The delay becomes part of the place on the timeline. Inserted at 2 with delay 0.5 and full
    // duration 1, a child runs from 2.5 to 3.5. lastInsert_ stays 2, so a joined tween lines up
    // with the time before the delay.
    const double start = at + std::max(0.0f, cs.delay);
    // From here on the child is refused by other sequences, and if it is a sequence itself it
    // can't be built further, which keeps the length added below valid.
    child->MarkNested();
    items_.push_back({start, child, nullptr});
    lastInsert_ = at;
    Grow(start + child->FullDuration());
}

void SequenceCore::AppendInterval(double seconds) {
    if (!CanBuild("AppendInterval")) return;
    Grow(length_ + std::max(0.0, seconds));
}

void SequenceCore::PrependInterval(double seconds) {
    if (!CanBuild("PrependInterval")) return;
    seconds = std::max(0.0, seconds);
    for (auto& item : items_) item.start += seconds;
    // Moves along with the items, so that a later Join still meets the last tween.
    lastInsert_ += seconds;
    Grow(length_ + seconds);
}

void SequenceCore::InsertCallback(double at, SharedCallback callback) {
    if (!CanBuild("InsertCallback") || !callback) return;
    at = std::max(0.0, at);
    items_.push_back({at, nullptr, std::move(callback)});
    // A callback past the end lengthens the timeline. lastInsert_ is left alone, so Join still
    // refers to the last tween.
    Grow(at);
}

bool SequenceCore::Startup() {
    // Stable, so items with the same start keep the order in which they were added.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
    if (settings.speedBased) {
        Log::Warning("Sequence: SetSpeedBased has no meaning for a sequence; ignored");
        settings.speedBased = false;
    }
    return true;
}

// With length 4, Linear and Yoyo, t = 0.25 gives 1 on loop 0 and 3 on loop 1. An overshooting ease
// can give a time outside the timeline; MoveChildren clamps it for each child.
double SequenceCore::Playhead(int64_t loopIndex, float t) const {
    if (settings.loopType == LoopType::Yoyo && loopIndex % 2 != 0) t = 1.0f - t;
    return static_cast<double>(Eased(t)) * length_;
}

void SequenceCore::Apply(int64_t loopIndex, float t, MoveMode mode) {
    const uint32_t mySerial = serial();
    const double target = Playhead(loopIndex, t);
    // A jump over several loops finishes only the loop that was playing; the ones between are not
    // played. For Yoyo, going from loop 0 to 1 starts where loop 0 ended, while going from 0 to 2
    // sets the children back silently.
    if (loopIndex > loop_ && playhead_ != kBeforeStart) {
        // Finish the loop that was playing, then set the timeline where the new loop begins.
        const double loopEnd = Playhead(loop_, 1.0f);
        if (!MoveChildren(playhead_, loopEnd, mode, mySerial)) return;
        if (settings.loopType == LoopType::Yoyo) {
            const double loopStart = Playhead(loopIndex, 0.0f);
            if (!MoveChildren(loopEnd, loopStart, MoveMode::Silent, mySerial)) return;
            playhead_ = loopStart;
        } else {
            if (!MoveChildren(loopEnd, 0.0, MoveMode::Silent, mySerial)) return;
            playhead_ = kBeforeStart;  // so callbacks at time 0 fire again
        }
    }
    loop_ = loopIndex;
    // On false, playhead_ must not be written: a newer move may already have set it.
    if (!MoveChildren(playhead_, target, mode, mySerial)) return;
    // Set back to the very start without play (a rewind, or an outer sequence's restart): the
    // callbacks at time 0 fire again when play resumes.
    playhead_ = mode == MoveMode::Silent && target <= 0.0 ? kBeforeStart : target;
}

// Children are moved in timeline order going forward and in reverse order going back, so where
// several drive the same property the one nearest the new time writes last.
bool SequenceCore::MoveChildren(double from, double to, MoveMode mode, uint32_t mySerial) {
    auto stillMine = [&] { return !killed() && serial() == mySerial; };
    auto localTime = [&](const Item& item) {
        const TweenCore& c = *item.tween;
        const double full = c.FullDuration();
        if (full <= 0.0) return to + kSnap >= item.start ? 1.0 : 0.0;  // zero length: before or after
        // With start 2.5 and full duration 1, time 3 gives 0.5. A result within kSnap of the end
        // becomes exactly the end, so rounding can't leave the child just short of complete.
        double local = std::clamp(to - item.start, 0.0, full);
        return local > full - kSnap ? full : local;
    };
    if (to >= from) {
        for (const Item& item : items_) {
            if (item.start > to + kSnap) break;  // sorted by start
            if (item.callback) {
                // Fires for starts after `from` up to and including `to`. Moving from 1 to 1.5
                // fires a callback at 1.5 but not one at 1, which the move before has fired.
                if (mode == MoveMode::Natural && (from == kBeforeStart || item.start > from + kSnap))
                    Guarded("sequence callback", [&] { (*item.callback)(); });
                if (!stillMine()) return false;
                continue;
            }
            TweenCore& c = *item.tween;
            if (c.killed() || (c.started() && c.complete())) continue;
            c.MoveTo(localTime(item), mode);
            if (!stillMine()) return false;
        }
    } else {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (!it->tween) continue;  // callbacks fire only as time goes forward
            TweenCore& c = *it->tween;
            if (c.killed() || !c.started()) continue;
            // A child at position 0 that counts as complete still has to be moved back.
            if (c.position() == 0.0 && !c.complete()) continue;  // already at its start
            c.MoveTo(localTime(*it), mode);
            if (!stillMine()) return false;
        }
    }
    return true;
}

void SequenceCore::OnRewound() {
    // Before the start, the next Apply skips its loop change and callbacks at time 0 are due
    // again.
    playhead_ = kBeforeStart;
    loop_ = 0;
}

void SequenceCore::OnKilled(bool notify) {
    for (auto& item : items_)
        if (item.tween) item.tween->Kill(notify);
}

}  // namespace engine::detail
