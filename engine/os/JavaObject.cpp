#include "engine/os/JavaObject.h"

#include "engine/core/Log.h"

namespace engine {

const std::string& JavaObject::ClassName() const {
    static const std::string none;
    return m_instance ? m_instance->Name() : none;
}

JavaValue JavaObject::Call(const std::string& method, const std::vector<JavaValue>& args) const {
    if (!m_instance) {
        Log::Error("JavaBridge: {} called on a null object", method);
        return {};
    }
    return m_instance->Call(method, args);
}

}  // namespace engine
