#pragma once

// What the engine asks of its tween scheduler: advance the tweens at step 5 of a frame, and end
// them all when the run ends. The tween room's manager is one; it is made on the first tween,
// so the engine does not depend on the tweens, which act on its objects.
class EngineTweens {
public:
    virtual ~EngineTweens() = default;
    virtual void Advance(float scaledDelta, float unscaledDelta) = 0;
    virtual int KillAll(bool complete) = 0;
};
