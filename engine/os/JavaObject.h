#pragma once
#include "engine/os/JavaInstance.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A handle to a Java object made through JavaBridge::New. A null handle (an unknown class, a
// refused constructor) is safe to use: its calls are logged and give null.
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<JavaInstance> instance) : m_instance(std::move(instance)) {}

    bool IsNull() const { return !m_instance; }
    explicit operator bool() const { return m_instance != nullptr; }
    const std::string& ClassName() const;  // "" for null
    const std::shared_ptr<JavaInstance>& instance() const { return m_instance; }
    template <class T> T* As() const { return dynamic_cast<T*>(m_instance.get()); }  // the body, when it is a T

    // Calls a method by name with boxed arguments, on the caller's thread.
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& args = {}) const;

private:
    std::shared_ptr<JavaInstance> m_instance;
};

}  // namespace engine
