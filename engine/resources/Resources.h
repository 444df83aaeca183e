#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
struct Vec3;

// Resources loaded by path, relative to the resource root (the repository's resources/ folder,
// or the folder named by BG_RESOURCES / SetRoot). Paths are given without extension where the
// system names them so ("GameSoundList", "Pelmar/PelmarCenter"); the loader tries the
// extensions it knows. A path never leaves the root.
class Resources {
public:
    using Template = std::function<Node*(Node& parent)>;

    static void SetRoot(std::string root);
    static const std::string& Root();
    static std::optional<std::string> FullPath(std::string_view path, std::initializer_list<std::string_view> exts = {""});
    static std::optional<std::string> LoadText(std::string_view path);  // tries "", ".json", ".txt"
    static std::vector<std::string> List(std::string_view folder, std::string_view ext);  // sorted resource paths

    // Object templates: builders registered by path; Instantiate builds one under a parent.
    static void RegisterTemplate(std::string path, Template build);
    static bool HasTemplate(std::string_view path);
    static Node* Instantiate(std::string_view path, Node& parent);
    static void ClearTemplates();
};

// Builds a copy of a template under parent at a world position and rotation (Euler degrees).
Node* Instantiate(const Resources::Template& templ, Node& parent, Vec3 position, Vec3 rotation);

}  // namespace engine
