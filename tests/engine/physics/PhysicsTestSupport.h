/*
 * Builds small physics scenes in one call per object and turns the callbacks they cause into text
 * lines that a test can compare. The fixture's helpers create an object, put a collider on it and,
 * if asked, a body or a Probe; stepping then runs the simulation directly. Every Probe added
 * through Listen writes to the fixture's one log, so the lines keep their order across objects.
 * Take hands that log over and empties it, which lets a test check one phase at a time.
 */
#pragma once
// Scenes for the physics tests: objects with colliders and bodies, a component that records the
// callbacks it gets, and stepping.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/PhysicsComponents.h"
#include "support/EngineFixture.h"

namespace test {

/// Records "<receiver> <Event> <other object>" lines into a shared log.
class Probe : public engine::ComponentT<Probe> {
public:
    static constexpr std::string_view kTypeName = "Probe";
    // Not owned, and may be null: then nothing is recorded, but react still runs.
    std::vector<std::string>* log = nullptr;
    /// Runs after recording, with the event's name and the other collider.
    std::function<void(const std::string&, engine::Collider2D&)> react;

    void OnTriggerEnter2D(engine::Collider2D& other) override { Record("TriggerEnter", other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Record("TriggerStay", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Record("TriggerExit", other); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        // Stored before Record, so that react can already look at the details of the collision.
        lastCollision = c;
        Record("CollisionEnter", *c.collider);
    }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Record("CollisionExit", *c.collider); }

    engine::Collision2D lastCollision;

private:
    // The line is logged before react runs, so whatever react triggers lands after it. A collider
    // without an object is written as "?".
    void Record(const std::string& what, engine::Collider2D& other) {
        std::string otherName = other.gameObject() ? other.gameObject()->name() : "?";
        if (log) log->push_back(gameObject()->name() + " " + what + " " + otherName);
        if (react) react(what, other);
    }
};

class PhysicsTest : public EngineTest {
protected:
    static engine::GameObject* Make(const std::string& name, engine::Vector2 at,
                                    engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent);
        // z is always 0 here; tests about depth move the object afterwards.
        go->transform()->SetPosition({at.x, at.y, 0.0f});
        return go;
    }
    // Adds no body, so the collider belongs to static scenery until Body is called for it or a
    // parent has one.
    static engine::BoxCollider2D* Box(const std::string& name, engine::Vector2 at, engine::Vector2 size,
                                      bool trigger = false) {
        auto* box = Make(name, at)->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    static engine::CircleCollider2D* Circle(const std::string& name, engine::Vector2 at, float radius,
                                            bool trigger = false) {
        auto* c = Make(name, at)->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    // Takes any component and puts the body on the same object, so calls can be nested:
    // Body(Circle(...)).
    static engine::Rigidbody2D* Body(engine::Component* on,
                                     engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
        auto* rb = on->gameObject()->AddComponent<engine::Rigidbody2D>();
        rb->SetBodyType(type);
        return rb;
    }
    Probe* Listen(engine::Component* on) {
        auto* p = on->gameObject()->AddComponent<Probe>();
        p->log = &log;
        return p;
    }
    // Simulated time is n * dt: with the default dt, Step(5) is 0.1 s. No frames are run.
    static void Step(int n = 1, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine::Physics2D::Simulate(dt);
    }
    /// The log since the last call.
    std::vector<std::string> Take() {
        auto out = std::move(log);
        // A moved-from vector has no guaranteed content, so it is cleared explicitly.
        log.clear();
        return out;
    }
    // Keeps the order of the input, so tests can check the sorting of query results by name.
    static std::vector<std::string> Names(const std::vector<engine::Collider2D*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject()->name());
        return out;
    }

    std::vector<std::string> log;
};

}  // namespace test
