#pragma once
// What a work task is (its queue) and what it needs now (tool and work animation).

namespace Island {

/// The kind of work; each robot row serves one kind, and each kind has its own queue.
enum class TaskType : int {
    None = 0,
    Crop = 1,
    Tree = 2,
    Stone = 3,
    Animal = 4,
    Fish = 5,
};

/// The action a pending task needs: it picks the tool the player must own and the work animation.
enum class TaskExtra : int {
    None = 0,
    mature = 1,     // harvest (sickle)
    emptiness = 2,  // hoe an empty plot
    drought = 3,    // water a dry crop
    tree = 4,       // chop (axe)
    stone = 5,      // break (pick)
};

}  // namespace Island
