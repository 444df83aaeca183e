#include "engine/net/MultipartForm.h"

#include <random>

namespace engine {

namespace {
// Its own generator: a boundary must not draw on the game's seeded sequence.
std::string NewBoundary() {
    static std::mt19937_64 rng{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::uniform_int_distribution<size_t> pick(0, sizeof kDigits - 2);
    std::string b = "----engine-form-";
    for (int i = 0; i < 24; ++i) b += kDigits[pick(rng)];
    return b;
}

// A name goes inside a quoted header parameter: quote and line breaks are percent-encoded, as
// browsers do, so a name can never end the header early.
std::string QuotedName(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += "%22";
        else if (c == '\r') out += "%0D";
        else if (c == '\n') out += "%0A";
        else out += c;
    }
    return out + "\"";
}
}  // namespace

MultipartForm::MultipartForm() : m_boundary(NewBoundary()) {}

void MultipartForm::Add(std::string name, std::string value) {
    m_fields.emplace_back(std::move(name), std::move(value));
    while (Collides(m_boundary)) m_boundary = NewBoundary();
}

bool MultipartForm::Collides(std::string_view boundary) const {
    for (const auto& [name, value] : m_fields)
        if (name.find(boundary) != std::string::npos || value.find(boundary) != std::string::npos) return true;
    return false;
}

std::string MultipartForm::Encode() const {
    std::string body;
    for (const auto& [name, value] : m_fields) {
        body += "--" + m_boundary + "\r\n";
        body += "Content-Disposition: form-data; name=" + QuotedName(name) + "\r\n\r\n";
        body += value;
        body += "\r\n";
    }
    body += "--" + m_boundary + "--\r\n";
    return body;
}

std::string MultipartForm::ContentType() const { return "multipart/form-data; boundary=" + m_boundary; }

}  // namespace engine
