#include "engine/os/JavaBridge.h"

#include "engine/core/Log.h"

#include <exception>
#include <map>
#include <mutex>

namespace engine {

namespace {

struct Constructor {
    std::vector<JavaValue::Kind> params;
    JavaBridge::Factory factory;
};

struct State {
    std::mutex mutex;
    std::map<std::string, Constructor, std::less<>> classes;
    std::map<std::string, std::map<std::string, JavaValue, std::less<>>, std::less<>> statics;  // class, field

    State() { AddActivity(); }
    void AddActivity() {
        statics[JavaBridge::kPlayerClass]["currentActivity"] =
            JavaObject(std::make_shared<JavaInstance>("android.app.Activity"));
    }
};

State& S() {
    static State s;
    return s;
}

// The factory's object, or null with the reason logged.
std::shared_ptr<JavaInstance> Make(std::string_view className, const JavaBridge::Factory& factory,
                                   const std::vector<JavaValue>& args) {
    try {
        if (auto instance = factory(args)) return instance;
        Log::Error("JavaBridge.New: {} made no object", className);
    } catch (const std::exception& e) {
        Log::Error("JavaBridge.New: {} failed: {}", className, e.what());
    } catch (...) {
        Log::Error("JavaBridge.New: {} failed", className);
    }
    return nullptr;
}

}  // namespace

void JavaBridge::RegisterClass(std::string className, std::vector<JavaValue::Kind> params, Factory factory) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.classes[std::move(className)] = {std::move(params), std::move(factory)};
}

void JavaBridge::RegisterStatic(std::string className, std::string field, JavaValue value) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.statics[std::move(className)][std::move(field)] = std::move(value);
}

bool JavaBridge::HasClass(std::string_view className) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.classes.contains(className);
}

JavaObject JavaBridge::New(std::string_view className, const std::vector<JavaValue>& args) {
    Constructor ctor;
    {
        State& s = S();
        std::lock_guard lock(s.mutex);
        auto it = s.classes.find(className);
        if (it == s.classes.end()) {
            Log::Error("JavaBridge.New: no class {}", className);
            return {};
        }
        ctor = it->second;
    }
    if (!JavaValue::Fits(ctor.params, args)) {
        Log::Error("JavaBridge.New: {} takes {}, not {}", className, JavaValue::Signature(ctor.params),
                   JavaValue::Signature(args));
        return {};
    }
    // Outside the lock: a constructor may make other objects.
    return JavaObject(Make(className, ctor.factory, args));
}

JavaValue JavaBridge::GetStatic(std::string_view className, std::string_view field) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (auto c = s.statics.find(className); c != s.statics.end())
        if (auto f = c->second.find(field); f != c->second.end()) return f->second;
    Log::Error("JavaBridge.GetStatic: no static field {}.{}", className, field);
    return {};
}

void JavaBridge::Reset() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.classes.clear();
    s.statics.clear();
    s.AddActivity();
}

}  // namespace engine
