#include "presentation/RayGun.h"

#include "platform/render/LineRenderer.h"
#include "platform/object/Transform.h"

void RayGun::Start() {
    if (!lineRenderer) return;
    lineRenderer->SetPositionCount(2);
    lineRenderer->SetWidth(0.2f, 0.2f);
}

void RayGun::Update() {
    if (!lineRenderer || !startPoint || !endPoint) return;
    lineRenderer->SetPosition(0, startPoint->position());
    lineRenderer->SetPosition(1, endPoint->position());
}
