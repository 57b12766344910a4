#include "ui/CoinText.h"

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"

namespace {
// The sizes callers pass (0.06 for coins, 0.03 for damage) are character sizes of a label
// set in a large font; at this font size a coin amount is 0.9 units high and a damage
// amount 0.45, readable next to a block.
constexpr int kLabelFontSize = 150;
// World units a damage label keeps from the view's edges.
constexpr float kEdgeMargin = 0.3f;
}  // namespace

void CoinText::SetText(const std::string& value) {
    if (textCoin) textCoin->SetText(value);
}

void CoinText::SetSize(float size) {
    if (!textCoin) return;
    if (textCoin->fontSize() == 0) textCoin->SetFontSize(kLabelFontSize);
    textCoin->SetCharacterSize(size);
}

void CoinText::LateUpdate() {
    if (!isDamage || !textCoin) return;
    const Camera* camera = Camera::main();
    glm::vec2 lo, hi;
    if (!camera || !textCoin->WorldBounds(&lo, &hi)) return;
    // The bounds are the glyphs'; the outline reaches a little further.
    const float half = camera->orthographicSize() * camera->aspect() - kEdgeMargin;
    const float middle = camera->transform().position().x;
    float shift = 0.0f;
    if (hi.x - lo.x >= 2.0f * half)
        shift = middle - (lo.x + hi.x) / 2.0f;
    else if (lo.x < middle - half)
        shift = middle - half - lo.x;
    else if (hi.x > middle + half)
        shift = middle + half - hi.x;
    if (shift == 0.0f) return;
    gameObject().transform().Translate(glm::vec3(shift, 0.0f, 0.0f));
}
