#include "platform/input/Script.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

#include <SDL.h>

#include "platform/frame/CharConv.h"
#include "platform/store/TextFile.h"

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A finite, non-negative number written out in full ("1", "2.5", "0.0167").
std::optional<double> ParseNumber(const std::string& text) {
    double v = 0.0;
    const char* end = text.data() + text.size();
    auto [p, ec] = charconv::FromChars(text.data(), end, v);
    if (ec != std::errc() || p != end || !std::isfinite(v) || v < 0.0) return std::nullopt;
    return v;
}

// Reads one line into `a`; an empty text when it is fine, else what is wrong with it.
std::string ParseLine(const std::vector<std::string>& w, ScriptAction& a) {
    auto number = [&](std::size_t i, const char* what, double& out) -> std::string {
        if (i >= w.size()) return std::string("missing ") + what;
        auto v = ParseNumber(w[i]);
        if (!v) return std::string(what) + " '" + w[i] + "' is not a number of zero or more";
        out = *v;
        return {};
    };
    // Times are capped like the pauses: a line due in a thousand years would keep a headless
    // run going for ever.
    auto seconds = [&](std::size_t i, const char* what, double& out) -> std::string {
        if (std::string e = number(i, what, out); !e.empty()) return e;
        if (out > Script::kMaxSeconds)
            return std::string(what) + " '" + w[i] + "' is more than 100 years (" + Script::Number(Script::kMaxSeconds) +
                   " s)";
        return {};
    };
    if (std::string e = seconds(0, "time", a.time); !e.empty()) return e;
    if (w.size() < 2) return "missing action after the time";
    const std::string& verb = w[1];
    std::size_t i = 2;

    // @NAME or X Y, then what follows.
    auto target = [&]() -> std::string {
        if (i < w.size() && w[i].size() > 1 && w[i][0] == '@') {
            a.name = w[i++].substr(1);
            return {};
        }
        if (i < w.size() && w[i] == "@") return "'@' without a name";
        double x = 0, y = 0;
        if (std::string e = number(i, "x", x); !e.empty()) return e + " (a point is X Y or @NAME)";
        if (std::string e = number(i + 1, "y", y); !e.empty()) return e;
        if (x > Script::kReference.x || y > Script::kReference.y)
            return "point " + w[i] + " " + w[i + 1] + " is outside the 1920 x 1080 canvas";
        a.point = glm::vec2(static_cast<float>(x), static_cast<float>(y));
        i += 2;
        return {};
    };
    auto within = [&]() -> std::string {
        if (i >= w.size()) return {};
        if (w[i] != "within") return "unexpected '" + w[i] + "'";
        if (a.name.empty()) return "'within' needs an @NAME to wait for";
        double s = 0;
        if (std::string e = seconds(i + 1, "within seconds", s); !e.empty()) return e;
        a.within = s;
        i += 2;
        return {};
    };

    std::string error;
    if (verb == "tap") {
        a.kind = ScriptAction::Kind::Tap;
        if (error = target(); error.empty()) error = within();
    } else if (verb == "hold") {
        a.kind = ScriptAction::Kind::Hold;
        if (error = target(); error.empty()) {
            error = seconds(i++, "hold seconds", a.seconds);
            if (error.empty() && a.seconds <= 0.0) error = "a hold lasts more than 0 seconds";
            if (error.empty()) error = within();
        }
    } else if (verb == "key") {
        a.kind = ScriptAction::Kind::Key;
        if (i >= w.size()) return "missing key name";
        // SDL's names may have spaces ("Left Shift").
        for (; i < w.size(); ++i) a.key += (a.key.empty() ? "" : " ") + w[i];
        a.scancode = static_cast<int>(SDL_GetScancodeFromName(a.key.c_str()));
        if (a.scancode == SDL_SCANCODE_UNKNOWN) return "unknown key '" + a.key + "'";
    } else if (verb == "pause") {
        a.kind = ScriptAction::Kind::Pause;
        error = seconds(i++, "pause seconds", a.seconds);
    } else if (verb == "quit") {
        a.kind = ScriptAction::Kind::Quit;
    } else {
        return "unknown action '" + verb + "' (tap, hold, key, pause or quit)";
    }
    if (error.empty() && i < w.size()) error = "unexpected '" + w[i] + "'";
    return error;
}

}  // namespace

std::string Script::Number(double value) {
    char buf[64];
    std::snprintf(buf, sizeof(buf), "%.4f", value);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

double Script::RealSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string ScriptAction::ToText() const {
    std::string s = Script::Number(time) + " ";
    auto where = [&] { return name.empty() ? Script::Number(point.x) + " " + Script::Number(point.y) : "@" + name; };
    switch (kind) {
        case Kind::Tap: s += "tap " + where(); break;
        case Kind::Hold: s += "hold " + where() + " " + Script::Number(seconds); break;
        case Kind::Key: s += "key " + key; break;
        case Kind::Pause: s += "pause " + Script::Number(seconds); break;
        case Kind::Quit: s += "quit"; break;
    }
    if (within) s += " within " + Script::Number(*within);
    return s;
}

std::optional<Script> Script::Parse(const std::string& text, const std::string& source, std::string* error) {
    Script script;
    script.source_ = source;
    std::istringstream in(text);
    int number = 0;
    double paused = 0.0;  // the pauses so far move the virtual wall clock, which must stay a date
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        ScriptAction a;
        a.line = number;
        std::string e = ParseLine(words, a);
        if (e.empty() && a.kind == ScriptAction::Kind::Pause) {
            paused += a.seconds;
            if (paused > kMaxSeconds)
                e = "the pauses add up to more than 100 years (" + Number(kMaxSeconds) + " s)";
        }
        if (!e.empty()) {
            if (error) *error = source + ":" + std::to_string(number) + ": " + e;
            return std::nullopt;
        }
        script.actions_.push_back(std::move(a));
    }
    return script;
}

std::optional<Script> Script::Load(const std::filesystem::path& file, std::string* error) {
    TextFile::Result read = TextFile::Read(file, kMaxFileBytes);
    if (!read.ok()) {
        if (error)
            *error = file.string() + ": cannot read the script (" +
                     (read.status == TextFile::Status::Missing ? std::string("no such file") : read.error) + ")";
        return std::nullopt;
    }
    return Parse(read.text, file.string(), error);
}

std::string Script::Where(const ScriptAction& action) const {
    return source_ + ":" + std::to_string(action.line) + ": ";
}
