#include "ui/CoinText.h"

#include "platform/render/TextMesh.h"

namespace {
// The sizes callers pass (0.06 for coins, 0.03 for damage) are character sizes of a label
// set in a large font; at this font size a coin amount is 0.9 units high and a damage
// amount 0.45, readable next to a block.
constexpr int kLabelFontSize = 150;
}  // namespace

void CoinText::SetText(const std::string& value) {
    if (textCoin) textCoin->SetText(value);
}

void CoinText::SetSize(float size) {
    if (!textCoin) return;
    if (textCoin->fontSize() == 0) textCoin->SetFontSize(kLabelFontSize);
    textCoin->SetCharacterSize(size);
}
