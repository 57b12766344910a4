#include "weapons/TrailRendererHelper.h"

#include "platform/object/GameObject.h"
#include "platform/frame/Log.h"
#include "platform/render/TrailRenderer.h"

void TrailRendererHelper::Awake() {
    mTrail = GetComponent<TrailRenderer>();
    if (!mTrail) {
        Log::Error("TrailRendererHelper: no TrailRenderer on ", gameObject().name());
        return;
    }
    mTime = mTrail->time();
}

void TrailRendererHelper::OnEnable() {
    if (mTrail) StartCoroutine(ResetTrails());
}

Routine TrailRendererHelper::ResetTrails() {
    Log::Debug("ResetTrails");
    mTrail->SetTime(0.0f);
    co_await EndOfFrame();
    mTrail->SetTime(mTime);
}
