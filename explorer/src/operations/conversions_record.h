#pragma once
// The conversions record of a project's doc folder: conversions.bin, one entry per copy into
// the store, only ever appended to, and its mirror conversions.xml, made anew after each
// entry for people and other tools.
#include <string>

// The record for a stored file's path: the path cut after its last "doc", then
// "\conversions.bin"; empty when the path holds no "doc".
std::string ConversionsRecordPath(const std::string& storedFile);

// Appends the entry of a copy from source to the stored file destination (both written as
// they stand) and renews the mirror. A record or mirror that cannot be written stays as it was.
void RecordConversion(const std::string& destination, const std::string& source);
