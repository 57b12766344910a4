#include "grid/NormalEnemy.h"

#include "core/Utilities.h"
#include "platform/TextMesh.h"

void NormalEnemy::SetText(double value) { SetText(Utilities::getStringFromNumber(value, false)); }

void NormalEnemy::SetText(const std::string& value) {
    if (textValue) textValue->SetText(value);
    if (textShadow) textShadow->SetText(value);
}
