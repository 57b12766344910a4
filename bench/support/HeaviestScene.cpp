#include "HeaviestScene.h"

#include "flow/GameController.h"
#include "grid/DynamicGrid.h"
#include "grid/Enemy.h"
#include "platform/frame/Log.h"
#include "scenes/MainGameScene.h"
#include "upgrades/ButtonUpgrade.h"
#include "upgrades/CanvasUpgrade.h"
#include "weapons/Gun.h"

namespace {

// Builds boss levels until the grid holds a map of the largest size (7 rows of 8).
bool LoadLargestMap(TestHarness& h) {
    GameController* gc = GameController::instance;
    DynamicGrid* grid = DynamicGrid::instance;
    // The size of a drawn map varies, so the tries are bounded and failure is returned to the
    // caller.
    for (int attempt = 0; attempt < 200; ++attempt) {
        grid->ClearAllEnemy();
        gc->SetCurrentLevel(995);
        grid->InitNextMap();
        h.RunFrame();
        if (grid->rows == 7 && grid->cols == 8) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<TestHarness> MakeHeaviestScene(ModuleFactory modules, const char** error) {
    Log::SetQuiet(true);
    RegisterMainGameScene();
    TestHarness::Options o;
    o.scene = kMainGameSceneName;
    o.seed = 3;
    o.modules = modules;
    auto h = std::make_unique<TestHarness>(std::move(o));
    h->RunSeconds(1.0);
    CanvasUpgrade::instance->buttonUpgradeReloadSpeed->upgradeData.level = 140;  // three shells a shot
    if (!LoadLargestMap(*h)) {
        // `error` may be null; returning here also destroys the harness.
        if (error) *error = "no 7 x 8 map was drawn";
        return nullptr;
    }
    GameController::instance->factorSpeed = 2;
    for (Enemy* e : DynamicGrid::instance->enemies) e->SetHealthPoint(1e15);
    Gun::instance->reloadSpeed = 6.0;
    h->RunSeconds(10.0);
    return h;
}

void EndHeaviestScene() {}
