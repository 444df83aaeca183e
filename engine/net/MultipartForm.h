#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A multipart/form-data body of text fields, kept in the order they were added; a name may
// repeat. The boundary is random per form and never occurs in a name or value.
class MultipartForm {
public:
    using Field = std::pair<std::string, std::string>;

    MultipartForm();

    void Add(std::string name, std::string value);
    const std::vector<Field>& fields() const { return m_fields; }
    const std::string& boundary() const { return m_boundary; }

    std::string Encode() const;
    std::string ContentType() const;  // the Content-Type header value that goes with Encode()

private:
    bool Collides(std::string_view boundary) const;

    std::vector<Field> m_fields;
    std::string m_boundary;
};

}  // namespace engine
