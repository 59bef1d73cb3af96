/*
 * Turns the calls on a Sequence handle into calls on the SequenceCore behind it, which does the
 * actual layout. Builder finds that core, and when it finds none the call does nothing. The
 * building methods return a copy of the handle in either case, so a chain of calls goes on even
 * over a dead or empty sequence.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Gives null for an empty handle, a killed tween or one that is not a sequence. The IsSequence
// test is what makes the static cast valid.
std::shared_ptr<detail::SequenceCore> Builder(const TweenRef& handle) {
    auto core = detail::HandleAccess::Core(handle);
    if (!core || core->killed() || !core->IsSequence()) return nullptr;
    return std::static_pointer_cast<detail::SequenceCore>(core);
}

}  // namespace

Sequence Sequence::Create() {
    auto core = std::make_shared<detail::SequenceCore>();
    // An empty sequence is registered at once; tweens are added to it afterwards, before it
    // starts.
    detail::TweenManager::Instance().Add(core);
    return Sequence(core);
}

Sequence Sequence::Append(const TweenRef& tween) const {
    if (auto s = Builder(*this)) s->Append(detail::HandleAccess::Core(tween));
    return *this;
}

Sequence Sequence::Join(const TweenRef& tween) const {
    if (auto s = Builder(*this)) s->Join(detail::HandleAccess::Core(tween));
    return *this;
}

Sequence Sequence::Insert(float time, const TweenRef& tween) const {
    if (auto s = Builder(*this)) s->Insert(time, detail::HandleAccess::Core(tween), "Insert");
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (auto s = Builder(*this)) s->AppendInterval(seconds);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    if (auto s = Builder(*this)) s->PrependInterval(seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    if (auto s = Builder(*this)) s->AppendCallback(detail::MakeCallback(std::move(callback)));
    return *this;
}

Sequence Sequence::InsertCallback(float time, std::function<void()> callback) const {
    if (auto s = Builder(*this)) s->InsertCallback(time, detail::MakeCallback(std::move(callback)));
    return *this;
}

}  // namespace engine
