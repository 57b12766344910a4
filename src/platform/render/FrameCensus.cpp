#include "platform/render/FrameCensus.h"

#include <algorithm>
#include <numeric>

#include "platform/object/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"

bool CensusEntry::Inside(int width, int height) const {
    // Half a pixel of slack: corners computed in floats land on the edge, not past it.
    return x >= -0.5f && y >= -0.5f && x + w <= width + 0.5f && y + h <= height + 0.5f;
}

bool CensusEntry::Overlaps(const CensusEntry& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
}

std::vector<const CensusEntry*> FrameCensus::Named(const std::string& name) const {
    std::vector<const CensusEntry*> out;
    for (const CensusEntry& e : entries_)
        if (e.name == name) out.push_back(&e);
    return out;
}

std::vector<const CensusEntry*> FrameCensus::OnCanvas(const std::string& canvas) const {
    std::vector<const CensusEntry*> out;
    for (const CensusEntry& e : entries_)
        if (e.ui() && e.canvas == canvas) out.push_back(&e);
    return out;
}

namespace {
bool Is(const CensusEntry& e, const std::string& name, CensusEntry::Kind kind) {
    return e.drawn && e.name == name && (kind == CensusEntry::Kind::Any || e.kind == kind);
}
}  // namespace

int FrameCensus::CountDrawn(const std::string& name, CensusEntry::Kind kind) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const CensusEntry& e) { return Is(e, name, kind); }));
}

int FrameCensus::CountDrawnInside(const std::string& name, CensusEntry::Kind kind) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const CensusEntry& e) {
        return Is(e, name, kind) && e.Inside(width_, height_);
    }));
}

std::vector<const CensusEntry*> FrameCensus::DrawnOver(const CensusEntry& e) const {
    std::vector<const CensusEntry*> out;
    bool after = false;
    for (const CensusEntry& o : entries_) {
        if (&o == &e) {
            after = true;
            continue;
        }
        if (after && o.drawn && o.Overlaps(e)) out.push_back(&o);
    }
    return out;
}

void FrameCensus::Start(int width, int height) {
    entries_.clear();
    seq_.clear();
    width_ = width;
    height_ = height;
}

void FrameCensus::Record(const Component& who, const RenderContext& ctx, int firstCommand, CensusEntry e) {
    SDL_FRect box;
    if (ctx.draw->QueuedSince(firstCommand, &box, &e.alpha, &e.pieces)) {
        e.drawn = true;
        e.x = box.x;
        e.y = box.y;
        e.w = box.w;
        e.h = box.h;
    } else if (e.w <= 0 && e.h <= 0) {
        return;  // nothing to show and nowhere it would be
    }
    if (dynamic_cast<const SpriteRenderer*>(&who)) {
        e.kind = CensusEntry::Kind::Sprite;
    } else if (auto* t = dynamic_cast<const TextMesh*>(&who)) {
        e.kind = CensusEntry::Kind::WorldText;
        e.text = t->text();
    } else if (dynamic_cast<const ParticleSystem*>(&who)) {
        e.kind = CensusEntry::Kind::Particles;
    } else if (dynamic_cast<const TrailRenderer*>(&who)) {
        e.kind = CensusEntry::Kind::Trail;
    } else if (dynamic_cast<const LineRenderer*>(&who)) {
        e.kind = CensusEntry::Kind::Line;
    }  // a UI graphic comes with its kind and text from its canvas
    e.name = who.gameObject().name();
    entries_.push_back(std::move(e));
    seq_.push_back(static_cast<uint32_t>(std::max(firstCommand, 0)));
}

void FrameCensus::Finish() {
    std::vector<uint32_t> idx(entries_.size());
    std::iota(idx.begin(), idx.end(), 0u);
    std::stable_sort(idx.begin(), idx.end(), [this](uint32_t a, uint32_t b) {
        return DrawnBefore(entries_[a].order, seq_[a], entries_[b].order, seq_[b]);
    });
    std::vector<CensusEntry> sorted;
    sorted.reserve(entries_.size());
    for (uint32_t i : idx) sorted.push_back(std::move(entries_[i]));
    entries_ = std::move(sorted);
    seq_.clear();
}
