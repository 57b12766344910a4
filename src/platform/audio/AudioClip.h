#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

// A sound (WAV or OGG) and its length. It is decoded into the mixer's format the first time it
// plays on a device someone hears; on SDL's dummy driver (headless, no sound card) never.
class AudioClip {
public:
    AudioClip(std::string path, Mix_Chunk* chunk, float length);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Path() const { return path_; }
    // Length in seconds.
    float Length() const { return length_; }
    Mix_Chunk* Chunk() const { return chunk_; }
    // Takes the decoded sound (freed with the clip).
    void Keep(Mix_Chunk* chunk);

private:
    std::string path_;
    Mix_Chunk* chunk_;
    float length_;
};

using AudioClipRef = std::shared_ptr<AudioClip>;
