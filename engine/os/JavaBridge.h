#pragma once
#include "engine/os/JavaInstance.h"
#include "engine/os/JavaObject.h"
#include "engine/os/JavaProxy.h"
#include "engine/os/JavaValue.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The bridge to the phone's native (Java) side. On the desktop the native classes are C++
// bodies registered here under their full Java class names
// ("com.pelmarads.pelmarplugin.PelmarAds"); a phone build answers the same calls over JNI.
// Unknown classes, fields and methods are logged and give null, never a crash. Any thread.
class JavaBridge {
public:
    // Makes the body of one object from constructor arguments that fit the registered kinds.
    using Factory = std::function<std::shared_ptr<JavaInstance>(const std::vector<JavaValue>& args)>;

    // The engine's player class; its static field "currentActivity" is the app's activity object.
    static constexpr const char* kPlayerClass = "com.busgarage.engine.Player";

    // A later registration of the same class or field replaces the earlier one.
    static void RegisterClass(std::string className, std::vector<JavaValue::Kind> params, Factory factory);
    static void RegisterStatic(std::string className, std::string field, JavaValue value);
    static bool HasClass(std::string_view className);

    // `new className(args...)`: null when the class is unknown, the arguments do not fit its
    // constructor, or the factory fails.
    static JavaObject New(std::string_view className, const std::vector<JavaValue>& args = {});
    static JavaValue GetStatic(std::string_view className, std::string_view field);

    static void Reset();  // forgets every registration except the player's activity (tests)
};

}  // namespace engine
