/*
 * On each trigger entry, queries a circle of radius range around its own node and logs the names
 * found between two marker lines.
 */
#include "presentation/TestCollide.h"

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Transform.h"

void TestCollide::OnTriggerEnter2D(Collider2D* other) {
    Log::Debug("TestCollide begin");
    for (Collider2D* c : Physics2D::OverlapCircleAll(glm::vec2(transform().position()), range))
        if (c) Log::Debug("Collide with: ", c->gameObject().name());
    Log::Debug("TestCollide end");
}
