#pragma once
#include "engine/os/JavaValue.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The in-process body of a Java object or proxy. A body declares its methods in its constructor
// with Method(); a call runs the declared overload whose parameter kinds are those of the
// arguments, so a method body may read its arguments without checking them.
// Calls run on the caller's thread: a body that other threads call must be safe there, and one
// that touches the game posts to MainThreadQueue.
class JavaInstance {
public:
    using Body = std::function<JavaValue(const std::vector<JavaValue>& args)>;

    explicit JavaInstance(std::string name);  // the class or interface name, for log lines
    virtual ~JavaInstance();
    JavaInstance(const JavaInstance&) = delete;
    JavaInstance& operator=(const JavaInstance&) = delete;

    const std::string& Name() const { return m_name; }

    // How a call is answered. The default runs the declared methods; an unknown name or arguments
    // that no overload takes are logged and give null.
    virtual JavaValue Invoke(const std::string& method, const std::vector<JavaValue>& args);

    // Invoke for callers: an exception that escapes it is logged and gives null.
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& args = {});

protected:
    void Method(std::string name, std::vector<JavaValue::Kind> params, Body body);

private:
    struct Declared {
        std::string name;
        std::vector<JavaValue::Kind> params;
        Body body;
    };
    std::string m_name;
    std::vector<Declared> m_methods;
};

}  // namespace engine
