#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A whole save as one line of text that survives a clipboard, a chat message or a text file:
//     IDLEBARRAGE-SAVE <version> <checksum> <payload>
// The payload is the store's text in base64 (so it holds no line break and no space, whatever
// the values hold); the checksum is the CRC-32 of the version and the store's text, as eight
// lower-case hex digits. White space around the line (a pasted line end) is ignored.
class SaveText {
public:
    static constexpr std::string_view Magic = "IDLEBARRAGE-SAVE";

    struct Decoded {
        int32_t version = 0;
        std::string text;  // the store's text
    };

    static std::string Encode(int32_t version, std::string_view storeText);
    // The version and the store's text of a line, or nothing with the reason in `error`: not a
    // save line, a version newer than `newestVersion`, a payload that is not base64, or a
    // checksum that does not match.
    static std::optional<Decoded> Decode(std::string_view line, int32_t newestVersion, std::string& error);
};
