#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/RendererModule.h"
#include "platform/frame/StableSort.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UISelectable.h"

namespace {
EventSystem* gCurrent = nullptr;
}

EventSystem* EventSystem::current() { return gCurrent; }

void EventSystem::Awake() {
    if (!gCurrent) gCurrent = this;
}

void EventSystem::OnDestroy() {
    if (gCurrent == this) gCurrent = nullptr;
}

UIGraphic* EventSystem::RaycastAt(const glm::vec2& screen) const {
    RendererModule* m = RendererModule::Find();
    if (!m) return nullptr;
    // Front to back: the canvas drawn last is hit first.
    static thread_local std::vector<Canvas*> order;
    order.clear();
    for (ScreenLayer* layer : m->screenLayers())
        if (auto* c = dynamic_cast<Canvas*>(layer)) order.push_back(c);
    StableSortInPlace(order.begin(), order.end(),
                      [](Canvas* a, Canvas* b) { return a->sortingOrder() > b->sortingOrder(); });
    for (Canvas* c : order) {
        if (!c->isActiveAndEnabled()) continue;
        if (UIGraphic* g = c->Raycast(screen)) return g;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    Engine* e = Engine::Current();
    if (!e) return false;
    for (const Touch& t : e->touches().all()) {
        if (t.fingerId == fingerId) return RaycastAt(t.position) != nullptr;
    }
    return false;
}

void EventSystem::Update() {
    Engine* e = Engine::Current();
    if (!e) return;
    for (const Touch& t : e->touches().all()) {
        switch (t.phase) {
            case TouchPhase::Began: {
                UIGraphic* g = RaycastAt(t.position);
                UISelectable* s = g ? g->gameObject().GetComponentInParent<UISelectable>() : nullptr;
                if (!s) break;
                pressed_[t.fingerId] = Handle<UISelectable>(s);
                s->PointerDown();
                break;
            }
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                auto it = pressed_.find(t.fingerId);
                if (it == pressed_.end()) break;
                Handle<UISelectable> h = it->second;
                pressed_.erase(it);
                UISelectable* s = h.Get();
                if (!s) break;
                s->PointerUp();
                if (t.phase != TouchPhase::Ended || !h.Get()) break;
                UIGraphic* g = RaycastAt(t.position);
                if (g && g->gameObject().GetComponentInParent<UISelectable>() == h.Get()) h->PointerClick();
                break;
            }
            default: break;
        }
    }
}
