#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/object/Component.h"

class TextMesh;

// The label of a flying coin or damage number: a world-space text.
class CoinText : public Component {
public:
    TextMesh* textCoin = nullptr;
    // Where the label's current flight to the coin counter started (the flight's callbacks
    // read it here, so that they fit a callback's inline storage).
    glm::vec3 flyFrom{0.0f};

    void SetText(const std::string& value);
    void SetSize(float size);
};
