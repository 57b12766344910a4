#pragma once
#include <string>
#include <vector>

// Art a scene will need, rasterised before it is shown: a loading screen hands the list to
// Start and calls Pump every frame until it returns 1. The work itself is the texture cache's
// (TextureCache::Prepare: worker threads make the surfaces, the main thread the textures), so
// a sprite later drawn at about the prepared size finds its texture made.
class ArtPreparer {
public:
    struct Job {
        std::string file;                  // the file, as the sprite names it (Sprite::file)
        float drawW = 0.0f, drawH = 0.0f;  // pixels it will be drawn at
    };

    // Takes the list. Without a renderer (headless) there is nothing to prepare for.
    void Start(std::vector<Job> jobs);
    // Main thread: asks the cache for what is not asked yet, makes the textures of what is
    // ready, and returns the share of the jobs done (1 when there were none).
    float Pump();

private:
    std::vector<Job> jobs_;
    bool asked_ = false;
};
