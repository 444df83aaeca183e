#include "sdk/net/records/RecordReader.h"

#include <cmath>
#include <limits>

namespace pelmar {

namespace {

[[noreturn]] void Fail(const char* name, const char* what) {
    throw std::runtime_error(std::string("\"") + name + "\" " + what);
}

// Every number as a double, checked against the field's range before it is narrowed.
double Number(const nlohmann::json& field, const char* name, double limit) {
    if (!field.is_number()) Fail(name, "is not a number");
    double value = field.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > limit) Fail(name, "is out of range");
    return value;
}

}  // namespace

RecordReader::RecordReader(const nlohmann::json& object) : m_object(object) {
    if (!object.is_object()) throw std::runtime_error("not a JSON object");
}

const nlohmann::json* RecordReader::Find(const char* name) const {
    auto it = m_object.find(name);
    return it == m_object.end() || it->is_null() ? nullptr : &*it;
}

void RecordReader::Get(const char* name, int& value) const {
    const nlohmann::json* field = Find(name);
    if (!field) return;
    if (field->is_number_unsigned()) {  // integers are checked exactly, also past 2^53
        if (field->get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())) Fail(name, "is out of range");
        value = int(field->get<uint64_t>());
        return;
    }
    if (field->is_number_integer()) {
        int64_t number = field->get<int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) Fail(name, "is out of range");
        value = int(number);
        return;
    }
    value = int(Number(*field, name, std::numeric_limits<int>::max()));
}

void RecordReader::Get(const char* name, float& value) const {
    if (const nlohmann::json* field = Find(name)) value = float(Number(*field, name, std::numeric_limits<float>::max()));
}

void RecordReader::Get(const char* name, bool& value) const {
    const nlohmann::json* field = Find(name);
    if (!field) return;
    if (!field->is_boolean()) Fail(name, "is not true or false");
    value = field->get<bool>();
}

void RecordReader::Get(const char* name, std::string& value) const {
    const nlohmann::json* field = Find(name);
    if (!field) return;
    if (!field->is_string()) Fail(name, "is not a text");
    value = field->get<std::string>();
}

}  // namespace pelmar
