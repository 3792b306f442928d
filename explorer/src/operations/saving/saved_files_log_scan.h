#pragma once
// Reading a running saved-files log (saveinfo.bin) for its shape, line by line as it is fed:
// the head (the declaration and the savedFiles start tag), then whole savedFile entries, each
// from its start line to its end line. Lines are taken as an editor may leave them: with or
// without carriage returns, indented and ended with any blanks, after a byte order mark.
#include <cstdint>
#include <string>
#include <string_view>

class SavedFilesLogScan {
public:
    enum class Shape {
        Whole,       // the head and whole entries, nothing after them
        Cut,         // so, but then an entry begun and not ended, as a killed save leaves it
        Unreadable,  // anything else: no head, an entry inside an entry, other lines
    };
    struct Result {
        Shape shape;
        // Whole and Cut: the bytes of the head and the whole entries; 0 when not even the head
        // is whole yet (the log is empty, or a killed save left part of its head).
        std::uint64_t wholeLength;
    };

    void Feed(std::string_view bytes);
    Result Finish() const;

private:
    enum class State { Declaration, Root, Between, InEntry, Unreadable };
    // Lines are looked at no further than this: every line that counts is shorter.
    static constexpr std::size_t kLineKept = 64;

    void TakeLine();
    // The line without its blanks, or a part of it, as far as it is kept.
    std::string Trimmed() const;
    bool StartsAsTheHead() const;

    State m_state = State::Declaration;
    std::string m_line;  // the line read so far, its first kLineKept bytes
    bool m_lineLong = false;
    std::uint64_t m_read = 0;
    std::uint64_t m_whole = 0;
    std::string m_start;  // the log's first bytes, as far as the head goes
};

// The scan of a whole log held in memory.
SavedFilesLogScan::Result ScanSavedFilesLog(std::string_view bytes);
