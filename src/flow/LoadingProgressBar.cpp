#include "flow/LoadingProgressBar.h"

#include <algorithm>

#include "flow/LoadScene.h"
#include "platform/ui/Image.h"

void LoadingProgressBar::Update() {
    if (!loader || !fill) return;
    // The load reports 0.9 while it waits for activation; the bar shows that as full.
    fill->SetFillAmount(std::min(1.0f, loader->Progress() / 0.9f));
}
