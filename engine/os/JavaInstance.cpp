#include "engine/os/JavaInstance.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine {

JavaInstance::JavaInstance(std::string name) : m_name(std::move(name)) {}

JavaInstance::~JavaInstance() = default;

void JavaInstance::Method(std::string name, std::vector<JavaValue::Kind> params, Body body) {
    m_methods.push_back({std::move(name), std::move(params), std::move(body)});
}

JavaValue JavaInstance::Invoke(const std::string& method, const std::vector<JavaValue>& args) {
    const Declared* named = nullptr;
    for (const Declared& d : m_methods) {
        if (d.name != method) continue;
        if (JavaValue::Fits(d.params, args)) return d.body(args);
        named = &d;
    }
    if (named)
        Log::Error("JavaBridge: {}.{} takes {}, not {}", m_name, method, JavaValue::Signature(named->params),
                   JavaValue::Signature(args));
    else
        Log::Error("JavaBridge: {} has no method {}", m_name, method);
    return {};
}

JavaValue JavaInstance::Call(const std::string& method, const std::vector<JavaValue>& args) {
    try {
        return Invoke(method, args);
    } catch (const std::exception& e) {
        Log::Error("JavaBridge: {}.{} failed: {}", m_name, method, e.what());
    } catch (...) {
        Log::Error("JavaBridge: {}.{} failed", m_name, method);
    }
    return {};
}

}  // namespace engine
