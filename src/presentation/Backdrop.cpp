#include "presentation/Backdrop.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"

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
    current_ = type;
    PrepareOtherLandscapes(type);  // at today's sizes (the window may have changed)
    return true;
}

void Backdrop::Start() { PrepareOtherLandscapes(current_); }

void Backdrop::PrepareOtherLandscapes(BackgroundType current) {
    for (BackgroundType type : {BackgroundType::Plain, BackgroundType::Desert, BackgroundType::City}) {
        if (type == current) continue;
        const std::vector<const char*> paths = LandscapePaths(type);
        auto prepare = [](const char* path, const std::vector<SpriteRenderer*>& copies) {
            std::shared_ptr<Sprite> sprite = Resources::LoadSprite(path);
            // One copy is enough: they are drawn at one size.
            if (sprite && !copies.empty() && copies.front()) copies.front()->PrepareSwitchTo(sprite);
        };
        for (std::size_t i = 0; i + 1 < paths.size() && i < layers.size(); ++i) prepare(paths[i], layers[i]);
        prepare(paths.back(), ground);
    }
}

void Backdrop::FitView(float raise, float orthoSize, float aspect) {
    if (!fitted_) {
        fitted_ = true;
        nodeY_ = transform().localPosition().y;
        if (!layers.empty())
            for (SpriteRenderer* r : layers.front())
                if (r) sky_.push_back({r, r->transform().localPosition(), r->transform().localScale()});
    }
    // The node rides with the camera in x; in y it stays where the scene put it in the world.
    glm::vec3 p = transform().localPosition();
    p.y = nodeY_ - raise;
    transform().SetLocalPosition(p);

    // The sky's copies stand side by side; each grows about the middle of the row's bottom edge
    // until the row reaches the top of the view and spans its width.
    const float viewTop = raise + orthoSize - nodeY_;  // in the node's frame, once moved
    const float halfWidth = orthoSize * aspect;
    float rowHalf = 0.0f;
    for (const Placed& s : sky_) rowHalf = std::max(rowHalf, std::abs(s.position.x) + s.renderer->size().x * s.scale.x / 2.0f);
    for (const Placed& s : sky_) {
        const glm::vec2 size = s.renderer->size() * glm::vec2(s.scale);
        if (size.x <= 0.0f || size.y <= 0.0f) continue;
        const float bottom = s.position.y - size.y / 2.0f;
        const float k = std::max({1.0f, (viewTop - bottom) / size.y, halfWidth / rowHalf});
        s.renderer->transform().SetLocalScale(s.scale * k);
        s.renderer->transform().SetLocalPosition(
            glm::vec3(s.position.x * k, bottom + size.y * k / 2.0f, s.position.z));
    }
}
