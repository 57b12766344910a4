/*
 * Awake must read the configured lifetime before the first activation sets it to zero; without a
 * trail renderer it logs an error and OnEnable starts no coroutine.
 */
#include "weapons/TrailRendererHelper.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TrailRenderer.h"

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
