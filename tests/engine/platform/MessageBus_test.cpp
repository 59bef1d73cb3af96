/*
 * Tests the queue that carries text messages to receivers registered by name. Send only stores a
 * message; Pump, called directly or by the engine's frame loop, delivers what was waiting and
 * returns how many it delivered. A receiver lives as long as its MessageSubscription and is either
 * one callback or a table of handlers by method. Many tests change the bus from inside a delivery
 * or make one fail, to show that the rest of the pass still goes on. The queue is static, so the
 * fixture empties it around each test.
 */
#include "engine/platform/MessageBus.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Received {
    std::string method;
    std::string text;
    bool operator==(const Received&) const = default;
};

class MessageBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Instance().Reset();
        MessageBus::ClearQueue();
    }
    void TearDown() override { MessageBus::ClearQueue(); }

    // Keeps a reference to the vector, so it must outlive the subscription; callers declare the
    // vector first. The result must be held, since destroying it ends the registration.
    MessageSubscription Record(const std::string& name, std::vector<Received>& into) {
        return MessageBus::Register(name, [&into](std::string_view m, std::string_view t) {
            into.push_back({std::string(m), std::string(t)});
        });
    }

    LogCapture log_;
};

TEST_F(MessageBusTest, SendOnlyQueuesAndPumpDeliversInOrder) {
    std::vector<Received> got;
    auto sub = Record("PlatformToGame", got);

    MessageBus::Send("PlatformToGame", "UserType", "1");
    MessageBus::Send("PlatformToGame", "GiveUserPurchaseReward", "coins_1|2");
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(MessageBus::PendingCount(), 2u);

    EXPECT_EQ(MessageBus::Pump(), 2u);
    EXPECT_EQ(got, (std::vector<Received>{{"UserType", "1"}, {"GiveUserPurchaseReward", "coins_1|2"}}));
    EXPECT_EQ(MessageBus::PendingCount(), 0u);
    EXPECT_EQ(MessageBus::Pump(), 0u);
}

TEST_F(MessageBusTest, FrameLoopDeliversAfterTheFrameNotInsideTheSender) {
    std::vector<Received> got;
    auto sub = Record("Receiver", got);
    bool sentThisFrame = false;
    // Starts at a value the test cannot produce, so the 0 checked later proves that the sender ran
    // and saw nothing delivered.
    size_t seenInsideSender = 99;
    SystemId sender = Engine::Instance().AddSystem(Phase::Routines, "test-sender", [&] {
        if (sentThisFrame) return;
        sentThisFrame = true;
        MessageBus::Send("Receiver", "Ping", "x");
        seenInsideSender = got.size();
    });

    Engine::Instance().RunFrames(1);
    // The system refers to local variables of this test, so it has to be removed before they go
    // out of scope.
    Engine::Instance().RemoveSystem(sender);

    EXPECT_EQ(seenInsideSender, 0u);
    EXPECT_EQ(got, (std::vector<Received>{{"Ping", "x"}}));
}

TEST_F(MessageBusTest, MessagesSentDuringDeliveryWaitForTheNextPass) {
    std::vector<Received> got;
    auto sub = MessageBus::Register("Echo", [&](std::string_view m, std::string_view t) {
        got.push_back({std::string(m), std::string(t)});
        // Queued while its own pass is running. Were it delivered in the same pass, a receiver
        // that always answers itself would keep Pump from ending.
        if (m == "First") MessageBus::Send("Echo", "Second", t);
    });
    MessageBus::Send("Echo", "First", "a");

    EXPECT_EQ(MessageBus::Pump(), 1u);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(MessageBus::Pump(), 1u);
    EXPECT_EQ(got, (std::vector<Received>{{"First", "a"}, {"Second", "a"}}));
}

TEST_F(MessageBusTest, PumpInsideADeliveryDoesNothing) {
    // The 99 can become 0 only through the nested call. That call returns at once, and the outer
    // pass still delivers both messages and counts 2.
    size_t nested = 99;
    auto sub =
        MessageBus::Register("R", [&](std::string_view, std::string_view) { nested = MessageBus::Pump(); });
    MessageBus::Send("R", "A", "");
    MessageBus::Send("R", "B", "");
    EXPECT_EQ(MessageBus::Pump(), 2u);
    EXPECT_EQ(nested, 0u);
}

struct MalformedCase {
    const char* name;
    const char* object;
    const char* method;
    const char* text;
    bool delivered;       // reaches the method table's handler
    const char* logPart;  // expected in the log when dropped
};

class MessageBusMalformedTest : public MessageBusTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MessageBusMalformedTest, IsLoggedAndDroppedWithoutHarmingTheRest) {
    const MalformedCase& c = GetParam();
    std::vector<Received> got;
    MessageBus::MethodTable methods;
    // Each handler gets only the text, so it captures its method name by value to record it; the
    // names are literals and outlive the table.
    for (const char* m : {"GiveUserPurchaseReward", "After"})
        methods[m] = [&got, m](std::string_view t) { got.push_back({m, std::string(t)}); };
    auto sub = MessageBus::Register("PlatformToGame", std::move(methods));

    MessageBus::Send(c.object, c.method, c.text);
    // A good message behind the doubtful one shows that a drop does not stop the pass.
    MessageBus::Send("PlatformToGame", "After", "ok");
    MessageBus::Pump();

    std::vector<Received> expected;
    if (c.delivered) expected.push_back({c.method, c.text});
    expected.push_back({"After", "ok"});
    EXPECT_EQ(got, expected);
    if (!c.delivered) {
        // One dropped message makes exactly one warning, counted over Send and Pump together, so
        // it must not be reported in both.
        EXPECT_EQ(log_.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log_.Contains(c.logPart)) << "log lacks: " << c.logPart;
    }
}

// The first four rows fail on the address: an empty object or method, an unknown receiver, an
// unknown method. The last three have a valid address and odd text, which must arrive unchanged,
// even when empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBusMalformedTest,
    ::testing::Values(
        MalformedCase{"EmptyObject", "", "GiveUserPurchaseReward", "a|1", false, "without object or method"},
        MalformedCase{"EmptyMethod", "PlatformToGame", "", "a|1", false, "without object or method"},
        MalformedCase{"UnknownReceiver", "NoSuchObject", "GiveUserPurchaseReward", "a|1", false,
                      "no receiver \"NoSuchObject\""},
        MalformedCase{"UnknownMethod", "PlatformToGame", "NoSuchMethod", "x", false,
                      "has no method \"NoSuchMethod\""},
        // The text format is the receiver's business; the bus passes it on as it is.
        MalformedCase{"TextWithoutBar", "PlatformToGame", "GiveUserPurchaseReward", "nobar", true, ""},
        MalformedCase{"EmptyText", "PlatformToGame", "GiveUserPurchaseReward", "", true, ""},
        MalformedCase{"BarOnly", "PlatformToGame", "GiveUserPurchaseReward", "|", true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBusTest, ReceiverThatUnregistersItselfDuringDeliveryGetsNoMore) {
    int calls = 0;
    // Optional, so that the callback can destroy the subscription that owns it. The callback runs
    // only in Pump, after this variable has been assigned.
    std::optional<MessageSubscription> sub;
    sub = MessageBus::Register("Once", [&](std::string_view, std::string_view) {
        ++calls;
        // The callback is still running when its registration goes, so the bus must keep it alive
        // until it returns. Message B then finds no receiver, is logged and is left out of Pump's
        // count.
        sub.reset();  // destroys the subscription, and with it the callback's registration
    });
    MessageBus::Send("Once", "A", "");
    MessageBus::Send("Once", "B", "");

    EXPECT_EQ(MessageBus::Pump(), 1u);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(MessageBus::HasReceiver("Once"));
    EXPECT_TRUE(log_.Contains("no receiver \"Once\""));
}

TEST_F(MessageBusTest, ReceiverRemovedByAnotherDuringThePassIsNotCalled) {
    std::vector<Received> victimGot;
    auto victim = Record("Victim", victimGot);
    // Both messages are queued before the pass starts, so receivers must be looked up at each
    // delivery; a list taken at the start would still call the victim.
    auto killer = MessageBus::Register("Killer", [&](std::string_view, std::string_view) { victim.Reset(); });
    MessageBus::Send("Killer", "Kill", "");
    MessageBus::Send("Victim", "Hello", "");

    MessageBus::Pump();
    EXPECT_TRUE(victimGot.empty());
}

TEST_F(MessageBusTest, SubscriptionLifetimeDecidesDelivery) {
    std::vector<Received> got;
    MessageSubscription moved;
    {
        auto sub = Record("R", got);
        // Ownership passes to the outer variable, so the end of this block destroys an empty
        // subscription and must not unregister the receiver.
        moved = std::move(sub);
        EXPECT_FALSE(sub.IsActive());  // NOLINT(bugprone-use-after-move): checking the moved-from state
    }
    EXPECT_TRUE(moved.IsActive());
    MessageBus::Send("R", "Kept", "");
    MessageBus::Pump();
    EXPECT_EQ(got.size(), 1u);

    // Assigning an empty subscription releases the one held before, just as destroying it would.
    moved = MessageSubscription();
    EXPECT_FALSE(MessageBus::HasReceiver("R"));
    MessageBus::Send("R", "Gone", "");
    MessageBus::Pump();
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(MessageBusTest, FirstOfSameNamedReceiversIsServedUntilItGoes) {
    std::vector<Received> first, second;
    auto a = Record("PlatformToGame", first);
    // The second registration is logged but kept in reserve: message 1 goes to the first receiver
    // alone, and message 2 reaches the second once the first is gone.
    auto b = Record("PlatformToGame", second);
    EXPECT_TRUE(log_.Contains("already has a receiver"));

    MessageBus::Send("PlatformToGame", "M", "1");
    MessageBus::Pump();
    a.Reset();
    MessageBus::Send("PlatformToGame", "M", "2");
    MessageBus::Pump();

    EXPECT_EQ(first, (std::vector<Received>{{"M", "1"}}));
    EXPECT_EQ(second, (std::vector<Received>{{"M", "2"}}));
}

TEST_F(MessageBusTest, ThrowingReceiverIsLoggedAndThePassGoesOn) {
    std::vector<Received> got;
    auto bad = MessageBus::Register(
        "Bad", [](std::string_view, std::string_view) { throw std::runtime_error("broken"); });
    auto good = Record("Good", got);
    // The failing receiver is served first, so the good one is reached only if the exception is
    // caught for each message.
    MessageBus::Send("Bad", "M", "");
    MessageBus::Send("Good", "M", "");

    EXPECT_NO_THROW(MessageBus::Pump());
    EXPECT_EQ(got.size(), 1u);
    EXPECT_TRUE(log_.Contains("Bad.M failed: broken"));
}

TEST_F(MessageBusTest, EngineResetDropsQueuedMessages) {
    std::vector<Received> got;
    auto sub = Record("R", got);
    MessageBus::Send("R", "M", "");
    // The receiver stays subscribed, so the empty result comes from the emptied queue.
    Engine::Instance().Reset();
    MessageBus::Pump();
    EXPECT_TRUE(got.empty());
}

}  // namespace
}  // namespace engine
