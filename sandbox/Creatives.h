#pragma once
#include <map>
#include <string>

namespace sandbox {

// The cross-promotion creatives of the built-in scenario: friendly PNG pictures drawn at
// start in the sizes the scenario announces, and the click-through page.
class Creatives {
public:
    Creatives();

    const std::string* Image(const std::string& name) const;  // PNG bytes, or null for an unknown name
    static std::string ClickPage(const std::string& target);  // HTML; the target is shown escaped

private:
    std::map<std::string, std::string> m_images;
};

}  // namespace sandbox
