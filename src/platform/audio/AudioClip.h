#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

// A loaded sound (WAV or OGG), decoded once into the mixer's format.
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

private:
    std::string path_;
    Mix_Chunk* chunk_;
    float length_;
};

using AudioClipRef = std::shared_ptr<AudioClip>;
