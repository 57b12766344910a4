#pragma once
#include <memory>
#include <vector>

#include "core/GameTypes.h"

struct Sprite;

// The pictures of the three landscapes: sky, far shape, river, near field and ground.
class BackgroundGetter {
public:
    // The five resource paths of a landscape, in that order; empty for a value that is not one.
    static std::vector<const char*> Paths(BackgroundType type);
    // The landscape's pictures that load, in the order of Paths (a missing one is skipped, so
    // the later ones move up); empty ("none") when nothing loads or the value is not a landscape.
    static std::vector<std::shared_ptr<Sprite>> GetBackground(BackgroundType type);
};
