// Fuzzes the preferences loader with arbitrary file contents. Besides not crashing, the table
// it builds must survive its own round trip: what Flush would write, read back, writes the
// same text again.
#include "support/LogCapture.h"
#include "platform/store/PlayerPrefs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LogCapture quiet;  // damaged entries log; keep the fuzzer's output readable
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    PlayerPrefs::LoadFromText(text);
    // Reading through every getter must not crash, whatever the stored text.
    for (std::string_view key : {"K", "KEY_LEVEL", "KEY_COIN", ""}) {
        if (PlayerPrefs::HasKey(key)) {
            (void)PlayerPrefs::GetInt(key, 0);
            (void)PlayerPrefs::GetLong(key, 0);
            (void)PlayerPrefs::GetFloat(key, 0);
            (void)PlayerPrefs::GetBool(key, false);
            (void)PlayerPrefs::GetString(key, "");
        }
    }

    const std::string written = PlayerPrefs::ToText();
    PlayerPrefs::LoadFromText(written);
    const std::string rewritten = PlayerPrefs::ToText();
    if (rewritten != written) {
        std::abort();
    }
    return 0;
}
