#include "grid/NormalEnemy.h"

#include "core/Utilities.h"
#include "platform/render/TextMesh.h"

void NormalEnemy::SetText(double value) { SetText(Utilities::getStringFromNumber(value, false)); }

namespace {
// Four characters take about three quarters of the block's width at the base size; longer texts
// shrink so that they stay inside it.
float FitSize(float base, std::size_t length) { return length <= 4 ? base : base * 4.5f / static_cast<float>(length); }
}  // namespace

void NormalEnemy::SetText(const std::string& value) {
    const float size = FitSize(labelCharacterSize, value.size());
    if (textValue) {
        textValue->SetText(value);
        textValue->SetCharacterSize(size);
    }
    if (textShadow) {
        textShadow->SetText(value);
        textShadow->SetCharacterSize(size);
    }
}
