// Fuzzes what an import reads: the export line's decoder and the validator of the store text in
// it. Besides not crashing: a line that decodes encodes back to a line that decodes to the same
// text, and a store text the validator accepts reads whole and is accepted again as the store
// writes it back (so an accepted import never turns into a save the next import refuses).
#include "core/SaveExchange.h"
#include "core/SaveValidator.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SaveText.h"
#include "support/LogCapture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void CheckStoreText(std::string_view text) {
    if (SaveValidator::Check(text)) return;
    std::vector<PlayerPrefs::ParsedEntry> entries;
    if (!PlayerPrefs::Parse(text, entries)) std::abort();
    PlayerPrefs::LoadFromText(text);
    if (SaveValidator::Check(PlayerPrefs::ToText())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LogCapture quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    std::string error;
    if (const auto decoded = SaveText::Decode(input, SaveExchange::Version, error)) {
        const std::string again = SaveText::Encode(decoded->version, decoded->text);
        const auto redecoded = SaveText::Decode(again, SaveExchange::Version, error);
        if (!redecoded || redecoded->text != decoded->text || redecoded->version != decoded->version) std::abort();
        CheckStoreText(decoded->text);
    } else if (error.empty()) {
        std::abort();
    }
    // The same bytes as a store text of their own (what a restored backup holds).
    CheckStoreText(input);
    return 0;
}
