#pragma once

#include <string>

#include "platform/Component.h"

class TextMesh;

// The label of a flying coin or damage number: a world-space text.
class CoinText : public Component {
public:
    TextMesh* textCoin = nullptr;

    void SetText(const std::string& value);
    void SetSize(float size);
};
