#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The persistent key-value settings store. Values are typed: reading a key as another type
// than it was written gives the default. Writes are visible at once; a save commits them in one
// transaction, on the store's writer thread, after every earlier save. Until a store is opened it
// keeps its values in memory. Main thread only.
class SettingsStore {
public:
    enum class Type { None, Int, Float, String };

    // Opens (or creates) <dataDir>/settings.sqlite. A file that cannot be opened or is damaged is
    // moved aside (settings.sqlite.broken-<n>) and a new one is started; that is logged.
    static void OpenFile(const std::string& dataDir);
    static void OpenInMemory();  // tests
    static void Close();         // saves first and waits for every save to reach the file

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
    // Hands the pending writes to the writer and returns at once: for the frame thread. A commit
    // that fails is logged, and its writes go along with the next save.
    static void SaveInBackground();
    static bool Save();   // waits for the commit; false (and logged) when it failed
    static bool Flush();  // waits for the saves handed over so far; false while one's writes are pending
};

}  // namespace engine
