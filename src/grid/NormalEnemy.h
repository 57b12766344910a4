#pragma once
#include "grid/BlockLabelFit.h"
#include "grid/Enemy.h"

// The block class used by the grid: it shows its health on the number label.
class NormalEnemy : public Enemy {
public:
    // Character size of a number that fits as it is, and how wide a number's line may be (block
    // units), inside the frame of the block art.
    float labelCharacterSize = 0.5f;
    float labelMaxWidth = 1.5f;

    void SetText(double value) override;
    void SetText(const std::string& value) override;
    // Draws the number with the grid's one fit (DynamicGrid::FitBlockLabels).
    void ApplyLabelFit(const BlockLabelFit::Fit& fit);
};
