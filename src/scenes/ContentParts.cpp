#include "scenes/ContentParts.h"

#include <string>

#include "platform/physics/CircleCollider2D.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Resources.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/object/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "presentation/ParticleUpgradeLevelManager.h"

namespace ContentParts {

GameObject* Child(GameObject* parent, const char* name, const glm::vec3& local) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(local);
    return o;
}

SpriteRenderer* AddSprite(GameObject& o, const char* path, int order) {
    auto* sprite = o.AddComponent<SpriteRenderer>();
    sprite->SetSprite(Resources::LoadSprite(path));
    sprite->SetSortingOrder(order);
    return sprite;
}

SpriteRenderer* AddSprite(GameObject& o, const char* path, const char* layer, int order) {
    SpriteRenderer* sprite = AddSprite(o, path, order);
    sprite->SetSortingLayerName(layer);
    return sprite;
}

GameObject* AddNongSung(GameObject* gun, float radius) {
    // Shells leave the circle at the muzzle whichever way the barrel points; its object sits on
    // the pivot, so the main shell turns the barrel towards itself from here. Its own body
    // follows the gun: as a part of the tank's body it would be rebuilt whenever the barrel turns
    // or recoils, and a rebuilt collider ends its contacts without telling the shells that they
    // left.
    GameObject* nongSung = Child(gun, "NongSung");
    nongSung->SetTag("NongSung");
    nongSung->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* trigger = nongSung->AddComponent<CircleCollider2D>();
    trigger->SetRadius(radius);
    trigger->SetIsTrigger(true);
    return nongSung;
}

ParticleSystem* AddOneShot(GameObject& o, float duration, int order) {
    auto* ps = o.AddComponent<ParticleSystem>();
    ps->duration = duration;
    ps->looping = false;
    ps->playOnAwake = true;
    ps->rateOverTime = 0.0f;
    ps->shape = ParticleSystem::Shape::Point;
    ps->startSpeed = {0.0f, 0.0f};
    ps->SetSortingOrder(order);
    return ps;
}

void EndWhenFinished(GameObject& o) { o.AddComponent<ParticleUpgradeLevelManager>()->OnlyDeactivate = true; }

Image* AddImage(GameObject* parent, const char* name, const char* sprite) {
    GameObject* o = GameObject::Create(name, parent);
    auto* image = o->AddComponent<Image>();
    if (sprite) image->SetSprite(Resources::LoadSprite(sprite));
    image->SetRaycastTarget(false);
    return image;
}

UIRect* RectOf(GameObject& o) {
    UIRect* rect = o.GetComponent<UIRect>();
    return rect ? rect : o.AddComponent<UIRect>();
}

UIRect* PlaceAt(GameObject* o, const glm::vec2& anchor, const glm::vec2& center, const glm::vec2& size) {
    UIRect* rect = RectOf(*o);
    rect->SetAnchor(anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(center);
    return rect;
}

Text* AddText(GameObject* parent, const char* name, float size, TextAnchor alignment, const Color& color) {
    GameObject* o = GameObject::Create(name, parent);
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(size);
    text->SetAlignment(alignment);
    text->SetColor(color);
    return text;
}

const Template* EffectTpl(const char* name) { return LoadTemplate(std::string(kEffects) + name); }

}  // namespace ContentParts
