#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/object/Component.h"

class TextMesh;

// The label of a flying coin or damage number: a world-space text.
class CoinText : public Component {
public:
    TextMesh* textCoin = nullptr;  // on its own object, gone only with it
    // Where the label's current flight to the coin counter started (the flight's callbacks
    // read it here, so that they fit a callback's inline storage).
    glm::vec3 flyFrom{0.0f};
    // What the label shows and since when: labels that start together at one place are merged
    // into one (FloatingLabels), which adds to `amount`.
    int64_t amount = 0;
    double startedAt = 0.0;
    bool isDamage = false;

    void SetText(const std::string& value);
    void SetSize(float size);

    // A damage label stays wholly inside the camera's view across (a long number near an edge
    // is moved in), after the tweens have moved it this frame.
    void LateUpdate() override;
};
