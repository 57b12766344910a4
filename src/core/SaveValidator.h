#pragma once

#include <optional>
#include <string>
#include <string_view>

// What a save may hold: every key the game knows, with the type it is stored as and the values
// a run can reach. A save that holds anything else (an unknown key, a value of the wrong type,
// a level of 0, negative coins, a time that is not a time) or that lacks a key every save holds
// (the level, the coins, …: a part of a save) is refused as a whole by an import or a restore;
// the game's own load mends such values one by one instead.
class SaveValidator {
public:
    // Nothing when every entry of the store's text is one the game could have written;
    // otherwise why not, naming the first entry at fault.
    static std::optional<std::string> Check(std::string_view storeText);
};
