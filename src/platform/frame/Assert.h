#pragma once

// IB_ASSERT(condition, message): a check of the engine's contract that only debug builds make.
// When NDEBUG is not defined a false condition writes "Assertion failed: <message> (<condition>)
// at <file>:<line>" to the error log and aborts; with NDEBUG (the release and default presets)
// it compiles to nothing and the condition is not evaluated, so it may be costly but must have
// no effect. Use it in .cpp files only: an inline function asserting in a header would differ
// between translation units built with and without NDEBUG.
#ifdef NDEBUG
#define IB_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#else
#define IB_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : AssertionFailed(#condition, message, __FILE__, __LINE__))
#endif

[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file, int line);

// Whether the engine library itself was built with these checks (false when it was built with
// NDEBUG, whatever the caller's own build says).
bool AssertionsEnabled();
