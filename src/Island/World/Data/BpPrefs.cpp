/*
 * Fixes the store's prefix whatever key is passed in, so entries already saved under it are still
 * found.
 */
#include "src/Island/World/Data/BpPrefs.h"

#include "engine/core/Log.h"

namespace Island {

void BpPrefs::Init(std::string /*key*/) {
    key = "BpPrefs";
}

std::vector<BpItemsData> BpPrefs::BpItemsDatas() {
    engine::Log::Info("BpItemsDatas:", GetObj("BpItemsDatas"));
    return ReadCollection<std::vector<BpItemsData>>("BpItemsDatas");
}

}  // namespace Island
