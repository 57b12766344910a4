#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

AudioClip::AudioClip(std::string path, Mix_Chunk* chunk, float length)
    : path_(std::move(path)), chunk_(chunk), length_(length) {}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

void AudioClip::Keep(Mix_Chunk* chunk) {
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = chunk;
}
