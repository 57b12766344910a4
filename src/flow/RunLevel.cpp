#include "flow/RunLevel.h"

#include "core/BaseValue.h"
#include "core/GameData.h"
#include "platform/frame/Log.h"

void RunLevel::SetCurrentLevel(int32_t value) {
    currentLevel = value;
    ShowLevel();
}

void RunLevel::LoadLevelFrom(GameData& game) {
    currentLevel = game.Level();
    if (currentLevel < 1 || currentLevel > BaseValue::level_reset) {
        Log::Error("Level out of range: ", currentLevel);
        currentLevel = currentLevel < 1 ? 1 : BaseValue::level_reset;
    }
}

void RunLevel::SaveLevelTo(GameData& game) const { game.SetLevel(isBonus ? currentLevel + 1 : currentLevel); }
