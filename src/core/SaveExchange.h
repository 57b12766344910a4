#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/PlayerPrefs.h"

// Whole saves in and out of the store: the export line, the import of one, and the restore of
// a timed backup. An import or a restore is all or nothing: the text is checked first
// (SaveText's version and checksum, then SaveValidator's keys and values), a refused one
// changes nothing, and an accepted one keeps the save it replaces as the newest timed backup
// before the store is written.
//
// Used on the store alone (the command line, before any scene) or by the running game, which
// must load its scene again after an accepted import (its state in memory is the old save's).
class SaveExchange {
public:
    // The version of the export line this build writes, and the newest it reads.
    static constexpr int32_t Version = 1;
    // No export line is longer: the store's largest text in base64, and its head.
    static constexpr size_t MaxLineBytes = PlayerPrefs::MaxFileSize / 3 * 4 + 4096;

    struct Result {
        bool ok = false;
        std::string message;  // what happened, for the player
    };

    // The whole store as one line of text.
    static std::string Export();
    static Result Import(std::string_view line);
    // What Import would say of the line, without changing anything: ok when it would replace
    // the save, else the refusal (the game asks the player only about a save it can take).
    static Result CheckImport(std::string_view line);
    // Restores the timed backup of `slot` (1 = the newest).
    static Result RestoreBackup(int slot);
    // Writes the store's text as the newest timed backup (an error line when it cannot).
    static bool WriteTimedBackup();

private:
    // `action` names the step in a refusal ("Import"), `done` the success.
    static Result Replace(std::string_view storeText, std::string_view action, const std::string& done);
};
