/*
 * Counts the characters inside the trigger area and chooses the gate's clip from that number after
 * each entry or exit.
 */
#include "src/Island/World/Objects/DoorObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace Island {

void DoorObj::OnInit() {
    if (engine::Transform* door = transform()->Find("Point/Door"))
        anim = door->GetComponent<engine::Animation>();
}

void DoorObj::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject()->tag() != kCharacterTag) return;
    ++count;
    Refresh();
}

void DoorObj::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject()->tag() != kCharacterTag) return;
    // Stopping at zero matters: from -1, the next arrival would only reach 0 and the gate would
    // stay closed.
    if (count > 0) --count;
    Refresh();
}

void DoorObj::Refresh() {
    engine::Log::Info("count:", count);
    if (auto* a = anim.Get()) a->Play(count > 0 ? "Building_12_Open" : "Building_12_Idle");
}

}  // namespace Island
