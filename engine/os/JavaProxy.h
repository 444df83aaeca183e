#pragma once
#include "engine/os/JavaInstance.h"

namespace engine {

// An object of ours that implements a named Java interface, handed to the native side as a
// boxed argument (held by shared_ptr: the native side may keep it). The native side calls its
// methods by name with Call(); a subclass answers by declaring methods or overriding Invoke.
// Invoke runs on the caller's thread, which may be any thread.
class JavaProxy : public JavaInstance {
public:
    explicit JavaProxy(std::string interfaceName) : JavaInstance(std::move(interfaceName)) {}

    const std::string& InterfaceName() const { return Name(); }
};

}  // namespace engine
