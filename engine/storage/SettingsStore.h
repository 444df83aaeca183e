#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The persistent key-value settings store. Values are typed: reading a key as another type
// than it was written gives the default. Writes are visible at once; Save() commits them in one
// transaction. Until a store is opened it keeps its values in memory. Main thread only.
class SettingsStore {
public:
    enum class Type { None, Int, Float, String };

    // Opens (or creates) <dataDir>/settings.sqlite. A file that cannot be opened or is damaged is
    // moved aside (settings.sqlite.broken-<n>) and a new one is started; that is logged.
    static void OpenFile(const std::string& dataDir);
    static void OpenInMemory();  // tests
    static void Close();         // saves first

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static Type GetType(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();  // false (and logged) when the commit failed
};

}  // namespace engine
