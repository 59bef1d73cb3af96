/*
 * Supplies an empty Init, so derived effects may leave it out.
 */
#include "src/Island/World/Scene/BaseFx.h"

namespace Island {

void BaseFx::Init(std::shared_ptr<engine::Sprite>, int) {}

}  // namespace Island
