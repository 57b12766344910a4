#include "platform/ArtPreparer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/Engine.h"
#include "platform/RendererModule.h"
#include "platform/SvgSize.h"
#include "platform/TextureCache.h"

ArtPreparer::~ArtPreparer() {
    cancel_ = true;
    Join();
    for (Ready& r : ready_)
        if (r.surface) SDL_FreeSurface(r.surface);
}

void ArtPreparer::Join() {
    for (std::thread& t : workers_)
        if (t.joinable()) t.join();
    workers_.clear();
}

void ArtPreparer::Start(std::vector<Job> jobs) {
    Join();
    done_ = 0;
    jobs_.clear();
    Engine* engine = Engine::Current();
    if (!engine || engine->headless() || !RendererModule::Find()) return;
    jobs_ = std::move(jobs);
    cancel_ = false;
    next_ = 0;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count = std::min<std::size_t>({kMaxWorkers, cores, jobs_.size()});
    for (std::size_t i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
}

void ArtPreparer::Work() {
    for (std::size_t i = next_++; i < jobs_.size(); i = next_++) {
        if (cancel_) return;
        const Job& job = jobs_[i];
        Ready r{job.file, 0, nullptr};
        std::ifstream in(job.file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string bytes = text.str();
        glm::ivec2 natural;
        if (in && ReadSvgSize(bytes, natural)) {
            int w = 0, h = 0;
            TextureCache::RasterSize(natural.x, natural.y, job.drawW, job.drawH, &r.step, &w, &h);
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            r.surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
            if (rw) SDL_RWclose(rw);
        }
        std::lock_guard<std::mutex> lock(mutex_);
        ready_.push_back(std::move(r));
    }
}

float ArtPreparer::Pump() {
    if (jobs_.empty()) return 1.0f;
    std::vector<Ready> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ready.swap(ready_);
    }
    RendererModule* renderer = RendererModule::Find();
    TextureCache* cache = renderer ? renderer->textures() : nullptr;
    if (!cache) {
        // The window's renderer comes with the first drawn frame; until then the art waits.
        std::lock_guard<std::mutex> lock(mutex_);
        ready_.insert(ready_.begin(), ready.begin(), ready.end());
        return static_cast<float>(done_) / static_cast<float>(jobs_.size());
    }
    for (Ready& r : ready) {
        // What could not be decoded is left to the first draw, which reports it.
        if (r.surface) cache->Adopt(r.file, r.step, r.surface);
        ++done_;
    }
    if (done_ >= jobs_.size()) Join();
    return static_cast<float>(done_) / static_cast<float>(jobs_.size());
}
