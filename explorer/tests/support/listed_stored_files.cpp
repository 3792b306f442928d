/*
 * Reads store copies as plain text with regular expressions and compares each listed document with
 * its stored file. ListedIn splits a store's text into one span per id and path head. StoreCopies
 * names the copies to look at. ListedWithoutWholeFile combines the two and stats each stored file
 * to compare its size with the listed one.
 */
#include "listed_stored_files.h"

#include <filesystem>
#include <optional>
#include <regex>

#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/text_mode.h"

namespace {

struct Listed {
    std::string number;
    std::string path;  // the stored file's folder, as the store writes it
    std::string size;
};

// The documents with a file name: a document's element holds its number and folder first, its
// file name and size further on, before the next document.
std::vector<Listed> ListedIn(const std::string& text) {
    // The id must be exactly eight digits, and the path tag must follow it with only whitespace in
    // between.
    static const std::regex head(R"(<id>([0-9]{8})</id>\s*<path>([^<]*)</path>)");
    static const std::regex name(R"(<fileName>[^<]+</fileName>)");
    static const std::regex size(R"(<fileSize>([^<]*)</fileSize>)");
    std::vector<Listed> listed;
    std::vector<std::smatch> heads(std::sregex_iterator(text.begin(), text.end(), head),
                                   std::sregex_iterator());
    for (std::size_t i = 0; i < heads.size(); ++i) {
        const auto from = heads[i][0].second;
        // Each document's span runs from the end of its head to the start of the next head, or to
        // the end of the text for the last one, so a later document's fileName or fileSize is
        // never taken.
        const auto to = i + 1 < heads.size() ? heads[i + 1][0].first : text.end();
        std::smatch found;
        // Heads whose span has no non-empty fileName are skipped. A missing fileSize leaves the
        // size empty.
        if (!std::regex_search(from, to, name)) continue;
        const std::string sizeText =
            std::regex_search(from, to, found, size) ? found[1].str() : std::string();
        listed.push_back({heads[i][1].str(), heads[i][2].str(), sizeText});
    }
    return listed;
}

std::optional<std::string> TextOf(const std::string& file) {
    std::string bytes;
    if (!platform::ReadBinaryFile(file, bytes)) return std::nullopt;
    return bytes;
}

}  // namespace

// The copies of the store in sys: the store, its session backup, its read and write copies and
// every store kept beside it (12.<label>-....xml).
std::vector<std::string> StoreCopies(const std::string& projectFolder) {
    // The four fixed copies are listed whether or not they exist; ListedWithoutWholeFile passes
    // over any it cannot read.
    std::vector<std::string> copies = {"sys/12.xml", "sys/12.xml~", "sys/12.rcp", "sys/12.cpy"};
    std::error_code none;
    // With an error code, a missing sys folder does not throw and simply yields no entries.
    for (const auto& entry : std::filesystem::directory_iterator(projectFolder + "/sys", none)) {
        const std::string name = entry.path().filename().string();
        // The name must start with "12.", end in ".xml" and be longer than seven characters, so a
        // bare "12..xml" is not taken.
        if (name.rfind("12.", 0) == 0 && name.size() > 7 && name.ends_with(".xml") &&
            name != "12.xml") {
            copies.push_back("sys/" + name);
        }
    }
    return copies;
}

std::vector<std::string> ListedWithoutWholeFile(const std::string& projectFolder) {
    std::vector<std::string> faults;
    for (const std::string& copy : StoreCopies(projectFolder)) {
        const std::optional<std::string> text = TextOf(projectFolder + "/" + copy);
        if (!text) continue;
        for (const Listed& d : ListedIn(*text)) {
            const std::string stored =
                projectFolder + "/" + platform::NativePath(d.path) + d.number + ".nuv";
            const std::optional<platform::FileInfo> info = platform::Stat(stored);
            const std::string found =
                info ? std::to_string(info->size) + " bytes" : std::string("no file");
            // Sizes are compared as decimal text.
            if (!info || std::to_string(info->size) != d.size) {
                faults.push_back(std::string(copy) + ": " + d.number + " lists " + d.size +
                                 " bytes, " + found);
            }
        }
    }
    return faults;
}

std::vector<std::string> ListedNumbers(const std::string& storeFile) {
    std::vector<std::string> numbers;
    if (const std::optional<std::string> text = TextOf(storeFile)) {
        for (const Listed& d : ListedIn(*text)) numbers.push_back(d.number);
    }
    return numbers;
}
