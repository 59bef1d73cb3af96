// Physics components made by name from template fields.

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsTestSupport.h"

using namespace engine;

namespace {

// One row of the table: a component type, the JSON it reads, how many errors that must report, and
// what the component looks like afterwards.
struct FieldCase {
    const char* name;
    const char* type;
    const char* json;
    size_t errors;
    // Gets the component after it has been attached. It may be empty, in which case the test stops
    // at the error counts.
    std::function<void(Component&)> check;
};

// PhysicsTest is already a gtest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in testing::Test a second time.
class FieldsTest : public test::PhysicsTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldsTest, ReadsItsFieldsAndReportsBadOnes) {
    // Has to come first: the component is created by name, and the registry is where that name is
    // looked up.
    RegisterPhysicsComponents();
    const FieldCase& c = GetParam();
    auto* go = GameObject::Create("Thing");
    std::unique_ptr<Component> made = ComponentRegistry::Create(c.type);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->TypeName(), c.type);
    Json fields = Json::parse(c.json);
    FieldReader reader(fields, std::string("Thing/") + c.type, go);
    // Fields are read while the component is still unattached, so it joins the object with its
    // values already set.
    made->ReadFields(reader);
    // The exact count matters, so one bad field must neither hide another nor be reported twice.
    // The first message is printed when the count is off.
    EXPECT_EQ(reader.errors().size(), c.errors) << (reader.errors().empty() ? "" : reader.errors().front());
    // A field with a bad value still counts as read. What fails here is a key in the JSON that the
    // component never asked for.
    EXPECT_TRUE(reader.UnreadFields().empty());
    // Ownership moves to the object here, leaving the unique_ptr empty, so the checks use the
    // returned pointer.
    Component* comp = go->AttachComponent(std::move(made));
    if (c.check) c.check(*comp);
}

const FieldCase kCases[] = {
    {"Box", "BoxCollider2D", R"({"isTrigger": true, "offset": [1, 2], "size": [3, 4]})", 0,
     [](Component& c) {
         auto& box = dynamic_cast<BoxCollider2D&>(c);
         EXPECT_TRUE(box.isTrigger());
         EXPECT_EQ(box.offset(), (Vector2{1, 2}));
         EXPECT_EQ(box.size(), (Vector2{3, 4}));
         // The box is centred on its offset (1, 2), so it covers x from -0.5 to 2.5 and y from 0
         // to 4. The point lies just inside the far corner and needs both fields to be applied.
         EXPECT_TRUE(box.OverlapPoint({2.4f, 3.9f}));
     }},
    {"Circle", "CircleCollider2D", R"({"radius": 2})", 0,
     [](Component& c) {
         // Inside a radius of 2, close enough to the rim to show that the field was used.
         EXPECT_TRUE(dynamic_cast<Collider2D&>(c).OverlapPoint({1.9f, 0}));
     }},
    {"PolygonPaths", "PolygonCollider2D",
     R"({"paths": [[[0, 0], [2, 0], [2, 2], [1, 1], [0, 2]], [[5, 5], [6, 5], [6, 6]]]})", 0,
     [](Component& c) {
         auto& poly = dynamic_cast<PolygonCollider2D&>(c);
         EXPECT_EQ(poly.pathCount(), 2);
         // The first path is a square with a V cut into its top down to (1, 1). At x = 0.2 the
         // cut's edge is at y = 1.8, so this point is inside, while the next one is in the cut.
         EXPECT_TRUE(poly.OverlapPoint({0.2f, 1.5f}));
         EXPECT_FALSE(poly.OverlapPoint({1, 1.5f}));
         // Belongs to the second path, a triangle under the diagonal from (5, 5) to (6, 6).
         EXPECT_TRUE(poly.OverlapPoint({5.9f, 5.2f}));
     }},
    {"PolygonPoints", "PolygonCollider2D", R"({"points": [[0, 0], [1, 0], [0, 1]]})", 0,
     [](Component& c) { EXPECT_EQ(dynamic_cast<PolygonCollider2D&>(c).GetTotalPointCount(), 3); }},
    {"Edge", "EdgeCollider2D", R"({"points": [[0, 0], [4, 0]], "offset": [0, 1]})", 0,
     [](Component& c) {
         // The offset lifts the edge to y = 1. An edge has no inside to test with a point, so a
         // ray from above looks for it.
         EXPECT_EQ(Physics2D::Raycast({2, 5}, {0, -1}).collider, &c);
     }},
    {"Body", "Rigidbody2D",
     R"({"bodyType": "Kinematic", "gravityScale": 0, "drag": 1, "angularDrag": 2, "mass": 3, "constraints": 4,
         "simulated": false, "useAutoMass": false, "velocity": [1, 0], "angularVelocity": 10})",
     0,
     [](Component& c) {
         auto& rb = dynamic_cast<Rigidbody2D&>(c);
         EXPECT_EQ(rb.bodyType(), RigidbodyType2D::Kinematic);
         EXPECT_EQ(rb.gravityScale(), 0.0f);
         EXPECT_EQ(rb.drag(), 1.0f);
         EXPECT_EQ(rb.angularDrag(), 2.0f);
         // Comes from the numeric constraints value 4; the JSON has no separate flag for it in
         // this case.
         EXPECT_TRUE(rb.freezeRotation());
         EXPECT_FALSE(rb.simulated());
         EXPECT_EQ(rb.velocity(), (Vector2{1, 0}));
     }},
    {"BodyAsNumberAndLegacyFlag", "Rigidbody2D",
     R"({"bodyType": 2, "isKinematic": true, "freezeRotation": true})", 0,
     [](Component& c) {
         auto& rb = dynamic_cast<Rigidbody2D&>(c);
         EXPECT_TRUE(rb.isKinematic());
         // Here the rotation lock arrives as its own flag and must show through the same getter as
         // the constraints value does.
         EXPECT_TRUE(rb.freezeRotation());
     }},
    {"BadSize", "BoxCollider2D", R"({"size": "big", "isTrigger": "yes"})", 2,
     [](Component& c) {
         // A bad value leaves the default of 1 x 1 in place, and the bad isTrigger is reported on
         // its own as the second error.
         EXPECT_EQ(dynamic_cast<BoxCollider2D&>(c).size(), (Vector2{1, 1}));
     }},
    {"BadPath", "PolygonCollider2D", R"({"paths": [[[0, 0], [1]]], "points": 3})", 2,
     [](Component& c) { EXPECT_EQ(dynamic_cast<PolygonCollider2D&>(c).pathCount(), 0); }},
    {"ShortEdge", "EdgeCollider2D", R"({"points": [[0, 0]]})", 1,
     [](Component& c) { EXPECT_EQ(dynamic_cast<EdgeCollider2D&>(c).pointCount(), 2); }},
    {"BadBody", "Rigidbody2D", R"({"bodyType": "Floating", "mass": -1, "constraints": 9})", 3,
     [](Component& c) {
         auto& rb = dynamic_cast<Rigidbody2D&>(c);
         // Each of the three bad values is reported, and the type and constraints keep their
         // defaults.
         EXPECT_EQ(rb.bodyType(), RigidbodyType2D::Dynamic);
         EXPECT_EQ(rb.constraints(), RigidbodyConstraints2D::None);
     }},
};

INSTANTIATE_TEST_SUITE_P(Fields, FieldsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsComponents, RegisteringTwiceIsHarmless) {
    RegisterPhysicsComponents();
    RegisterPhysicsComponents();
    for (const char* name :
         {"BoxCollider2D", "CircleCollider2D", "PolygonCollider2D", "EdgeCollider2D", "Rigidbody2D"})
        EXPECT_TRUE(ComponentRegistry::Has(name)) << name;
    // The common base class of the colliders can't be created by name.
    EXPECT_FALSE(ComponentRegistry::Has("Collider2D"));
}

}  // namespace
