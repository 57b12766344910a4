#include "scenes/MainGameScene.h"
#include "scenes/SettingsContent.h"

#include <string>

#include "flow/RunLevel.h"
#include "platform/render/ArtPreparer.h"
#include "platform/frame/RunSummary.h"
#include "platform/object/SceneManager.h"
#include "platform/frame/Screen.h"
#include "platform/render/SortingLayer.h"
#include "scenes/BoostersContent.h"
#include "scenes/EndOfRunContent.h"
#include "scenes/FlowContent.h"
#include "scenes/GridContent.h"
#include "scenes/HintsContent.h"
#include "scenes/ItemsContent.h"
#include "scenes/MainGameArt.h"
#include "scenes/MainGameRefs.h"
#include "scenes/UpgradeContent.h"
#include "scenes/WeaponsContent.h"

namespace {
// What a headless run reports when it ends.
std::string Summary() {
    const RunLevel* gc = RunLevel::instance;
    if (!gc) return "level: -\ncoins: -\ndiamonds: -";
    return "level: " + std::to_string(gc->currentLevel) + (gc->isBonus ? " (bonus)" : "") +
           "\ncoins: " + std::to_string(gc->coin) + "\ndiamonds: " + std::to_string(gc->diamond);
}
}  // namespace

void RegisterMainGameScene() {
    RunSummary::SetProvider(Summary);
    // Loaded in the background (the loading scene), the scene first has its big pictures
    // rasterised on a second thread.
    static ArtPreparer art;
    SceneManager::SetPreparation(kMainGameSceneName, {[] { art.Start(MainGameArt(Screen::width(), Screen::height())); },
                                                      [] { return art.Pump(); }});
    RegisterGridTemplates();
    RegisterWeaponsTemplates();
    RegisterFlowTemplates();
    RegisterUpgradeTemplates();
    RegisterItemsTemplates();
    RegisterBoostersTemplates();
    RegisterEndOfRunTemplates();
    SceneManager::Register(kMainGameSceneName, [] {
        // Back to front: the world, the fog wipe. "Default" stays the first layer, the one
        // every renderer starts on.
        SortingLayer::Define({"Default", "Fog"});
        MainGameRefs refs;
        BuildWorldAndController(refs);
        BuildGridContent(refs);
        BuildWeaponsContent(refs);
        BuildFlowContent(refs);
        BuildUpgradeContent(refs);
        BuildItemsContent(refs);
        BuildBoostersContent(refs);
        BuildEndOfRunContent(refs);
        BuildHintsContent(refs);
        BuildSettingsContent(refs);
    });
}
