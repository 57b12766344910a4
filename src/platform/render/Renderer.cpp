#include "platform/render/Renderer.h"

#include "platform/render/RendererModule.h"
#include "platform/render/SortingLayer.h"
#include "platform/object/Transform.h"

Renderer::Renderer() = default;

Renderer::~Renderer() {
    if (RendererModule* m = RendererModule::Find()) m->Remove(this);
}

void Renderer::SetSortingLayerName(const std::string& name) {
    sortingLayerName_ = name;
    sortingLayer_ = SortingLayer::IndexOf(name);
}

void Renderer::OnEnable() {
    if (RendererModule* m = RendererModule::Current()) m->Add(this);
}

void Renderer::OnDisable() {
    visible_ = false;
    if (RendererModule* m = RendererModule::Find()) m->Remove(this);
}

void Renderer::ArtChanged() {
    if (!isActiveAndEnabled()) return;  // prepared when it is switched on
    if (RendererModule* m = RendererModule::Find()) m->Prepare(this);
}

DrawOrder Renderer::Order() const {
    DrawOrder o;
    o.stage = DrawOrder::World;
    o.layer = static_cast<int16_t>(sortingLayer_);
    o.order = sortingOrder_;
    o.depth = transform().position().z;
    return o;
}
