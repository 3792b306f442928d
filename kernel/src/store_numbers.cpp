#include "nuvcore/store_numbers.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/file_system.h"

namespace NUVKernel {
namespace {

constexpr std::string_view kIdStart = "<id>";
constexpr std::string_view kIdEnd = "</id>";
constexpr std::string_view kRootEnd = "</nuvXML_MessageSchema>";
constexpr std::size_t kBlock = 1 << 20;

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Takes the id texts of text up to the last one that may be cut off at its end; answers how
// many bytes are done with.
std::size_t TakeIds(std::string_view text, const std::set<std::string>& numbers,
                    std::set<std::string>& listed) {
    std::size_t done = 0;
    for (;;) {
        const std::size_t start = text.find(kIdStart, done);
        if (start == std::string_view::npos) {
            // A start tag may be cut off at the end.
            return text.size() < kIdStart.size() ? 0 : text.size() - kIdStart.size() + 1;
        }
        const std::size_t end = text.find(kIdEnd, start + kIdStart.size());
        if (end == std::string_view::npos) return start;
        const std::string id(
            Trimmed(text.substr(start + kIdStart.size(), end - start - kIdStart.size())));
        if (numbers.count(id)) listed.insert(id);
        done = end + kIdEnd.size();
    }
}

}  // namespace

std::optional<std::set<std::string>> NumbersListedIn(const std::string& path,
                                                     const std::set<std::string>& numbers,
                                                     ISimpleCallBack* progress) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(platform::OpenFile(path, "rb"),
                                                         std::fclose);
    if (!file) return std::nullopt;
    std::set<std::string> listed;
    std::string text;
    std::unique_ptr<char[]> block(new char[kBlock]);
    for (;;) {
        const std::size_t got = std::fread(block.get(), 1, kBlock, file.get());
        text.append(block.get(), got);
        if (got < kBlock) break;
        // What is left over is kept for the next block; a whole store's end stays in sight.
        const std::size_t done = TakeIds(text, numbers, listed);
        const std::size_t keep = std::max(text.size() - done, kRootEnd.size());
        text.erase(0, text.size() - std::min(keep, text.size()));
        if (progress) progress->CallBack();
    }
    if (std::ferror(file.get())) return std::nullopt;
    TakeIds(text, numbers, listed);
    if (!Trimmed(text).ends_with(kRootEnd)) return std::nullopt;
    return listed;
}

}  // namespace NUVKernel
