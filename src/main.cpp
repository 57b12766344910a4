// Idle Barrage: command line entry point. Picks the window or the headless runner.
#include <cstdio>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::puts("Idle Barrage: the engine is not built yet.");
    return 0;
}
