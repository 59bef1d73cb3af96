/*
 * Strips a leading UTF-8 byte-order mark into a second string, so unmarked content is stored once.
 */
#include "engine/assets/TextAsset.h"

namespace engine {

TextAsset::TextAsset(std::string name, std::string bytes) : name(std::move(name)), bytes_(std::move(bytes)) {
    if (bytes_.size() >= 3 && bytes_.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        hasBom_ = true;
        text_ = bytes_.substr(3);
    }
}

}  // namespace engine
