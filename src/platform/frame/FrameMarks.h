#pragma once
#include <string>

// For start-up measurements (bench/startup.cpp): with the environment variable
// IB_FRAME_MARKS set, the engine writes "first frame: SCENE" to standard error once the first
// frame of each scene has been drawn (headless: run), so a parent process can time it.
// Without the variable it does nothing.
class FrameMarks {
public:
    static void AfterRender(const std::string& scene);
};
