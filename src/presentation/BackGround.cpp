#include "presentation/BackGround.h"

#include <algorithm>
#include <cmath>

#include "platform/frame/Time.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RendererModule.h"
#include "platform/render/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"
#include "presentation/BackgroundGetter.h"
#include "weapons/Tank.h"

void BackGround::CreateBackGround() {
    for (std::size_t i = 0; i < paramBackGround.size(); ++i) {
        const BackGroundLayer& layer = paramBackGround[i];
        GameObject* parallax = GameObject::Create("Layer" + std::to_string(i), &gameObject());
        GameObject* drift = GameObject::Create("Move", parallax);
        parallaxBackgroundLayer.push_back(parallax);
        moveBackGroundLayer.push_back(drift);
        // Copies stand a hair closer than the picture is wide, so their soft edges overlap and
        // never let a thin line through where they meet; the wrap uses the same step.
        glm::vec2 size = layer.mySprite ? layer.mySprite->worldSize() : glm::vec2(0.0f);
        if (size.x > kSeamOverlap) size.x -= kSeamOverlap;
        for (int j = 0; j < 3; ++j) {
            GameObject* copy = GameObject::Create("Copy" + std::to_string(j), drift);
            copy->transform().SetLocalPosition(glm::vec3(static_cast<float>(j - 1) * size.x, 0.0f, 0.0f));
            auto* renderer = copy->AddComponent<SpriteRenderer>();
            renderer->SetSprite(layer.mySprite);
            renderer->SetSortingLayerName(layer.layerName);
            renderer->SetSortingOrder(layer.orderInLayer);
            allCreateSprite.push_back(copy);
            bounds.push_back(size);
            ++countBounds;
        }
    }
    haveBackGround = true;
}

void BackGround::SetTank(Tank* tank) {
    player = tank ? &tank->gameObject() : nullptr;
    isFollowTank = true;
}

float BackGround::WrapX(float x, float px, float width) { return x + WrapOffset(x, px, width); }

float BackGround::WrapOffset(float x, float px, float width) {
    if (!(width > 0.0f) || !std::isfinite(x) || !std::isfinite(px)) return 0.0f;
    const float span = 3.0f * width;
    const float behind = px - 1.5f * width - x;  // > 0: too far behind
    const float ahead = x - (px + 1.5f * width);  // > 0: too far ahead
    if (behind > 0.0f) return span * std::ceil(behind / span);
    if (ahead > 0.0f) return -span * std::ceil(ahead / span);
    return 0.0f;
}

void BackGround::Start() {
    if (Tank::instance) {
        player = &Tank::instance->gameObject();
        isFollowTank = true;
    }
    if (!haveBackGround) return;
    for (GameObject* node : parallaxBackgroundLayer) {
        const glm::vec3 p = node ? node->transform().position() : glm::vec3(0.0f);
        starPositionBackGroundLayer.emplace_back(p.x, p.y);
    }
    for (GameObject* copy : allCreateSprite) {
        baseScale_.push_back(copy ? copy->transform().localScale() : glm::vec3(1.0f));
        const glm::vec3 p = copy ? copy->transform().localPosition() : glm::vec3(0.0f);
        slots_.emplace_back(p.x, p.y);
    }
    baseBounds_ = bounds;
    ReleaseOtherLandscapes();
}

void BackGround::ReleaseOtherLandscapes() {
    RendererModule* module = RendererModule::Find();
    TextureCache* cache = module ? module->textures() : nullptr;
    if (!cache) return;
    auto shows = [this](const char* path) {
        return std::any_of(allCreateSprite.begin(), allCreateSprite.end(), [path](GameObject* copy) {
            const SpriteRenderer* r = copy ? copy->GetComponent<SpriteRenderer>() : nullptr;
            return r && r->sprite() && r->sprite()->path == path;
        });
    };
    bool released = false;
    for (BackgroundType type : {BackgroundType::Plain, BackgroundType::Desert, BackgroundType::City}) {
        const std::vector<const char*> paths = BackgroundGetter::Paths(type);
        if (std::any_of(paths.begin(), paths.end(), shows)) continue;  // this one (its ground too) is shown
        for (const char* path : paths) {
            const std::filesystem::path file = Resources::Locate(path, {".svg", ".png"});
            if (file.empty()) continue;
            released = released || cache->Holds(file.native());
            cache->Release(file.native());  // also what is still being rasterised for it
        }
    }
    if (released) TextureCache::ReturnFreedMemory();
}

void BackGround::OnEnable() {
    if (RendererModule* r = RendererModule::Current()) r->AddCatchUp(this);
}

void BackGround::OnDisable() {
    if (RendererModule* r = RendererModule::Find()) r->RemoveCatchUp(this);
}

void BackGround::LateUpdate() {
    if (!switching_.empty()) {
        switchLeft_ -= Time::deltaTime();
        FinishSwitch(false);
    }
    drifted_ += Time::deltaTime();
    placed_ = false;
    // Nothing here is seen until a frame is drawn; it is placed then (CatchUpForDraw).
    if (RendererModule* r = RendererModule::Find(); r && r->PictureCanWait()) return;
    Place();
}

void BackGround::CatchUpForDraw() {
    if (!placed_) Place();
}

void BackGround::Place() {
    if (!isFollowTank || !haveBackGround) return;
    GameObject* followed = player.Get();
    if (!followed) return;
    placed_ = true;
    const glm::vec3 P = followed->transform().position();
    FitView();

    const float t = static_cast<float>(drifted_);
    const std::size_t layers = std::min({paramBackGround.size(), parallaxBackgroundLayer.size(),
                                         moveBackGroundLayer.size(), starPositionBackGroundLayer.size()});
    for (std::size_t i = 0; i < layers; ++i) {
        const BackGroundLayer& L = paramBackGround[i];
        const glm::vec2 S = starPositionBackGroundLayer[i];
        if (GameObject* node = parallaxBackgroundLayer[i])
            node->transform().SetPosition(glm::vec3(S.x + P.x * L.parallaxSpeedX, S.y + P.y * L.parallaxSpeedY, 0.0f));
        if (GameObject* drift = moveBackGroundLayer[i])
            drift->transform().SetLocalPosition(glm::vec3(L.backGroundSpeedX * t, L.backGroundSpeedY * t, 0.0f));
    }

    // Each copy from its unwrapped place: the drift node's position plus its slot, moved by as
    // many jumps as it takes to stand around the tank.
    const std::size_t copies = std::min({allCreateSprite.size(), bounds.size(), slots_.size()});
    for (std::size_t k = 0; k < copies; ++k) {
        GameObject* copy = allCreateSprite[k];
        GameObject* drift = k / 3 < moveBackGroundLayer.size() ? moveBackGroundLayer[k / 3] : nullptr;
        if (!copy || !drift) continue;
        const glm::vec3 d = drift->transform().position();
        const glm::vec2 slot = slots_[k];
        const glm::vec2 B = bounds[k];
        glm::vec3 q(slot.x + WrapOffset(d.x + slot.x, P.x, B.x), slot.y, 0.0f);
        if (nineImage) q.y += WrapOffset(d.y + slot.y, P.y, B.y);
        if (q != copy->transform().localPosition()) copy->transform().SetLocalPosition(q);
    }
}

void BackGround::FitView() {
    Camera* camera = Camera::main();
    GameObject* followed = player.Get();
    if (!camera || !followed || baseBounds_.size() != allCreateSprite.size() || slots_.size() != allCreateSprite.size())
        return;
    const float halfHeight0 = camera->orthographicSize();
    const glm::vec3 c0 = camera->transform().position();
    const glm::vec4 exact(halfHeight0 * camera->aspect(), halfHeight0, c0.x - followed->transform().position().x, c0.y);
    // Camera and tank both move on every frame of a drive; their difference only wobbles in its
    // last bits, which is no change of view. The fit is made from the view in whole steps, so
    // it is the same whenever it is made.
    const glm::ivec4 step(glm::round(exact / kViewStep));
    if (fitted_ && step == fittedView_) return;
    fitted_ = true;
    fittedView_ = step;
    const glm::vec4 view = glm::vec4(step) * kViewStep;
    const float halfWidth = view.x, halfHeight = view.y;

    // Three copies around the tank always cover [tank - width, tank + width]. A little more
    // than the view, so a view between two steps never uncovers an edge.
    constexpr float kMargin = 0.05f;
    const float reach = std::abs(view.z) + halfWidth + kMargin;
    const float viewTop = view.w + halfHeight + kMargin;
    for (std::size_t layer = 0; layer * 3 + 2 < allCreateSprite.size(); ++layer) {
        const std::size_t mid = layer * 3 + 1;
        const glm::vec2 base = baseBounds_[layer * 3];
        if (base.x <= 0.0f || base.y <= 0.0f) continue;
        // The layer's ground line, from where its node stands (it never moves in y) and the
        // middle copy's slot as built.
        const GameObject* node = layer < parallaxBackgroundLayer.size() ? parallaxBackgroundLayer[layer] : nullptr;
        const float nodeY = layer < starPositionBackGroundLayer.size() ? starPositionBackGroundLayer[layer].y
                                                                       : (node ? node->transform().position().y : 0.0f);
        const float bottom = nodeY - baseBounds_[mid].y / 2.0f;
        float kx = std::max(1.0f, reach / base.x);
        float ky = 1.0f;
        if (layer == 0) {
            // The sky keeps its shape and its bottom edge; its top reaches the view's top.
            ky = std::max(1.0f, (viewTop - bottom) / base.y);
            kx = ky = std::max(kx, ky);
        }
        // The copies stand side by side around the middle one; the wrap sorts them out from there.
        for (int j = 0; j < 3; ++j) {
            const std::size_t k = layer * 3 + static_cast<std::size_t>(j);
            GameObject* copy = allCreateSprite[k];
            if (!copy) continue;
            const glm::vec3 s = baseScale_[k];
            copy->transform().SetLocalScale(glm::vec3(s.x * kx, s.y * ky, s.z));
            bounds[k] = glm::vec2(base.x * kx, base.y * ky);
            slots_[k] = glm::vec2(static_cast<float>(j - 1) * bounds[k].x, (bounds[k].y - baseBounds_[k].y) / 2.0f);
        }
    }
}

void BackGround::ShowLandscape(const std::vector<std::shared_ptr<Sprite>>& sprites,
                               const std::vector<SpriteRenderer*>& ground) {
    FinishSwitch(true);
    std::vector<std::pair<SpriteRenderer*, std::shared_ptr<Sprite>>> changes;
    // Copies come three per layer.
    for (std::size_t i = 0; i < allCreateSprite.size() && i < 18; ++i) {
        const std::size_t layer = i / 3;
        const std::size_t picture = layer == 5 ? 3 : layer;
        if (layer == 3 || layer == 4 || picture >= sprites.size()) continue;
        SpriteRenderer* renderer = allCreateSprite[i] ? allCreateSprite[i]->GetComponent<SpriteRenderer>() : nullptr;
        if (renderer) changes.emplace_back(renderer, sprites[picture]);
    }
    if (sprites.size() > 4) {
        for (SpriteRenderer* renderer : ground)
            if (renderer) changes.emplace_back(renderer, sprites[4]);
    }
    std::vector<std::string> leaving, coming;
    for (auto& [renderer, sprite] : changes) {
        if (sprite) coming.push_back(sprite->file.native());
        if (const std::shared_ptr<Sprite>& old = renderer->sprite(); old && old != sprite)
            leaving.push_back(old->file.native());
        renderer->SetSpriteWhenReady(sprite, true);
        switching_.emplace_back(renderer);
    }
    // Nothing draws the leaving pictures any more (the renderers still waiting draw nothing):
    // their textures, and the scaled copies the renderer keeps of them, go now, so that at most
    // one landscape is held. Drawn again later, they would be made again.
    RendererModule* module = RendererModule::Find();
    if (TextureCache* cache = module ? module->textures() : nullptr) {
        for (const std::string& file : leaving)
            if (std::find(coming.begin(), coming.end(), file) == coming.end()) cache->Release(file);
        TextureCache::ReturnFreedMemory();
    }
    switchLeft_ = kLandscapeWait;
    FinishSwitch(false);
}

void BackGround::FinishSwitch(bool now) {
    if (switching_.empty()) return;
    if (!now && switchLeft_ > 0.0f) {
        const bool ready = std::all_of(switching_.begin(), switching_.end(), [](const Handle<SpriteRenderer>& r) {
            return !r || r->NextSpriteReady();
        });
        if (!ready) return;
    }
    for (const Handle<SpriteRenderer>& r : switching_)
        if (r) r->ShowNextSprite();
    switching_.clear();
}
