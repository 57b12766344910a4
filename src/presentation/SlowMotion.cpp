#include "presentation/SlowMotion.h"

#include "platform/frame/Time.h"
#include "platform/input/Input.h"
#include "ui/HotKeys.h"

#ifdef NDEBUG
bool SlowMotion::enabled = false;
#else
bool SlowMotion::enabled = true;
#endif

void SlowMotion::Update() {
    if (!enabled || !HotKeys::GameKeysFree()) return;
    if (Input::GetKey(KeyCode::S)) Time::SetTimeScale(0.2f);
    if (Input::GetKey(KeyCode::F)) Time::SetTimeScale(5.0f);
    if (Input::GetKey(KeyCode::Z)) Time::SetTimeScale(0.0f);
    if (Input::GetKey(KeyCode::X)) Time::SetTimeScale(1.0f);
}
