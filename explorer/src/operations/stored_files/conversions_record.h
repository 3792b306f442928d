#pragma once
// The conversions record of a project's doc folder: conversions.bin, one entry per copy into
// the store, only ever appended to, and its mirror conversions.xml, made anew after each
// entry, or after a batch of them, for people and other tools.
#include <string>

// The record for a stored file's path: the path cut after its last "doc", then
// "\conversions.bin"; empty when the path holds no "doc".
std::string ConversionsRecordPath(const std::string& storedFile);

// Appends the entry of a copy from source (written as it stands) to the stored file destination
// (a model path, written as the system names it) and renews the mirror, or, during a
// ConversionsBatch, leaves the mirror to the batch's end. The entry goes after the record's last
// whole entry, under the record's lock, and only into the project's own file (running_log.h); a
// record that ends in something else than an entry is kept aside, whole, and a new one begun. A
// record or mirror that cannot be written stays as it was; what went wrong with the record is
// told, once until an entry is recorded again. Nothing is written where the doc folder or its
// temporaries folder is not a real folder of the project.
void RecordConversion(const std::string& destination, const std::string& source);

// Nothing told, as at program start.
void ResetConversionsRecordState();

// For as long as it lives, copies only append to their records; its end renews the mirror of
// each record appended to, once, so that many copies in a row cost no renewal of the whole
// mirror each. Batches nest; the outermost one renews.
class ConversionsBatch {
public:
    ConversionsBatch();
    ~ConversionsBatch();
    ConversionsBatch(const ConversionsBatch&) = delete;
    ConversionsBatch& operator=(const ConversionsBatch&) = delete;

private:
    bool m_outermost;
};
