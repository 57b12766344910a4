#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/ui/EventSystem.h"
#include "platform/object/GameObject.h"
#include "platform/render/FrameCensus.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/RendererModule.h"
#include "platform/frame/Screen.h"
#include "platform/frame/Time.h"
#include "platform/object/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIRect.h"

Canvas::Canvas() = default;

Canvas::~Canvas() {
    if (RendererModule* m = RendererModule::Find()) m->Remove(this);
}

void Canvas::Awake() {
    // Touches reach the UI through an event system; make one if the scene has none.
    if (!EventSystem::current()) {
        GameObject* es = GameObject::Create("EventSystem");
        es->AddComponent<EventSystem>();
    }
}

void Canvas::OnEnable() {
    if (RendererModule* m = RendererModule::Current()) m->Add(this);
    layoutFrame_ = -1;
}

void Canvas::OnDisable() {
    if (RendererModule* m = RendererModule::Find()) m->Remove(this);
}

namespace {
float userScale_ = 1.0f;
}  // namespace

void Canvas::SetUserScale(float scale) { userScale_ = scale > 0.0f ? scale : 1.0f; }
float Canvas::userScale() { return userScale_; }

float Canvas::scaleFactor() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    ScaleMemo& m = scaleMemo_;
    if (m.w == w && m.h == h && m.refX == reference_.x && m.refY == reference_.y && m.match == match_ &&
        m.user == userScale_)
        return m.scale;
    float lw = std::log2(w / reference_.x), lh = std::log2(h / reference_.y);
    m = {w, h, reference_.x, reference_.y, match_, userScale_, std::pow(2.0f, lw + (lh - lw) * match_) * userScale_};
    return m.scale;
}

glm::vec2 Canvas::size() const {
    float s = scaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

void Canvas::CollectGraphics(GameObject& go) {
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        if (auto* g = dynamic_cast<UIGraphic*>(go.GetComponentAt(i)); g && g->enabled()) graphics_.emplace_back(g);
    }
}

void Canvas::LayoutChildren(Transform& parent, const UIRect* parentRect, const glm::mat2& frame,
                            const glm::vec2& origin, glm::vec2 pmin, glm::vec2 pmax) {
    for (Transform* child : parent.children()) {
        GameObject& go = child->gameObject();
        if (!go.activeSelf()) continue;
        if (go.GetComponent<Canvas>()) continue;  // a nested canvas draws itself
        UIRect* r = go.GetComponent<UIRect>();
        if (!r) {
            // A plain object passes its parent's rectangle through.
            LayoutChildren(*child, parentRect, frame, origin, pmin, pmax);
            continue;
        }
        Place(*r, *child, frame, origin, pmin, pmax);
        CollectGraphics(go);
        LayoutChildren(*child, r, r->frame_, r->origin_, r->rectMin_, r->rectMax_);
    }
}

void Canvas::EnsureLayout(bool force) {
    int64_t frame = Time::frameCount();
    if (!force && frame == layoutFrame_ && layoutW_ == Screen::width() && layoutH_ == Screen::height()) return;
    layoutFrame_ = frame;
    layoutW_ = Screen::width();
    layoutH_ = Screen::height();
    graphics_.clear();
    float s = scaleFactor();
    glm::vec2 sz = size();
    // The canvas's own graphics (a full-screen backdrop) come first.
    if (UIRect* self = GetComponent<UIRect>()) {
        self->frame_ = glm::mat2(s);
        self->origin_ = {0, 0};
        self->rectMin_ = {0, 0};
        self->rectMax_ = sz;
        self->laidOut_ = true;
        CollectGraphics(gameObject());
    }
    LayoutChildren(transform(), nullptr, glm::mat2(s), glm::vec2(0.0f), glm::vec2(0.0f), sz);
}

void Canvas::Place(UIRect& r, Transform& t, const glm::mat2& frame, const glm::vec2& origin, glm::vec2 pmin,
                   glm::vec2 pmax) {
    glm::vec2 psize = pmax - pmin;
    glm::vec2 amin = pmin + r.anchorMin() * psize;
    glm::vec2 amax = pmin + r.anchorMax() * psize;
    glm::vec2 size = (amax - amin) + r.sizeDelta();
    glm::vec2 pivotPos = amin + (amax - amin) * r.pivot() + r.anchoredPosition();
    glm::vec3 ls = t.localScale();
    float a = glm::radians(t.localEulerAngles().z);
    glm::mat2 rs(std::cos(a) * ls.x, std::sin(a) * ls.x, -std::sin(a) * ls.y, std::cos(a) * ls.y);
    r.frame_ = frame * rs;
    r.origin_ = frame * pivotPos + origin;
    r.rectMin_ = -r.pivot() * size;
    r.rectMax_ = (glm::vec2(1.0f) - r.pivot()) * size;
    r.laidOut_ = true;
}

void Canvas::EnsureLaidOut(const UIRect& rect) {
    if (Time::frameCount() == layoutFrame_ && layoutW_ == Screen::width() && layoutH_ == Screen::height()) return;
    // The way down from the canvas; deeper than any interface is built, or not under this
    // canvas at all: the whole layout.
    constexpr int kDeepest = 32;
    Transform* chain[kDeepest];
    int n = 0;
    Transform* t = &rect.transform();
    for (; t && t != &transform() && n < kDeepest; t = t->parent()) chain[n++] = t;
    if (t != &transform() || n == 0) {
        EnsureLayout();
        return;
    }
    glm::mat2 frame(scaleFactor());
    glm::vec2 origin(0.0f), pmin(0.0f), pmax = size();
    for (int i = n - 1; i >= 0; --i) {
        GameObject& go = chain[i]->gameObject();
        // What the whole layout leaves as it was (switched off, another canvas's) stays so.
        if (!go.activeSelf() || go.GetComponent<Canvas>()) return;
        UIRect* r = go.GetComponent<UIRect>();
        if (!r) continue;  // a plain object passes its parent's rectangle through
        Place(*r, *chain[i], frame, origin, pmin, pmax);
        frame = r->frame_;
        origin = r->origin_;
        pmin = r->rectMin_;
        pmax = r->rectMax_;
    }
}

UIGraphic* Canvas::Raycast(const glm::vec2& p) {
    EnsureLayout();
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
        UIGraphic* g = it->Get();
        if (!g || !g->raycastTarget() || !g->isActiveAndEnabled()) continue;
        if (g->rect()->ContainsScreenPoint(p)) return g;
    }
    return nullptr;
}

void Canvas::Draw(RenderContext& ctx, int rank) {
    EnsureLayout(true);
    int order = 0;
    for (auto& h : graphics_) {
        UIGraphic* g = h.Get();
        if (!g || !g->isActiveAndEnabled()) continue;
        const int first = ctx.draw->Queued();
        g->DrawUi(ctx, rank, order);
        if (ctx.census) Count(*g, ctx, first, rank, order);
        ++order;
    }
}

void Canvas::Count(const UIGraphic& g, const RenderContext& ctx, int firstCommand, int rank, int order) const {
    CensusEntry e;
    e.canvas = gameObject().name();
    e.sortingOrder = sortingOrder_;
    e.order.stage = DrawOrder::Ui;
    e.order.layer = static_cast<int16_t>(rank);
    e.order.order = order;
    if (g.rect() && g.rect()->laidOut_) {
        glm::vec2 c[4];
        g.rect()->ScreenCorners(c);
        glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
        glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
        e.x = lo.x;
        e.y = ctx.height - hi.y;  // the rectangle's corners count from the bottom
        e.w = hi.x - lo.x;
        e.h = hi.y - lo.y;
    }
    if (dynamic_cast<const Image*>(&g)) {
        e.kind = CensusEntry::Kind::UiImage;
    } else if (auto* t = dynamic_cast<const Text*>(&g)) {
        e.kind = CensusEntry::Kind::UiText;
        e.text = t->text();
    }
    ctx.census->Record(g, ctx, firstCommand, std::move(e));
}
