#include "presentation/TestCollide.h"

#include "platform/physics/Collider2D.h"
#include "platform/object/GameObject.h"
#include "platform/frame/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/object/Transform.h"

void TestCollide::OnTriggerEnter2D(Collider2D* other) {
    Log::Debug("TestCollide begin");
    for (Collider2D* c : Physics2D::OverlapCircleAll(glm::vec2(transform().position()), range))
        if (c) Log::Debug("Collide with: ", c->gameObject().name());
    Log::Debug("TestCollide end");
}
