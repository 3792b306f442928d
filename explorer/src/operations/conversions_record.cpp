#include "operations/conversions_record.h"

#include <cstdio>
#include <optional>
#include <set>
#include <vector>

#include "operations/doc_temporaries.h"
#include "operations/project_files.h"
#include "platform/file_system.h"
#include "platform/native_file.h"
#include "platform/path.h"
#include "platform/replacement_file.h"

namespace {

// The record is read back with a line buffer of this size: a longer line comes in pieces.
constexpr std::size_t kLineBuffer = 1024;

// The stored file as the system names it: the record is read by people and other tools on
// this system. The source is a path the user gave, as it stands.
std::string Entry(const std::string& destination, const std::string& source) {
    return "<file>\n    <id>" + platform::NativePath(destination) + "</id>\n    <fileName>" +
           source + "</fileName>\n</file>\n";
}

bool Append(const std::string& path, const std::string& bytes) {
    std::FILE* file = platform::OpenFile(path, "ab");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// Writes the mirror of a record fed to it block by block. The record is taken as text mode
// reads it (CR LF as LF) and the mirror written as text mode writes (LF as CR LF): every line
// behind four blanks, each piece of a line longer than the line buffer behind its own; a last
// line without line end is left out.
class MirrorWriter {
public:
    explicit MirrorWriter(std::FILE* out) : m_out(out) {
        Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<files>\r\n");
    }

    void Feed(const char* bytes, std::size_t count) {
        for (const char* b = bytes; b < bytes + count; ++b) {
            if (m_carriageReturn) {
                m_carriageReturn = false;
                if (*b == '\n') {
                    Take('\n');
                    continue;
                }
                Take('\r');
            }
            if (*b == '\r') {
                m_carriageReturn = true;
            } else {
                Take(*b);
            }
        }
    }

    // False when some write failed.
    bool Finish() {
        Put("</files>\r\n");
        return !m_failed;
    }

private:
    void Take(char c) {
        if (m_piece == 0) m_line += "    ";
        if (c == '\n') {
            m_line += "\r\n";
            Put(m_line);
            m_line.clear();
            m_piece = 0;
        } else {
            m_line += c;
            if (++m_piece == kLineBuffer - 1) m_piece = 0;
        }
    }

    void Put(const std::string& text) {
        m_failed |= std::fwrite(text.data(), 1, text.size(), m_out) != text.size();
    }

    std::FILE* m_out;
    std::string m_line;     // the output of the line read so far
    std::size_t m_piece = 0;  // characters of the line buffer's piece so far
    bool m_carriageReturn = false;
    bool m_failed = false;
};

// The mirror of the record at recordPath made anew at mirrorPath; an old mirror stays unless
// the new one is whole.
void RenewMirror(const std::string& recordPath, const std::string& mirrorPath) {
    std::FILE* record = platform::OpenFile(recordPath, "rb");
    if (!record) return;
    platform::ReplacementFile mirror(mirrorPath, platform::PathForm::Model,
                                     DocTemporariesFolder(mirrorPath));
    std::FILE* out = mirror.IsOpen() ? platform::OpenNativeFile(mirror.TempPath(), "wb") : nullptr;
    if (out) {
        MirrorWriter writer(out);
        std::vector<char> block(1 << 16);
        for (std::size_t got; (got = std::fread(block.data(), 1, block.size(), record)) > 0;) {
            writer.Feed(block.data(), got);
        }
        const bool whole = !std::ferror(record) && writer.Finish();
        if (std::fclose(out) == 0 && whole) mirror.Commit();
    }
    std::fclose(record);
}

std::string MirrorPath(const std::string& recordPath) {
    return recordPath.substr(0, recordPath.size() - 3) + "xml";
}

// The records appended to during the outermost batch; none outside a batch.
std::optional<std::set<std::string>>& BatchRecords() {
    static std::optional<std::set<std::string>> records;
    return records;
}

}  // namespace

std::string ConversionsRecordPath(const std::string& storedFile) {
    const std::string doc = DocFolderOf(storedFile);
    return doc.empty() ? std::string() : doc + "\\conversions.bin";
}

void RecordConversion(const std::string& destination, const std::string& source) {
    const std::string record = ConversionsRecordPath(destination);
    // Nothing is written through a doc folder that is not a real one of the project.
    if (record.empty() || !DocFoldersFault(record).empty()) return;
    Append(record, Entry(destination, source));
    if (BatchRecords()) {
        BatchRecords()->insert(record);
    } else {
        RenewMirror(record, MirrorPath(record));
    }
}

ConversionsBatch::ConversionsBatch() : m_outermost(!BatchRecords()) {
    if (m_outermost) BatchRecords().emplace();
}

ConversionsBatch::~ConversionsBatch() {
    if (!m_outermost) return;
    const std::set<std::string> records = std::move(*BatchRecords());
    BatchRecords().reset();
    for (const std::string& record : records) RenewMirror(record, MirrorPath(record));
}
