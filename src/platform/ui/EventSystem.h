#pragma once

#include <map>

#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/object/Handle.h"

class UIGraphic;
class UISelectable;

// Sends this frame's touches to the UI: a touch that begins on a button or
// toggle presses it (pointer down), lifting the finger releases it (pointer
// up) and, if the finger is still over it, clicks it. It also answers
// whether a touch is over a UI element that takes touches, so the game can
// ignore touches meant for the UI.
class EventSystem : public Component {
public:
    static EventSystem* current();

    // Whether this frame's touch with the finger id is over a UI element that takes touches.
    bool IsPointerOverGameObject(int fingerId) const;
    // The topmost UI graphic that takes touches at the screen point (origin bottom-left).
    UIGraphic* RaycastAt(const glm::vec2& screen) const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    std::map<int, Handle<UISelectable>> pressed_;
};
