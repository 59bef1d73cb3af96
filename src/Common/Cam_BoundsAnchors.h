#pragma once
// Keeps its object on a fixed relative point of a CameraMgr's bounds: anchors (0, 0) is the
// bounds' left-bottom corner, (1, 1) the right-top, (0.5, 0.5) the centre. It moves on every
// RefreshCamMgrBounds (1000) of BaseGameModel, to which it listens from its creation to its
// destruction. Without a cameraMgr of its own it follows CameraMgr::Instance().
//
// Serialized fields: "cameraMgr" (object path of a CameraMgr), "anchors" [x, y].

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/util/MathTypes.h"
#include "src/Common/BaseModel.h"

namespace Common {

class CameraMgr;

class Cam_BoundsAnchors final : public engine::ComponentT<Cam_BoundsAnchors>, public BaseModelEvent {
public:
    static constexpr std::string_view kTypeName = "Cam_BoundsAnchors";

    engine::Handle<CameraMgr> cameraMgr;
    engine::Vector2 anchors{0.5f, 0.5f};

    void UpdateData(int code) override;
    void UpdateData(int code, const std::vector<std::string>& value) override;

    /// Bounds centre (x, y) + bounds size (x, y) × (anchors − (0.5, 0.5)); the object's own
    /// (x, y) when there is no fitter.
    [[nodiscard]] engine::Vector2 GetLDAnchorsPos() const;
    /// Moves the object to (GetLDAnchorsPos(), 0) in world space.
    void RefreshPos();

    void Awake() override;
    void OnDestroy() override;
    void ReadFields(engine::FieldReader& reader) override;
    void RemapReferences(const Remap& map) override;
};

}  // namespace Common
