#pragma once
#include <memory>

// Base of everything in a scene that can be destroyed while others still point at it
// (game objects and components). It owns a small liveness token that handles watch, so a
// Handle<T> turns null the moment the object's memory goes away.
class Object {
public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *alive_ = false; }

    const std::shared_ptr<bool>& lifeToken() const { return alive_; }

private:
    std::shared_ptr<bool> alive_;
};
