#pragma once

#include <glm/glm.hpp>

#include "platform/object/GameObject.h"
#include "platform/render/TextAnchor.h"

struct Color;
class Image;
class ParticleSystem;
class SpriteRenderer;
class Template;
class Text;
class UIRect;

// Small pieces the content builders (grid, weapons, flow) put their objects and templates
// together from.
namespace ContentParts {

// A child object at a local position.
GameObject* Child(GameObject* parent, const char* name, const glm::vec3& local = glm::vec3(0.0f));

// A sprite renderer showing the sprite at `path` with that sorting order on o.
SpriteRenderer* AddSprite(GameObject& o, const char* path, int order);
// The same on a named sorting layer.
SpriteRenderer* AddSprite(GameObject& o, const char* path, const char* layer, int order);

// The gun's release circle, "NongSung": a trigger of `radius` about the gun's pivot that shells
// spawned there leave at the muzzle, on a kinematic body of its own.
GameObject* AddNongSung(GameObject* gun, float radius);

// A one-shot particle effect on o: `duration` long, no emission over time, played when the
// object is switched on, from a point and without speed until the caller says otherwise.
ParticleSystem* AddOneShot(GameObject& o, float duration, int order);
// A pooled effect switches itself off once its particles are gone, so its pool can hand it
// out again.
void EndWhenFinished(GameObject& o);

// A UI image child that lets touches through, with the sprite at `sprite` (none when null).
Image* AddImage(GameObject* parent, const char* name, const char* sprite = nullptr);
// The object's UI rect, added when it has none.
UIRect* RectOf(GameObject& o);
// Places a UI element: centred `center` reference pixels from the anchor point of its parent,
// `size` big.
UIRect* PlaceAt(GameObject* o, const glm::vec2& anchor, const glm::vec2& center, const glm::vec2& size);
// A UI text child.
Text* AddText(GameObject* parent, const char* name, float size, TextAnchor alignment, const Color& color);

// Money texts begin with "O ", the game's coin mark; the screen draws a coin in its place.
inline constexpr const char* kCoinMark = "O ";
inline constexpr const char* kCoinIcon = "Textures/UI/Icons/coin";

// The folder of the pooled effect templates (block and item effects).
inline constexpr const char* kEffects = "Prefabs/Particles/";
// The effect template of that name in kEffects.
const Template* EffectTpl(const char* name);

// A pool component P on a new child `name`, making `amount` copies of `tpl` at the start.
template <class P>
P* AddPool(GameObject* parent, const char* name, const Template* tpl, int amount) {
    P* pool = GameObject::Create(name, parent)->AddComponent<P>();
    pool->pooledObject = tpl;
    pool->pooledAmount = amount;
    return pool;
}

}  // namespace ContentParts
