#include "src/Island/RegisterIsland.h"

namespace Island {

void RegisterIslandComponents() {
    static bool done = false;
    if (done) return;
    done = true;
}

void RegisterIslandWindowsAndScenes() {
    static bool done = false;
    if (done) return;
    done = true;
}

}  // namespace Island
