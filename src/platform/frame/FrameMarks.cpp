#include "platform/frame/FrameMarks.h"

#include <cstdio>
#include <cstdlib>

void FrameMarks::AfterRender(const std::string& scene) {
    static const bool wanted = std::getenv("IB_FRAME_MARKS") != nullptr;
    static std::string marked;
    if (!wanted || scene == marked) return;
    marked = scene;
    std::fprintf(stderr, "first frame: %s\n", scene.c_str());
    std::fflush(stderr);
}
