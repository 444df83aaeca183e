#include "engine/os/JavaValue.h"

#include "engine/os/JavaObject.h"
#include "engine/os/JavaProxy.h"

namespace engine {

JavaValue::JavaValue(const JavaObject& object) {
    if (object) m_value.emplace<std::shared_ptr<JavaInstance>>(object.instance());
}

JavaValue::JavaValue(std::shared_ptr<JavaProxy> proxy) {
    if (proxy) m_value.emplace<std::shared_ptr<JavaProxy>>(std::move(proxy));
}

int JavaValue::AsInt() const {
    const int* v = std::get_if<int>(&m_value);
    return v ? *v : 0;
}

bool JavaValue::AsBool() const {
    const bool* v = std::get_if<bool>(&m_value);
    return v && *v;
}

float JavaValue::AsFloat() const {
    if (const float* v = std::get_if<float>(&m_value)) return *v;
    if (const int* v = std::get_if<int>(&m_value)) return static_cast<float>(*v);
    return 0;
}

const std::string& JavaValue::AsString() const {
    static const std::string empty;
    const std::string* v = std::get_if<std::string>(&m_value);
    return v ? *v : empty;
}

JavaObject JavaValue::AsObject() const {
    const auto* v = std::get_if<std::shared_ptr<JavaInstance>>(&m_value);
    return v ? JavaObject(*v) : JavaObject();
}

std::shared_ptr<JavaProxy> JavaValue::AsProxy() const {
    const auto* v = std::get_if<std::shared_ptr<JavaProxy>>(&m_value);
    return v ? *v : nullptr;
}

const char* JavaValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Int: return "int";
        case Kind::Bool: return "boolean";
        case Kind::Float: return "float";
        case Kind::String: return "String";
        case Kind::Object: return "Object";
        case Kind::Proxy: return "Proxy";
    }
    return "?";
}

std::string JavaValue::Signature(const std::vector<Kind>& kinds) {
    std::string s = "(";
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (i) s += ", ";
        s += KindName(kinds[i]);
    }
    return s + ")";
}

std::string JavaValue::Signature(const std::vector<JavaValue>& values) {
    std::vector<Kind> kinds;
    for (const JavaValue& v : values) kinds.push_back(v.kind());
    return Signature(kinds);
}

bool JavaValue::Fits(const std::vector<Kind>& params, const std::vector<JavaValue>& args) {
    if (params.size() != args.size()) return false;
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i] != args[i].kind()) return false;
    return true;
}

}  // namespace engine
