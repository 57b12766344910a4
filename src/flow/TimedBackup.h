#pragma once

#include <cstdint>

#include "platform/object/SceneInstance.h"

// Every ten minutes of play the store's text goes into the rotating set of timed backups
// (SaveBackups), beside the save and its previous generation. The minutes are the statistics'
// play time of all time, so they add up across sessions: six sessions of nine minutes make five
// backups, not none. Nothing is counted while the app is in the background or the pause screen
// is up, and a player who plays for five minutes a day gets a backup every other day. A scene
// without statistics writes none.
class TimedBackup : public SceneInstance<TimedBackup> {
public:
    static constexpr int64_t kInterval = 600;  // seconds of play

    void Start() override;
    // After the frame's updates, so the second the statistics counted in this frame is seen in
    // it (a session ending on a whole ten minutes writes its backup).
    void LateUpdate() override;
    void WriteBackup();

private:
    // The play time at which the next backup is due: the next whole multiple of the interval.
    int64_t dueAt_ = -1;
};
