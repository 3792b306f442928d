// Runs a fuzz target once over each file of the folders given: the regression corpus, which
// the suites replay in every build, without libFuzzer.
//   --rounds N        replays the files N times over, as a long fuzz run passes similar inputs
//   --rss-limit-mb M  fails once the process holds more than M MB, as libFuzzer's
//                     -rss_limit_mb does, so that what the inputs leave behind shows
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text_mode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

struct Replay {
    long rounds = 1;
    long rssLimitMb = 0;  // none
    std::vector<std::string> inputs;
};

long ResidentMegabytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

bool ReadArguments(int argc, char** argv, Replay& replay) {
    for (int i = 1; i < argc; ++i) {
        const bool valued = i + 1 < argc;
        if (valued && std::strcmp(argv[i], "--rounds") == 0) {
            replay.rounds = std::atol(argv[++i]);
        } else if (valued && std::strcmp(argv[i], "--rss-limit-mb") == 0) {
            replay.rssLimitMb = std::atol(argv[++i]);
        } else {
            for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
                if (entry.is_regular_file()) replay.inputs.push_back(entry.path().string());
            }
        }
    }
    std::sort(replay.inputs.begin(), replay.inputs.end());
    return replay.rounds > 0 && !replay.inputs.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Replay replay;
    if (!ReadArguments(argc, argv, replay)) {
        std::fprintf(stderr, "usage: %s [--rounds N] [--rss-limit-mb M] FOLDER...\n", argv[0]);
        return 1;
    }
    long replayed = 0;
    for (long round = 0; round < replay.rounds; ++round) {
        for (const std::string& input : replay.inputs) {
            std::string bytes;
            if (!platform::ReadBinaryFile(input, bytes)) {
                std::fprintf(stderr, "cannot read %s\n", input.c_str());
                return 1;
            }
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   bytes.size());
            ++replayed;
            const long resident = ResidentMegabytes();
            if (replay.rssLimitMb > 0 && resident > replay.rssLimitMb) {
                std::fprintf(stderr, "out of memory: %ld MB held after %ld inputs (limit %ld MB)\n",
                             resident, replayed, replay.rssLimitMb);
                return 1;
            }
        }
    }
    std::printf("%ld inputs replayed, %ld MB held\n", replayed, ResidentMegabytes());
    return 0;
}
