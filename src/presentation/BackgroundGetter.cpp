#include "presentation/BackgroundGetter.h"

#include "platform/render/Resources.h"

std::vector<const char*> BackgroundGetter::Paths(BackgroundType type) {
    switch (type) {
        case BackgroundType::Plain:
            return {"Textures/Background/DongBang/color", "Textures/Background/DongBang/moutain",
                    "Textures/Background/DongBang/river", "Textures/Background/DongBang/field",
                    "Textures/Background/DongBang/ground"};
        case BackgroundType::Desert:
            return {"Textures/Background/SaMac/color", "Textures/Background/SaMac/kimtuthap",
                    "Textures/Background/SaMac/river", "Textures/Background/SaMac/sand",
                    "Textures/Background/SaMac/ground"};
        case BackgroundType::City:
            return {"Textures/Background/ThanhPho/color", "Textures/Background/ThanhPho/city",
                    "Textures/Background/ThanhPho/river", "Textures/Background/ThanhPho/ice",
                    "Textures/Background/ThanhPho/ground"};
    }
    // Reached when the value matches no case; GetBackground then has no paths to load and returns
    // an empty vector.
    return {};
}

std::vector<std::shared_ptr<Sprite>> BackgroundGetter::GetBackground(BackgroundType type) {
    const std::vector<const char*> paths = Paths(type);
    std::vector<std::shared_ptr<Sprite>> loaded;
    loaded.reserve(paths.size());
    for (const char* path : paths) loaded.push_back(Resources::LoadSprite(path));
    std::vector<std::shared_ptr<Sprite>> sprites;
    // Null results are dropped, so an index names a layer only when all five load: with just the
    // river missing, four sprites come back and the near field stands at 2, not 3.
    for (auto& sprite : loaded)
        if (sprite) sprites.push_back(std::move(sprite));
    return sprites;
}
