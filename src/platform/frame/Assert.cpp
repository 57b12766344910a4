#include "platform/frame/Assert.h"

#include <cstdlib>
#include <string>

#include "platform/frame/Log.h"

void AssertionFailed(const char* condition, const char* message, const char* file, int line) {
    Log::Error(std::string("Assertion failed: ") + message + " (" + condition + ") at " + file + ":" +
               std::to_string(line));
    std::abort();
}

bool AssertionsEnabled() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}
