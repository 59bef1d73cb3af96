#pragma once
// A gate in a fence: it plays its opening clip while any character (the player or a robot,
// colliders tagged "Character") stands in its trigger area, and closes when the last one left.

#include <string_view>

#include "engine/animation/Animation.h"
#include "src/Island/World/Objects/BaseMapObj.h"

namespace Island {

class DoorObj final : public engine::ComponentT<DoorObj, BaseMapObj> {
public:
    static constexpr std::string_view kTypeName = "DoorObj";
    static constexpr std::string_view kCharacterTag = "Character";

    DoorObj() = default;
    DoorObj(const DoorObj& other) : ComponentT(other) {}

    void OnInit() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    [[nodiscard]] int Count() const { return count; }
    [[nodiscard]] engine::Animation* Anim() const { return anim.Get(); }

private:
    void Refresh();

    engine::Handle<engine::Animation> anim;
    int count = 0;
};

}  // namespace Island
