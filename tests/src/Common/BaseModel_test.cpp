/*
 * Pins down how a model broadcasts codes to its registered listeners, above all when the list
 * changes while a broadcast is running. Listeners write to one shared call log, so comparing that
 * log shows both who heard a code and in which order. Broadcast clears the log before sending,
 * whereas tests that call DataUpdate directly let the entries pile up. A listener can carry a
 * hook, which lets a test unregister, destroy or add listeners, or throw, from inside the
 * callback.
 */
#include "src/Common/BaseModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CommonFixture.h"
#include "engine/core/Core.h"

namespace {

using Common::BaseModelEvent;

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Listener : public BaseModelEvent {
public:
    explicit Listener(std::string name, std::function<void(int)> onCode = {})
        : name_(std::move(name)), onCode_(std::move(onCode)) {}
    // The call is recorded before the hook runs, so a listener that throws or removes itself still
    // shows up in the log.
    void UpdateData(int code) override {
        Calls().push_back(name_ + ":" + std::to_string(code));
        if (onCode_) onCode_(code);
    }
    // Each text is followed by a comma, the last one too: code 3 with {"x", "y"} is logged as
    // "A:3[x,y,]". The hook is not run here.
    void UpdateData(int code, const std::vector<std::string>& value) override {
        std::string joined;
        for (const auto& v : value) joined += v + ",";
        Calls().push_back(name_ + ":" + std::to_string(code) + "[" + joined + "]");
    }

private:
    std::string name_;
    std::function<void(int)> onCode_;
};

class TestModel : public Common::BaseModel<TestModel> {
public:
    int initRuns = 0;

protected:
    void Init() override { ++initRuns; }
};

// The explicit 7 differs from the enumerator's position 0, so the test proves that the numeric
// value is what gets passed on.
enum class TestEvent { Seven = 7 };

class View : public engine::ComponentT<View>, public BaseModelEvent {
public:
    static constexpr std::string_view kTypeName = "ModelTestView";
    void UpdateData(int code) override { Calls().push_back("View:" + std::to_string(code)); }
};

class ModelTest : public common_test::CommonTest {
protected:
    void SetUp() override {
        common_test::CommonTest::SetUp();
        Calls().clear();
    }
    static TestModel& Model() { return TestModel::Instance(); }
    static std::vector<std::string> Broadcast(int code) {
        Calls().clear();
        Model().DataUpdate(code);
        return Calls();
    }
    using Lines = std::vector<std::string>;
};

TEST_F(ModelTest, ListenersHearInRegistrationOrderOnce) {
    Listener a("A"), b("B"), c("C");
    Model().RegisterDataUpdate(&a);
    Model().RegisterDataUpdate(&b);
    Model().RegisterDataUpdate(&c);
    // A repeated registration is ignored and keeps the first position: B stays between A and C,
    // and the count remains 3. Null is ignored as well.
    Model().RegisterDataUpdate(&b);
    Model().RegisterDataUpdate(nullptr);
    EXPECT_EQ(Broadcast(1), (Lines{"A:1", "B:1", "C:1"}));
    EXPECT_EQ(Model().ListenerCount(), 3u);
    EXPECT_EQ(Model().initRuns, 1);

    Model().UnRegisterDataUpdate(&b);
    // Removing a listener that was never registered, or null, must leave the others untouched.
    Listener stranger("X");
    Model().UnRegisterDataUpdate(&stranger);
    Model().UnRegisterDataUpdate(nullptr);
    EXPECT_EQ(Broadcast(2), (Lines{"A:2", "C:2"}));
}

TEST_F(ModelTest, EnumsAndTextsReachTheListeners) {
    Listener a("A");
    Model().RegisterDataUpdate(&a);
    Model().DataUpdate(TestEvent::Seven);
    Model().DataUpdate(3, {"x", "y"});
    Model().DataUpdate(TestEvent::Seven, {"z"});
    EXPECT_EQ(Calls(), (Lines{"A:7", "A:3[x,y,]", "A:7[z,]"}));

    TestModel::Instance().UnRegisterDataUpdate(&a);
    EXPECT_TRUE(Broadcast(1).empty());  // nobody listens: nothing happens
    EXPECT_EQ(static_cast<int>(Common::BaseModelEventType::RefreshCamMgrBounds), 1000);
    // Listener A has just left TestModel, so the last log entry can only come from this other
    // model.
    Common::BaseGameModel::Instance().RegisterDataUpdate(&a);
    Common::BaseGameModel::Instance().DataUpdate(Common::BaseModelEventType::RefreshCamMgrBounds);
    EXPECT_EQ(Calls().back(), "A:1000");
}

TEST_F(ModelTest, AFailingListenerIsLoggedAndTheOthersStillHear) {
    // The exception is caught for each listener separately: A's call is logged, its error is
    // written to the log, and B still gets code 4.
    Listener a("A", [](int) { throw std::runtime_error("view broke"); });
    Listener b("B");
    Model().RegisterDataUpdate(&a);
    Model().RegisterDataUpdate(&b);
    engine::LogCapture log;
    EXPECT_NO_THROW(Broadcast(4));
    EXPECT_EQ(Calls(), (Lines{"A:4", "B:4"}));
    EXPECT_TRUE(log.Contains("view broke"));
}

TEST_F(ModelTest, ChangesDuringABroadcastSkipNobody) {
    // Each case: what listener 1 of four does during the first broadcast; who hears it.
    struct Case {
        const char* what;
        std::function<void(std::vector<std::unique_ptr<Listener>>&)> act;
        Lines first;
        Lines second;
    };
    const Case cases[] = {
        {"B removes itself",
         [](auto& ls) { Model().UnRegisterDataUpdate(ls[1].get()); },
         {"A:1", "B:1", "C:1", "D:1"},
         {"A:1", "C:1", "D:1"}},
        {"B removes A (before it)",
         [](auto& ls) { Model().UnRegisterDataUpdate(ls[0].get()); },
         {"A:1", "B:1", "C:1", "D:1"},
         {"B:1", "C:1", "D:1"}},
        {"B removes C (after it)",
         [](auto& ls) { Model().UnRegisterDataUpdate(ls[2].get()); },
         {"A:1", "B:1", "D:1"},
         {"A:1", "B:1", "D:1"}},
        {"B destroys C", [](auto& ls) { ls[2].reset(); }, {"A:1", "B:1", "D:1"}, {"A:1", "B:1", "D:1"}},
        {"B adds E",
         [](auto& ls) {
             // A listener added during a broadcast is reached by that same broadcast. Growing the
             // vector moves only the owning pointers, so the addresses already registered stay
             // valid.
             ls.push_back(std::make_unique<Listener>("E"));
             Model().RegisterDataUpdate(ls.back().get());
         },
         {"A:1", "B:1", "C:1", "D:1", "E:1"},
         {"A:1", "B:1", "C:1", "D:1", "E:1"}},
        {"B removes itself and registers again",
         [](auto& ls) {
             // Registering again puts B at the end, where the running broadcast meets it a second
             // time: A, B, C, D, B. The next broadcast finds it once, in last place.
             Model().UnRegisterDataUpdate(ls[1].get());
             Model().RegisterDataUpdate(ls[1].get());
         },
         {"A:1", "B:1", "C:1", "D:1", "B:1"},
         {"A:1", "C:1", "D:1", "B:1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new model, with no listeners left from the case before.
        engine::SingletonRegistry::ResetAll();
        std::vector<std::unique_ptr<Listener>> ls;
        // B acts only on its first call, so the second broadcast shows the resulting list. Without
        // this flag the case that registers B again would keep adding B to the running broadcast
        // without end.
        bool acted = false;
        for (const char* name : {"A", "B", "C", "D"}) ls.push_back(std::make_unique<Listener>(name));
        ls[1] = std::make_unique<Listener>("B", [&](int) {
            if (acted) return;
            acted = true;
            c.act(ls);
        });
        for (auto& l : ls) Model().RegisterDataUpdate(l.get());
        EXPECT_EQ(Broadcast(1), c.first);
        EXPECT_EQ(Broadcast(1), c.second);
    }
}

TEST_F(ModelTest, ADestroyedListenerIsNeverCalled) {
    auto a = std::make_unique<Listener>("A");
    Listener b("B");
    Model().RegisterDataUpdate(a.get());
    Model().RegisterDataUpdate(&b);
    // Destroying a listener is enough to take it off the list, with no call to
    // UnRegisterDataUpdate; the count drops to 1.
    a.reset();
    EXPECT_EQ(Broadcast(5), (Lines{"B:5"}));
    EXPECT_EQ(Model().ListenerCount(), 1u);

    // A view component that never unregisters, destroyed with its object.
    auto* object = engine::GameObject::Create("View");
    Model().RegisterDataUpdate(object->AddComponent<View>());
    EXPECT_EQ(Broadcast(6), (Lines{"B:6", "View:6"}));
    engine::Destroy(object);
    Frames(1);
    EXPECT_EQ(Broadcast(7), (Lines{"B:7"}));
}

}  // namespace
