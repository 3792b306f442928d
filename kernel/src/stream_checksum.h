#pragma once
// A 64-bit checksum of a byte stream, the same however the stream is cut into pieces: it tells
// whether a file still holds the bytes a session read or wrote. Fast enough to run over every
// byte of a large store as it passes (four independent lanes of 8-byte words); not meant to
// withstand a deliberate forgery.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace NUVKernel::detail {

class StreamChecksum {
public:
    void Add(const char* data, std::size_t size);
    // The checksum of every byte added so far; more may be added afterwards.
    std::uint64_t Value() const;

private:
    static constexpr std::size_t kStripe = 32;
    void AddStripe(const char* stripe);

    std::uint64_t lanes_[4] = {0x60ea27eeadc0b5d6ull, 0xc2b2ae3d27d4eb4full, 0x0ull,
                               0x61c8864e7a143579ull};
    std::uint64_t length_ = 0;
    char pending_[kStripe] = {};
    std::size_t pendingSize_ = 0;
};

// The checksum of the whole file at path; none when it cannot be read to its end.
std::optional<std::uint64_t> ChecksumOfFile(const std::string& path);

}  // namespace NUVKernel::detail
