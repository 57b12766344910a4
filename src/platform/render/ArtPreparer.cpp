#include "platform/render/ArtPreparer.h"

#include "platform/object/Engine.h"
#include "platform/render/RendererModule.h"
#include "platform/render/TextureCache.h"

namespace {
// Textures made per Pump: the loading screen stays responsive while the art comes in.
constexpr int kTexturesPerPump = 8;
}  // namespace

void ArtPreparer::Start(std::vector<Job> jobs) {
    jobs_.clear();
    asked_ = false;
    Engine* engine = Engine::Current();
    if (!engine || engine->headless() || !RendererModule::Find()) return;
    jobs_ = std::move(jobs);
}

float ArtPreparer::Pump() {
    if (jobs_.empty()) return 1.0f;
    RendererModule* renderer = RendererModule::Find();
    TextureCache* cache = renderer ? renderer->textures() : nullptr;
    // The window's renderer comes with the first drawn frame; until then the art waits.
    if (!cache) return 0.0f;
    if (!asked_) {
        for (const Job& job : jobs_) cache->Prepare(job.file, job.drawW, job.drawH);
        asked_ = true;
    }
    cache->MakePreparedTextures(kTexturesPerPump);
    std::size_t done = 0;
    for (const Job& job : jobs_) done += cache->IsPrepared(job.file, job.drawW, job.drawH) ? 1 : 0;
    if (done == jobs_.size()) {
        jobs_.clear();
        // The rasters' surfaces were freed as they became textures, in the workers' heaps.
        TextureCache::ReturnFreedMemory();
    }
    return jobs_.empty() ? 1.0f : static_cast<float>(done) / static_cast<float>(jobs_.size());
}
