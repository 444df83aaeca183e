#pragma once
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pelmar {

// A reply record read from a server text. When the text could not be read, `record` holds the
// record's defaults and `error` says why; `error` is empty when the text was read.
template <class T>
struct RecordRead {
    T record;
    std::string error;
    bool IsRead() const { return error.empty(); }
};

// Fills a record from the named fields of a JSON object. A missing or null field keeps the
// record's default; a field of another kind, or a number out of the field's range, makes the
// whole text unreadable (the reader throws std::runtime_error, which Parse() turns into the
// record's defaults).
class RecordReader {
public:
    explicit RecordReader(const nlohmann::json& object);  // throws unless `object` is an object

    void Get(const char* name, int& value) const;
    void Get(const char* name, float& value) const;
    void Get(const char* name, bool& value) const;
    void Get(const char* name, std::string& value) const;

    template <class R>  // a nested record
    void Get(const char* name, R& value) const {
        if (const nlohmann::json* field = Find(name)) value = ReadRecord<R>(*field);
    }

    template <class R>  // a field whose absence matters: empty when missing
    void Get(const char* name, std::optional<R>& value) const {
        if (!Find(name)) return;
        R read{};
        Get(name, read);
        value = std::move(read);
    }

    template <class R>
    void Get(const char* name, std::vector<R>& value) const {
        const nlohmann::json* field = Find(name);
        if (!field) return;
        if (!field->is_array()) throw std::runtime_error(std::string("\"") + name + "\" is not an array");
        value.clear();
        for (const nlohmann::json& item : *field) value.push_back(ReadRecord<R>(item));
    }

    // Reads a whole reply text; a failure is logged as "<recordName>: Parse: <why>".
    template <class T>
    static RecordRead<T> Parse(std::string_view text, const char* recordName) {
        RecordRead<T> out;
        try {
            if (text.empty()) throw std::runtime_error("empty text");
            out.record = ReadRecord<T>(nlohmann::json::parse(text));
        } catch (const std::exception& e) {
            out = {};
            out.error = e.what();
            engine::Log::Error("{}: Parse: {}", recordName, out.error);
        }
        return out;
    }

private:
    template <class R>
    static R ReadRecord(const nlohmann::json& object) {
        R record;
        record.ReadFields(RecordReader(object));
        return record;
    }

    const nlohmann::json* Find(const char* name) const;  // null when missing or null

    const nlohmann::json& m_object;
};

}  // namespace pelmar
