#include "engine/automation/AutomationDriver.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/automation/NodeLocator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/storage/SettingsStore.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

using json = nlohmann::json;

struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

json Ok() { return json{{"ok", true}}; }

float ToFloat(const std::string& s, const char* what) {
    size_t used = 0;
    float v = 0;
    try {
        v = std::stof(s, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != s.size() || !std::isfinite(v)) throw CommandError(std::string("not a number for ") + what + ": " + s);
    return v;
}

int ToInt(const std::string& s, const char* what) {
    size_t used = 0;
    long v = 0;
    try {
        v = std::stol(s, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != s.size() || v < -2147483647L || v > 2147483647L)
        throw CommandError(std::string("not a whole number for ") + what + ": " + s);
    return static_cast<int>(v);
}

void Need(const std::vector<std::string>& args, size_t min, size_t max, const char* usage) {
    if (args.size() < min || args.size() > max) throw CommandError(std::string("usage: ") + usage);
}

Node& NodeOrThrow(const std::string& name) {
    Node* n = AutomationDriver::FindNode(name);
    if (!n) throw CommandError("no node named " + name);
    return *n;
}

json Vec(Vec3 v) { return json::array({v.x, v.y, v.z}); }

}  // namespace

AutomationDriver::AutomationDriver(Hooks hooks, std::ostream& out) : m_hooks(std::move(hooks)), m_out(out) {}

void AutomationDriver::Run(std::istream& in) {
    std::string line;
    while (!m_quit && std::getline(in, line)) Execute(line);
}

bool AutomationDriver::Execute(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    Args args;
    words >> command;
    if (command.empty() || command[0] == '#') return !m_quit;  // blank lines and comments
    for (std::string w; words >> w;) args.push_back(w);

    json reply;
    try {
        reply = Dispatch(command, args);
    } catch (const CommandError& e) {
        reply = {{"ok", false}, {"error", e.what()}};
    } catch (const std::exception& e) {
        reply = {{"ok", false}, {"error", std::string("command failed: ") + e.what()}};
    }
    reply["command"] = command;
    if (m_hooks.beforeReply) m_hooks.beforeReply();
    m_out << reply.dump(-1, ' ', false, json::error_handler_t::replace) << std::endl;
    return !m_quit;
}

json AutomationDriver::Dispatch(const std::string& c, const Args& a) {
    if (c == "step") {
        Need(a, 0, 1, "step N");
        int n = a.empty() ? 1 : ToInt(a[0], "frames");
        if (n < 0 || n > 1000000) throw CommandError("step takes 0 to 1000000 frames");
        return Step(n);
    }
    if (c == "wait") {
        Need(a, 1, 1, "wait SECONDS");
        float s = ToFloat(a[0], "seconds");
        if (s < 0 || s > 3600) throw CommandError("wait takes 0 to 3600 seconds");
        double end = Time::time + s - 1e-6;
        while (Time::time < end) m_hooks.step();
        return Step(0);
    }
    if (c == "tap" || c == "press" || c == "move") {
        Need(a, 2, 2, "tap|press|move X Y");
        Vec2 p{ToFloat(a[0], "x"), ToFloat(a[1], "y")};
        if (c == "tap") return Tap(p.x, p.y);
        c == "press" ? Input::InjectPress(p) : Input::InjectMove(p);
        return Ok();
    }
    if (c == "release") {
        Need(a, 0, 0, "release");
        Input::InjectRelease();
        return Ok();
    }
    if (c == "tap-node" || c == "press-node") {
        Need(a, 1, 1, "tap-node|press-node NAME");
        Vec2 p = NodeLocator::ScreenPoint(NodeOrThrow(a[0]));
        if (c == "tap-node") return Tap(p.x, p.y);
        Input::InjectPress(p);
        return Ok();
    }
    if (c == "move-node") {
        if (a.size() != 1 && a.size() != 3) throw CommandError("usage: move-node NAME [DX DY]");
        Vec2 by = a.size() == 3 ? Vec2{ToFloat(a[1], "dx"), ToFloat(a[2], "dy")} : Vec2{};
        Input::InjectMove(NodeLocator::ScreenPoint(NodeOrThrow(a[0])) + by);
        return Ok();
    }
    if (c == "drag-node") {
        Need(a, 2, 2, "drag-node NAME TO_NAME");
        return DragNode(a[0], a[1]);
    }
    if (c == "wait-node") {
        Need(a, 1, 2, "wait-node NAME [TIMEOUT]");
        return WaitNode(a[0], a.size() > 1 ? ToFloat(a[1], "timeout") : 10.f);
    }
    if (c == "node") {
        Need(a, 1, 1, "node NAME");
        return NodeInfo(a[0]);
    }
    if (c == "nodes") {
        Need(a, 0, 1, "nodes PREFIX");
        return Nodes(a.empty() ? "" : a[0]);
    }
    if (c == "setting") {
        Need(a, 1, 1, "setting KEY");
        return Setting(a[0]);
    }
    if (c == "set-setting") return SetSetting(a);
    if (c == "screen") {
        Need(a, 0, 0, "screen");
        json r = Ok();
        if (m_hooks.screen) r.update(m_hooks.screen());
        r["scene"] = r.value("scene", World::Current().scene().name());
        return r;
    }
    if (c == "ads") {
        Need(a, 0, 0, "ads");
        json r = Ok();
        if (m_hooks.ads) r.update(m_hooks.ads());
        return r;
    }
    if (c == "requests") {
        Need(a, 0, 1, "requests [PATH]");
        if (!m_hooks.requests) throw CommandError("no embedded services run (--offline or --config)");
        json r = Ok();
        r["requests"] = m_hooks.requests(a.empty() ? "" : a[0]);
        return r;
    }
    if (c == "show-ad") {
        Need(a, 1, 1, "show-ad interstitial|reward");
        std::string why = m_hooks.showAd ? m_hooks.showAd(a[0]) : "no advertising in this run";
        if (!why.empty()) throw CommandError(why);
        return Ok();
    }
    if (c == "sound") {
        Need(a, 0, 0, "sound");
        return Sound();
    }
    if (c == "log") {
        Need(a, 0, 0, "log");
        return LogLines();
    }
    if (c == "screenshot") {
        Need(a, 1, 1, "screenshot FILE");
        if (!m_hooks.screenshot || !m_hooks.screenshot(a[0])) throw CommandError("could not write " + a[0]);
        json r = Ok();
        r["file"] = a[0];
        return r;
    }
    if (c == "load-scene") {
        Need(a, 1, 2, "load-scene NAME [SCREEN]");
        int screen = a.size() > 1 ? ToInt(a[1], "screen") : -1;
        if (a.size() > 1 && screen < 0) throw CommandError("a screen is 0 or more: " + a[1]);
        return LoadScene(a[0], screen);
    }
    if (c == "monkey") {
        Need(a, 1, 1, "monkey N");
        int touches = ToInt(a[0], "touches");
        if (touches < 1 || touches > 1000000) throw CommandError("monkey takes 1 to 1000000 touches");
        if (!m_hooks.monkey) throw CommandError("this program has no monkey");
        json r = Ok();
        r.update(m_hooks.monkey(touches));
        return r;
    }
    if (c == "quit") {
        Need(a, 0, 0, "quit");
        if (m_hooks.quit) m_hooks.quit();
        m_quit = true;
        return Ok();
    }
    throw CommandError("unknown command " + c);
}

json AutomationDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) m_hooks.step();
    json r = Ok();
    r["frame"] = Time::frameCount;
    r["time"] = std::round(Time::time * 1e6) / 1e6;
    return r;
}

json AutomationDriver::LoadScene(const std::string& name, int screen) {
    if (!m_hooks.loadScene) throw CommandError("this program has no scenes to load");
    constexpr float kTimeout = 30;
    double end = Time::time + kTimeout;
    // A jump waits for the program's start to open its first screen (the game's waits for the
    // SDK), so that the scene is built as play builds it: laid out for the SDK's banner.
    while (m_hooks.screen && m_hooks.screen().value("index", -1) < 0) {
        if (Time::time >= end) throw CommandError("the program opened no screen in 30 s; no scene was loaded");
        m_hooks.step();
    }
    if (std::string error = m_hooks.loadScene(name, screen); !error.empty()) throw CommandError(error);
    // The scene is built at once; its controller opens a screen when it starts. A scene without
    // screens hands over to another.
    end = Time::time + kTimeout;
    for (;;) {
        m_hooks.step();
        json report = m_hooks.screen ? m_hooks.screen() : json::object();
        int index = report.value("index", -1);
        if (index >= 0 && (screen < 0 || (index == screen && report.value("scene", "") == name))) {
            json r = Step(0);
            r.update(report);
            return r;
        }
        if (Time::time >= end) throw CommandError("scene " + name + " was loaded but opened no screen in 30 s");
    }
}

json AutomationDriver::Tap(float x, float y) {
    Input::InjectPress({x, y});
    m_hooks.step();
    Input::InjectRelease({x, y});
    return Step(1);
}

json AutomationDriver::DragNode(const std::string& from, const std::string& to) {
    Vec2 a = NodeLocator::ScreenPoint(NodeOrThrow(from));
    Vec2 b = NodeLocator::ScreenPoint(NodeOrThrow(to));
    constexpr int kMoves = 24;  // a steady drag of about 0.4 s at 60 frames a second
    Input::InjectPress(a);
    m_hooks.step();
    for (int i = 1; i <= kMoves; ++i) {
        Input::InjectMove(Vec2::Lerp(a, b, static_cast<float>(i) / kMoves));
        m_hooks.step();
    }
    Input::InjectRelease(b);
    return Step(1);
}

json AutomationDriver::WaitNode(const std::string& name, float timeout) {
    double end = Time::time + timeout;
    for (;;) {
        Node* n = FindNode(name);
        if (n && n->ActiveInHierarchy()) return Step(0);
        if (Time::time >= end) throw CommandError("timed out waiting for " + name);
        m_hooks.step();
    }
}

Node* AutomationDriver::FindNode(const std::string& nameOrPath) { return NodeLocator::Find(nameOrPath); }

json AutomationDriver::NodeInfo(const std::string& name) {
    Node& n = NodeOrThrow(name);
    json r = Ok();
    r["name"] = n.name();
    r["active"] = n.activeSelf();
    r["activeInHierarchy"] = n.ActiveInHierarchy();
    r["position"] = Vec(n.position());
    r["localPosition"] = Vec(n.localPosition());
    r["rotation"] = Vec(n.eulerAngles());
    r["scale"] = Vec(n.localScale());
    r["tag"] = n.tag();
    r.update(NodeLocator::Look(n));
    return r;
}

json AutomationDriver::Nodes(const std::string& prefix) {
    json list = json::array();
    NodeLocator::ForEach([&](Node& n, const std::string& path) {
        if (n.name().rfind(prefix, 0) == 0)
            list.push_back({{"name", n.name()}, {"path", path}, {"active", n.ActiveInHierarchy()}, {"position", Vec(n.position())}});
    });
    json r = Ok();
    r["nodes"] = std::move(list);
    return r;
}

json AutomationDriver::Setting(const std::string& key) {
    json r = Ok();
    r["key"] = key;
    auto type = SettingsStore::GetType(key);
    r["exists"] = type != SettingsStore::Type::None;
    switch (type) {
        case SettingsStore::Type::Int: r["type"] = "int"; r["value"] = SettingsStore::GetInt(key); break;
        case SettingsStore::Type::Float: r["type"] = "float"; r["value"] = SettingsStore::GetFloat(key); break;
        case SettingsStore::Type::String: r["type"] = "string"; r["value"] = SettingsStore::GetString(key); break;
        case SettingsStore::Type::None: r["type"] = nullptr; r["value"] = nullptr; break;
    }
    return r;
}

json AutomationDriver::SetSetting(const Args& a) {
    if (a.size() < 2) throw CommandError("usage: set-setting KEY int|float|string VALUE");
    const std::string& key = a[0];
    const std::string& type = a[1];
    std::string value;
    for (size_t i = 2; i < a.size(); ++i) value += (i > 2 ? " " : "") + a[i];
    if (type == "int")
        SettingsStore::SetInt(key, ToInt(value, "value"));
    else if (type == "float")
        SettingsStore::SetFloat(key, ToFloat(value, "value"));
    else if (type == "string")
        SettingsStore::SetString(key, value);
    else
        throw CommandError("type must be int, float or string");
    return Setting(key);
}

json AutomationDriver::Sound() {
    json streams = json::array();
    NodeLocator::ForEach([&](Node& n, const std::string&) {
        auto* s = n.Get<AudioSource>();
        if (!s) return;
        int stream = -1;
        if (n.name().rfind("soundSource", 0) == 0 && n.name().size() > 11) stream = std::atoi(n.name().c_str() + 11);
        streams.push_back({{"stream", stream},
                           {"node", n.name()},
                           {"clip", s->clip ? json(s->clip->name()) : json(nullptr)},
                           {"playing", s->IsPlaying()},
                           {"volume", std::round(s->volume() * 1000) / 1000},
                           {"loop", s->loop}});
    });
    json r = Ok();
    r["streams"] = std::move(streams);
    return r;
}

json AutomationDriver::LogLines() {
    auto history = Log::History();
    json lines = json::array();
    for (auto& l : history) lines.push_back({{"level", Log::LevelName(l.level)}, {"text", l.text}});
    json r = Ok();
    r["lines"] = std::move(lines);
    return r;
}

}  // namespace engine
