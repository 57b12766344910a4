#pragma once
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/object/EngineModule.h"

class Engine;

// Writes what the player does as a script (Script) that ScriptPlayer replays: presses of the
// first finger (the mouse) as taps and holds, keys, trips to the background and the quit.
// Attach it after the window module: it reads the frame's touch and key lists as the game is
// about to see them, so it records whatever reached the game, and the times are the script
// player's (unscaled game time at the start of the frame).
//
// A press on a UI control whose object has a name no active object shares is written as
// @NAME (the control's centre in any window); other presses as reference-canvas points. A
// press that ends in the frame after it began is a tap; longer ones are holds of their exact
// length, so a replay with the same frame times presses exactly as long.
//
// Each line is written (and flushed) as soon as it is complete, in the order the actions
// began; a press still held at the end is written as a hold up to then.
class ScriptRecorder : public EngineModule {
public:
    explicit ScriptRecorder(std::filesystem::path file);
    ~ScriptRecorder() override;

    void OnAttach(Engine& engine) override;
    void PollEvents(PlatformEvents& events) override;
    void OnShutdown() override;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    struct Line {
        double time;
        std::string text;  // empty while the press it stands for goes on
    };
    struct Press {
        bool down = false;
        int fingerId = 0;
        double time = 0.0;
        std::int64_t frame = 0;
        std::string where;     // "@NAME" or "X Y"
        std::size_t line = 0;  // number of its line (pending_ holds those from written_ on)
    };

    std::string Where(const glm::vec2& screen) const;
    std::size_t Add(double time, std::string text);
    void EndPress(double now, std::int64_t frame);
    void EndPause();
    void WriteReady();

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    Engine* engine_ = nullptr;
    std::string error_;
    std::deque<Line> pending_;
    std::size_t written_ = 0;  // lines written so far (pending_ starts after them)
    Press press_;
    std::vector<int> keysHeld_;
    std::int64_t frame_ = 0;
    double pauseStartReal_ = -1.0;  // steady-clock seconds; negative while not in the background
    double pauseStart_ = 0.0;
    std::size_t pauseLine_ = 0;
    bool quitWritten_ = false;
};
