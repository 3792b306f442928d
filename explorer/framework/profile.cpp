/*
 * Reads and writes the recent-file list in a per-user INI file. SetKey must come before Load and
 * Save, since FilePath stays empty until then and both then do nothing. Load sets the entry cap
 * that AddRecentFile keeps to, and Save rewrites the whole file with just the recent-file section.
 */
#include "framework/profile.h"

#include <QStandardPaths>
#include <algorithm>
#include <cstdio>

#include "framework/text_codec.h"
#include "platform/native_file.h"
#include "platform/path.h"
#include "platform/replacement_file.h"

namespace fw {
namespace {

const char* const kRecentSection = "[Recent File List]";

// Drops every carriage return so CRLF files read like LF ones. Answers false only at end of file
// with nothing read, so a last line without a newline still counts.
bool ReadLine(std::FILE* file, std::string& line) {
    line.clear();
    int c;
    while ((c = std::fgetc(file)) != EOF && c != '\n') {
        if (c != '\r') line.push_back(static_cast<char>(c));
    }
    return c != EOF || !line.empty();
}

}  // namespace

void Profile::SetKey(const std::string& key, const std::string& application) {
    m_key = key;
    m_application = application;
}

std::string Profile::FilePath() const {
    if (m_key.empty()) return std::string();
    std::string folder = ToAnsi(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    return folder + "/" + m_key + "/" + m_application + ".ini";
}

void Profile::Load(int maxEntries) {
    m_maxEntries = maxEntries;
    m_recentFiles.clear();
    std::string path = FilePath();
    std::FILE* file = path.empty() ? nullptr : platform::OpenNativeFile(path, "r");
    if (!file) return;
    std::string line;
    bool inSection = false;
    while (ReadLine(file, line)) {
        // Any other section header stops collection until the recent-file header comes again.
        if (!line.empty() && line.front() == '[') {
            inSection = line == kRecentSection;
            continue;
        }
        std::size_t equals = line.find('=');
        // A line counts when its key starts with "File" and it has an '='; "File3=C:\a.txt" yields
        // "C:\a.txt". Entries keep the file's line order, not their numbers.
        if (!inSection || equals == std::string::npos || line.compare(0, 4, "File") != 0) continue;
        if (static_cast<int>(m_recentFiles.size()) < m_maxEntries) {
            m_recentFiles.push_back(line.substr(equals + 1));
        }
    }
    std::fclose(file);
}

void Profile::Save() const {
    std::string path = FilePath();
    if (path.empty() || m_maxEntries <= 0) return;
    platform::CreateNativeDirectories(platform::FolderOf(path, platform::PathForm::Native));
    // Written beside and put in its place, so that what stands under its name (a link, another
    // name of a file) is replaced, not written through.
    platform::ReplacementFile replacement(path, platform::PathForm::Native);
    std::FILE* file =
        replacement.IsOpen() ? platform::OpenNativeFile(replacement.TempPath(), "w") : nullptr;
    if (!file) return;
    // written gathers every fprintf result, so one failed write keeps the temporary file from
    // replacing the old one.
    bool written = std::fprintf(file, "%s\n", kRecentSection) >= 0;
    for (std::size_t i = 0; i < m_recentFiles.size(); ++i) {
        written &= std::fprintf(file, "File%zu=%s\n", i + 1, m_recentFiles[i].c_str()) >= 0;
    }
    if (std::fclose(file) == 0 && written) replacement.CommitUnsynced();
}

void Profile::AddRecentFile(const std::string& path) {
    if (m_maxEntries <= 0) return;
    // A repeated path moves to the front instead of appearing twice: [b, a, c] with a cap of 3,
    // adding a, gives [a, b, c]. A new path past the cap pushes the oldest off the end.
    m_recentFiles.erase(std::remove(m_recentFiles.begin(), m_recentFiles.end(), path),
                        m_recentFiles.end());
    m_recentFiles.insert(m_recentFiles.begin(), path);
    if (static_cast<int>(m_recentFiles.size()) > m_maxEntries) {
        m_recentFiles.resize(static_cast<std::size_t>(m_maxEntries));
    }
}

}  // namespace fw
