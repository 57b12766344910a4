// Fuzzes the settings reader with arbitrary file contents. Besides not crashing: every value it
// keeps is within its range, and a text that is not a JSON object changes nothing.
#include "platform/services/Settings.h"
#include "support/LogCapture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LogCapture quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Settings s;
    const Settings before = s;
    if (!s.Apply(text, "fuzz")) {
        if (s.adAppId != before.adAppId || s.adFill != before.adFill || s.socialPageUrl != before.socialPageUrl ||
            s.analyticsMaxBytes != before.analyticsMaxBytes)
            std::abort();
        return 0;
    }
    if (!(s.adFill >= 0.0 && s.adFill <= 1.0)) std::abort();
    if (!(s.adLoadSeconds >= 0.0 && s.adLoadSeconds <= 3600.0)) std::abort();
    if (!(s.adVideoSeconds >= 0.0 && s.adVideoSeconds <= 3600.0)) std::abort();
    if (s.analyticsMaxBytes < 1024 || s.analyticsMaxBytes > 1024LL * 1024 * 1024) std::abort();
    return 0;
}
