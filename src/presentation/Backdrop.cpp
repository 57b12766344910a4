#include "presentation/Backdrop.h"

#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"

std::vector<const char*> Backdrop::LandscapePaths(BackgroundType type) {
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
    return {};
}

bool Backdrop::SetLandscape(BackgroundType type) {
    const std::vector<const char*> paths = LandscapePaths(type);
    if (paths.empty()) return false;
    auto apply = [](const char* path, const std::vector<SpriteRenderer*>& copies) {
        std::shared_ptr<Sprite> sprite = Resources::LoadSprite(path);
        if (!sprite) return;
        for (SpriteRenderer* r : copies)
            if (r) r->SetSprite(sprite);
    };
    // Pictures 0 to 3 are the layers, picture 4 the ground.
    for (std::size_t i = 0; i + 1 < paths.size() && i < layers.size(); ++i) apply(paths[i], layers[i]);
    apply(paths.back(), ground);
    return true;
}
