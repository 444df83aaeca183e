#pragma once
#include <concepts>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class JavaInstance;
class JavaObject;
class JavaProxy;

// A boxed value passed across the Java bridge: null, int, boolean, float, String, an object or a
// proxy. Reading it as another kind gives that kind's empty value (an int is read as a float).
class JavaValue {
public:
    enum class Kind { Null, Int, Bool, Float, String, Object, Proxy };

    JavaValue() = default;
    JavaValue(int v) : m_value(std::in_place_type<int>, v) {}
    template <class B> requires std::same_as<B, bool>
    JavaValue(B v) : m_value(std::in_place_type<bool>, v) {}  // only a real bool, never a pointer
    JavaValue(float v) : m_value(std::in_place_type<float>, v) {}
    JavaValue(double v) : m_value(std::in_place_type<float>, static_cast<float>(v)) {}
    JavaValue(const char* s) : m_value(std::in_place_type<std::string>, s) {}
    JavaValue(std::string s) : m_value(std::in_place_type<std::string>, std::move(s)) {}
    JavaValue(const JavaObject& object);  // a null object boxes as null
    JavaValue(std::shared_ptr<JavaProxy> proxy);  // a null proxy boxes as null
    template <class P> requires(std::derived_from<P, JavaProxy> && !std::same_as<P, JavaProxy>)
    JavaValue(std::shared_ptr<P> proxy) : JavaValue(std::shared_ptr<JavaProxy>(std::move(proxy))) {}

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    bool IsNull() const { return kind() == Kind::Null; }
    int AsInt() const;
    bool AsBool() const;
    float AsFloat() const;
    const std::string& AsString() const;
    JavaObject AsObject() const;
    std::shared_ptr<JavaProxy> AsProxy() const;

    static const char* KindName(Kind kind);  // Java's spelling: "int", "boolean", "String", ...
    static std::string Signature(const std::vector<Kind>& kinds);         // "(int, String)"
    static std::string Signature(const std::vector<JavaValue>& values);   // the kinds of the values
    static bool Fits(const std::vector<Kind>& params, const std::vector<JavaValue>& args);

private:
    // In the order of Kind.
    std::variant<std::monostate, int, bool, float, std::string, std::shared_ptr<JavaInstance>, std::shared_ptr<JavaProxy>>
        m_value;
};

}  // namespace engine
