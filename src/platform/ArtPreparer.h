#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

// Rasterises SVG art ahead of time: a few threads of its own read and decode the files into
// surfaces (SDL_image can do that off the main thread), and Pump, on the main thread, turns
// what is ready into textures of the renderer's cache (textures can only be made there). A
// sprite later drawn at about the prepared size finds its texture made.
class ArtPreparer {
public:
    struct Job {
        std::string file;  // the file, as the sprite names it (Sprite::file)
        float drawW = 0.0f, drawH = 0.0f;  // pixels it will be drawn at
    };

    ArtPreparer() = default;
    ~ArtPreparer();
    ArtPreparer(const ArtPreparer&) = delete;
    ArtPreparer& operator=(const ArtPreparer&) = delete;

    // Starts decoding. Without a renderer (headless) there is nothing to prepare for and
    // nothing starts. A preparation still running is finished first.
    void Start(std::vector<Job> jobs);
    // Main thread: makes the textures of what has been decoded; returns the share of the jobs
    // done (1 when there were none).
    float Pump();

private:
    struct Ready {
        std::string file;
        int step = 0;
        SDL_Surface* surface = nullptr;  // null: the file could not be decoded
    };
    void Work();
    static constexpr unsigned kMaxWorkers = 4;
    void Join();

    std::vector<Job> jobs_;
    std::vector<std::thread> workers_;
    std::atomic<std::size_t> next_{0};  // the next job a worker takes
    std::atomic<bool> cancel_{false};
    std::mutex mutex_;
    std::vector<Ready> ready_;  // guarded by mutex_
    std::size_t done_ = 0;
};
