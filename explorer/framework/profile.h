#pragma once
// The application's profile: settings kept between runs below a key and the application's
// title, here an INI file in the user's configuration folder; it holds the recent-file list.
#include <string>
#include <vector>

namespace fw {

class Profile {
public:
    void SetKey(const std::string& key, const std::string& application);
    // Reads the recent-file list of at most maxEntries entries.
    void Load(int maxEntries);
    void Save() const;
    void AddRecentFile(const std::string& path);
    const std::vector<std::string>& RecentFiles() const { return m_recentFiles; }
    std::string FilePath() const;  // empty until SetKey

private:
    std::string m_key;
    std::string m_application;
    int m_maxEntries = 0;
    std::vector<std::string> m_recentFiles;
};

}  // namespace fw
