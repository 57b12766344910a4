#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

// A script of timed player actions, one a line, '#' starting a comment:
//
//   T tap X Y                a tap at a point of the 1920 x 1080 reference canvas
//   T tap @NAME              a tap on the centre of the active scene object of that name
//   T hold @NAME|X Y SECONDS a finger held there for SECONDS
//   T key KEYNAME            a key pressed (SDL's key names: S, F, Space, Escape, ...)
//   T pause SECONDS          the app goes to the background for SECONDS, then comes back
//   T quit                   the app quits as a closed window does
//
// T is in game seconds from the first frame. A tap or hold on @NAME may end in
// `within S`: it then waits until NAME is active, at most S seconds after T. Points are in
// reference pixels from the top-left corner (x right, y down), as fractions of the window they
// land on the same spot of any window size.
struct ScriptAction {
    enum class Kind { Tap, Hold, Key, Pause, Quit };

    Kind kind = Kind::Tap;
    int line = 0;       // 1-based line in the source
    double time = 0.0;  // game seconds from the first frame
    std::string name;   // @NAME target without the '@'; empty for a point
    glm::vec2 point{0.0f};
    double seconds = 0.0;  // hold length or pause length
    std::optional<double> within;
    std::string key;   // key name as written
    int scancode = 0;  // SDL scancode of the key

    bool usesFinger() const { return kind == Kind::Tap || kind == Kind::Hold; }
    // The line as a script holds it (times and numbers in their shortest form).
    std::string ToText() const;
};

class Script {
public:
    static constexpr glm::vec2 kReference{1920.0f, 1080.0f};
    // A script's pauses together, and any one time of a line (when it is due, how long a hold
    // lasts, how long a wait may be): 100 years (of 365.25 days).
    static constexpr double kMaxSeconds = 100.0 * 365.25 * 86400.0;
    // No script is larger; a larger file is not read.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    // Reads a whole script. The first malformed line gives nothing and `error` =
    // "SOURCE:LINE: what is wrong".
    static std::optional<Script> Parse(const std::string& text, const std::string& source, std::string* error);
    static std::optional<Script> Load(const std::filesystem::path& file, std::string* error);

    const std::vector<ScriptAction>& actions() const { return actions_; }
    const std::string& source() const { return source_; }

    // "SOURCE:LINE: " for messages about an action of this script.
    std::string Where(const ScriptAction& action) const;

    // Shortest decimal text of a time or a number (at most four decimals).
    static std::string Number(double value);
    // Seconds on the steady real clock: a pause lasts that long, in the recording and the replay.
    static double RealSeconds();

private:
    std::vector<ScriptAction> actions_;
    std::string source_;
};
