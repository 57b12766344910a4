#include "grid/NormalEnemy.h"

#include "core/Utilities.h"
#include "platform/object/Transform.h"
#include "platform/render/TextMesh.h"

void NormalEnemy::SetText(double value) { SetText(Utilities::getStringFromNumber(value, false)); }

void NormalEnemy::SetText(const std::string& value) {
    if (textValue) textValue->SetText(value);
}

void NormalEnemy::ApplyLabelFit(const BlockLabelFit::Fit& fit) {
    if (!textValue) return;
    textValue->SetCharacterSize(fit.characterSize);
    Transform& t = textValue->transform();
    const glm::vec3 s = t.localScale();
    t.SetLocalScale(glm::vec3(fit.widthScale, s.y, s.z));
}
