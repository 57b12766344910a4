#include "presentation/TestLaser.h"

#include "platform/physics/Collider2D.h"
#include "platform/object/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/frame/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/object/Transform.h"

void TestLaser::Update() {
    const glm::vec3 from = transform().position();
    const RaycastHit2D hit = Physics2D::Raycast(glm::vec2(from), glm::vec2(1.0f, 0.0f), range, whatToHit);
    // On a miss the line ends at world x = 100, whatever the node's x or range.
    const glm::vec3 to = hit ? glm::vec3(hit.point, 0.0f) : glm::vec3(100.0f, from.y, 0.0f);
    if (_lineRenderer) {
        _lineRenderer->SetPositionCount(2);
        _lineRenderer->SetPosition(0, from);
        _lineRenderer->SetPosition(1, to);
    }
    if (hit) {
        Log::Debug("We have hit something!");
        Log::Debug(hit.collider->gameObject().name());
    }
}
