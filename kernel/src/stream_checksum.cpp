/*
 * Computes the stream checksum. Add feeds whole 32-byte stripes into four lanes and buffers any
 * tail in pending_ until a later Add completes it. Value folds the lanes, the total length and the
 * pending bytes without changing any state. ChecksumOfFile streams a file through in 1 MiB blocks.
 */
#include "stream_checksum.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/file_system.h"
#include "text_hash.h"

namespace NUVKernel::detail {
namespace {

constexpr std::uint64_t kPrime1 = 0x9e3779b185ebca87ull;
constexpr std::uint64_t kPrime2 = 0xc2b2ae3d27d4eb4full;
constexpr std::uint64_t kPrime3 = 0x165667b19e3779f9ull;

std::uint64_t Round(std::uint64_t lane, std::uint64_t word) {
    return std::rotl(lane + word * kPrime2, 31) * kPrime1;
}

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    return h ^ (h >> 32);
}

}  // namespace

void StreamChecksum::AddStripe(const char* stripe) {
    for (int lane = 0; lane < 4; ++lane) {
        lanes_[lane] = Round(lanes_[lane], LoadWord<std::uint64_t>(stripe + 8 * lane));
    }
}

void StreamChecksum::Add(const char* data, std::size_t size) {
    length_ += size;
    // A stripe left partly filled by an earlier call is finished first, so cutting the stream
    // anywhere gives the same stripes; with 20 bytes pending, an Add of 5 leaves 25 pending and
    // returns.
    if (pendingSize_ > 0) {
        const std::size_t taken = std::min(size, kStripe - pendingSize_);
        std::memcpy(pending_ + pendingSize_, data, taken);
        pendingSize_ += taken;
        data += taken;
        size -= taken;
        if (pendingSize_ < kStripe) return;
        AddStripe(pending_);
        pendingSize_ = 0;
    }
    for (; size >= kStripe; data += kStripe, size -= kStripe) AddStripe(data);
    // Fewer than 32 bytes remain here; they wait for a later stripe or for Value.
    std::memcpy(pending_, data, size);
    pendingSize_ = size;
}

std::uint64_t StreamChecksum::Value() const {
    std::uint64_t h = std::rotl(lanes_[0], 1) + std::rotl(lanes_[1], 7) + std::rotl(lanes_[2], 12) +
                      std::rotl(lanes_[3], 18);
    h = Mix(h ^ length_);
    for (std::size_t i = 0; i < pendingSize_; ++i) {
        // Each tail byte is mixed with its position in the higher bits, so the order of the tail
        // changes the result.
        h = Round(h, static_cast<unsigned char>(pending_[i]) + (std::uint64_t{i} << 8));
    }
    return Mix(h);
}

std::optional<std::uint64_t> ChecksumOfFile(const std::string& path) {
    std::FILE* file = platform::OpenFile(path, "rb");
    if (!file) return std::nullopt;
    constexpr std::size_t kBlock = 1 << 20;
    const std::unique_ptr<char[]> block(new char[kBlock]);
    StreamChecksum sum;
    std::size_t got;
    while ((got = std::fread(block.get(), 1, kBlock, file)) > 0) sum.Add(block.get(), got);
    // A read error ends the loop just as end of file does; only ferror tells them apart, so a
    // partial sum is never returned.
    const bool whole = std::ferror(file) == 0;
    std::fclose(file);
    if (!whole) return std::nullopt;
    return sum.Value();
}

}  // namespace NUVKernel::detail
