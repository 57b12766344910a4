#pragma once
#include "grid/Enemy.h"

// The block class used by the grid: it shows its health on the number label.
class NormalEnemy : public Enemy {
public:
    // A dark copy of the label just behind it, so the number reads on every band colour.
    TextMesh* textShadow = nullptr;
    // Character size of a number of up to four characters; longer ones ("12.35K") are set
    // smaller so that they stay inside the block.
    float labelCharacterSize = 0.5f;

    void SetText(double value) override;
    void SetText(const std::string& value) override;
};
