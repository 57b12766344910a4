#include "scenes/MainGameArt.h"

#include <algorithm>
#include <string>

#include "platform/render/Resources.h"
#include "platform/render/Sprite.h"
#include "presentation/BackgroundGetter.h"
#include "presentation/CompleteCameraController.h"
#include "scenes/MainGameRefs.h"

std::vector<ArtPreparer::Job> MainGameArt(int screenWidth, int screenHeight) {
    using namespace MainGameLayout;
    std::vector<ArtPreparer::Job> jobs;
    if (screenWidth <= 0 || screenHeight <= 0) return jobs;
    const float fieldHalfWidth =
        std::max(kCameraOffsetFromTank.x - kPlayFieldLeft, kPlayFieldRight - kCameraOffsetFromTank.x);
    const auto shape =
        CompleteCameraController::ShapeFor(screenWidth, screenHeight, kCameraOrthoSize, fieldHalfWidth,
                                           kTankStart.y + kCameraOffsetFromTank.y - kGroundTopY, kGroundShownDepth);
    const float ppu = static_cast<float>(screenHeight) / (2.0f * shape.orthographicSize);
    // A sprite drawn at its natural world size times `scale`.
    auto add = [&](const std::string& path, glm::vec2 scale = glm::vec2(1.0f)) {
        std::shared_ptr<Sprite> sprite = Resources::LoadSprite(path);
        if (!sprite) return;
        const glm::vec2 px = sprite->worldSize() * scale * ppu;
        jobs.push_back({sprite->file.native(), px.x, px.y});
    };
    // The landscape the scene starts on; the others are made behind the fog when one comes, and
    // the fog when a wipe starts.
    for (const char* path : BackgroundGetter::Paths(BackgroundType::Plain)) add(path);
    add("Textures/Background/Common/clouds");
    add("Textures/Tanks/RedTank/body");
    add("Textures/Tanks/GreenTank/body");
    for (int i = 1; i <= 16; ++i) {
        add("Textures/EnemyColor/" + std::to_string(i));
        add("Textures/TopEnemyColor/" + std::to_string(i) + "a");
    }
    return jobs;
}
