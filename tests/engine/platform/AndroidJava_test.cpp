/*
 * Checks the C++ handles for Java classes and objects against fakes registered with AndroidBridge
 * as "com.test.Fake". The fixture registers the fake class before each test and clears the bridge
 * afterwards, because the registry is static and outlives a fixture. A test looks the class up by
 * name, gets an object through a static call and then calls methods on it. The fakes answer with a
 * JavaValue, with nullopt for an unknown method, or by throwing. The handles turn failures into
 * default answers plus log lines, which the tests read back through LogCapture.
 */
#include "engine/platform/AndroidJava.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A small Android object: "Echo" answers its text argument, "Ready" a bool, "Do" nothing,
// "Boom" throws; anything else is unknown.
class FakeObject : public JavaObjectImpl {
public:
    std::optional<JavaValue> Invoke(std::string_view method, const JavaArg& arg) override {
        // Stored before the name is examined, so an unknown or throwing method leaves its argument
        // here too.
        seen.push_back(arg);
        if (method == "Echo") return JavaValue{arg.ToText()};
        if (method == "Ready") return JavaValue{true};
        // An empty JavaValue means the method exists and returned nothing; nullopt below means
        // there is no such method.
        if (method == "Do") return JavaValue{};
        if (method == "Boom") throw std::runtime_error("boom");
        return std::nullopt;
    }
    std::vector<JavaArg> seen;
};

class FakeClass : public JavaClassImpl {
public:
    std::optional<JavaValue> InvokeStatic(std::string_view method, const JavaArg&) override {
        // Handle and fixture share this one object, so a test can read what arrived through
        // fake_->object->seen. The cast gives JavaValue the base pointer type it expects for
        // objects.
        if (method == "getInstance") return JavaValue{std::static_pointer_cast<JavaObjectImpl>(object)};
        // The answer has the object kind but holds null, which is logged differently from an
        // answer of another kind.
        if (method == "getNothing") return JavaValue{std::shared_ptr<JavaObjectImpl>()};
        if (method == "Version") return JavaValue{std::string("7")};
        return std::nullopt;
    }
    std::shared_ptr<FakeObject> object = std::make_shared<FakeObject>();
};

class AndroidJavaTest : public ::testing::Test {
protected:
    void SetUp() override { AndroidBridge::RegisterClass("com.test.Fake", fake_); }
    void TearDown() override { AndroidBridge::Clear(); }

    std::shared_ptr<FakeClass> fake_ = std::make_shared<FakeClass>();
    LogCapture log_;
};

TEST_F(AndroidJavaTest, ClassLookupGetInstanceAndCallsReachTheImplementation) {
    AndroidJavaClass jc("com.test.Fake");
    ASSERT_TRUE(jc.IsValid());
    AndroidJavaObject obj = jc.CallStaticObject("getInstance");
    ASSERT_TRUE(obj.IsValid());

    EXPECT_TRUE(obj.CallBool("Ready"));
    EXPECT_EQ(obj.CallString("Echo", std::string("Win")), "Win");
    EXPECT_EQ(jc.CallStaticString("Version"), "7");
    obj.Call("Do");
    EXPECT_EQ(log_.Count(LogLevel::Warning) + log_.Count(LogLevel::Error), 0u);
}

TEST_F(AndroidJavaTest, ArgumentsKeepTheirKind) {
    AndroidJavaObject obj = AndroidJavaClass("com.test.Fake").CallStaticObject("getInstance");
    struct Case {
        JavaArg arg;
        size_t kind;  // variant index: 0 none, 1 text, 2 int, 3 bool
        std::string text;
    };
    // 1 << 40 is 1099511627776, above the int maximum 2147483647, so it clamps there. The unsigned
    // 1 << 63 would turn negative if it were made signed first, so that row pins the upper limit
    // as its result.
    const std::vector<Case> cases = {
        {JavaArg(), 0, ""},
        {JavaArg("Win"), 1, "Win"},  // a literal must not turn into a bool
        {JavaArg(std::string("0")), 1, "0"},
        {JavaArg(std::string_view("MoreCard")), 1, "MoreCard"},
        {JavaArg(100), 2, "100"},
        {JavaArg(true), 3, "true"},
        {JavaArg(false), 3, "false"},
        {JavaArg(int64_t{1} << 40), 2, "2147483647"},  // a long is saturated to a Java int
        {JavaArg(int64_t{-1} << 40), 2, "-2147483648"},
        {JavaArg(uint64_t{1} << 63), 2, "2147483647"},
    };
    for (const auto& c : cases) {
        // Emptied for each row, so a size of 1 proves that one call made one Invoke and that
        // seen[0] belongs to this row.
        fake_->object->seen.clear();
        EXPECT_EQ(obj.CallString("Echo", c.arg), c.text);
        ASSERT_EQ(fake_->object->seen.size(), 1u);
        EXPECT_EQ(fake_->object->seen[0].value.index(), c.kind) << c.text;
    }
}

TEST_F(AndroidJavaTest, UnknownClassAnswersDefaultsAndLogs) {
    AndroidJavaClass jc("com.test.Missing");
    EXPECT_FALSE(jc.IsValid());
    EXPECT_TRUE(log_.Contains("no class com.test.Missing"));

    AndroidJavaObject obj = jc.CallStaticObject("getInstance");
    EXPECT_FALSE(obj.IsValid());
    EXPECT_FALSE(obj.CallBool("Ready"));
    EXPECT_EQ(obj.CallString("Echo", "x"), "");
    EXPECT_NO_THROW(obj.Call("Do"));
    EXPECT_FALSE(jc.CallStaticBool("Anything"));
}

TEST_F(AndroidJavaTest, UnknownMethodsWrongAnswersAndFailuresGiveDefaults) {
    AndroidJavaClass jc("com.test.Fake");
    AndroidJavaObject obj = jc.CallStaticObject("getInstance");
    struct Case {
        const char* name;
        // True when the call gave its default: false, empty text or an invalid handle. It is a
        // function so that the call happens inside the loop, after the log is cleared.
        std::function<bool()> answersDefault;
        const char* logPart;
    };
    const std::vector<Case> cases = {
        {"unknown method", [&] { return !obj.CallBool("Nope"); }, "has no method Nope"},
        {"unknown static", [&] { return jc.CallStaticString("Nope").empty(); }, "has no static method Nope"},
        {"text asked, bool given", [&] { return obj.CallString("Ready").empty(); },
         "answered a bool, not a text"},
        {"bool asked, text given", [&] { return !obj.CallBool("Echo", "x"); }, "answered a text, not a bool"},
        {"object asked, text given", [&] { return !jc.CallStaticObject("Version").IsValid(); },
         "not an object"},
        {"null object", [&] { return !jc.CallStaticObject("getNothing").IsValid(); }, "gave a null object"},
        {"throws", [&] { return !obj.CallBool("Boom"); }, "Boom failed: boom"},
    };
    for (const auto& c : cases) {
        // Without this, a line logged by an earlier row could satisfy the check of a later one.
        log_.Clear();
        EXPECT_TRUE(c.answersDefault()) << c.name;
        EXPECT_TRUE(log_.Contains(c.logPart)) << c.name << ": log lacks " << c.logPart;
    }
}

// A handle resolves its class when constructed and holds on to it; the name is not looked up again
// for each call.
TEST_F(AndroidJavaTest, ClassHandleKeepsItsImplementationAfterUnregistering) {
    AndroidJavaClass before("com.test.Fake");
    AndroidBridge::UnregisterClass("com.test.Fake");
    AndroidJavaClass after("com.test.Fake");
    EXPECT_TRUE(before.CallStaticObject("getInstance").IsValid());
    EXPECT_FALSE(after.IsValid());
}

}  // namespace
}  // namespace engine
