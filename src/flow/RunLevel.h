#pragma once

#include <cstdint>

#include "flow/Wallet.h"

class GameData;

// The level of a run: the current level (from 1) and whether a bonus level is under way. The
// game controller is the scene's one (it derives from this); a part that only asks for the level
// includes this header, not the controller's.
class RunLevel : public SceneInstance<RunLevel, Wallet> {
public:
    bool isBonus = false;
    int32_t currentLevel = 1;

    int32_t CurrentLevel() const { return currentLevel; }
    void SetCurrentLevel(int32_t value);  // also refreshes the level label

    // The stored level. A damaged file can hold one no run reaches: it is brought to the nearest
    // level a run has, with an error line.
    void LoadLevelFrom(GameData& game);
    // A bonus level is never resumed: a restart continues with the level after it.
    void SaveLevelTo(GameData& game) const;

protected:
    virtual void ShowLevel() {}
};
