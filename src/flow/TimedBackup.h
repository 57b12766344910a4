#pragma once

#include "platform/object/SceneInstance.h"

// Every ten minutes of play the store's text goes into the rotating set of timed backups
// (SaveBackups), beside the save and its previous generation. Game time: nothing is written
// while the app is in the background, and a player who plays for five minutes a day gets a
// backup every other day.
class TimedBackup : public SceneInstance<TimedBackup> {
public:
    static constexpr double kInterval = 600.0;

    void Start() override;
    void WriteBackup();
};
