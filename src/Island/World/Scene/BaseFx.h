#pragma once
// The base of pooled world effects (FxControl.h): Init(sprite, count) dresses an effect taken
// from the pool for its next showing. The base does nothing; each effect says what it shows.

#include <memory>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
}

namespace Island {

class BaseFx : public engine::ComponentT<BaseFx> {
public:
    static constexpr std::string_view kTypeName = "BaseFx";

    virtual void Init(std::shared_ptr<engine::Sprite> sprite, int count);
};

}  // namespace Island
