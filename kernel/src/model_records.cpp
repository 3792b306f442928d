/*
 * Keeps two process-wide registries: tracked records with their destroy functions, and the heads
 * of freed-record lists. ReleaseModelRecords calls each destroy function once and then sets each
 * registered head to null.
 */
#include "model_records.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace NUVKernel::detail {
namespace {

std::unordered_map<void*, void (*)(void*)>& TrackedRecords() {
    static auto* records = new std::unordered_map<void*, void (*)(void*)>;
    return *records;
}

std::vector<void**>& FreedRecordLists() {
    static auto* lists = new std::vector<void**>;
    return *lists;
}

}  // namespace

void TrackRecord(void* record, void (*destroy)(void*)) {
    TrackedRecords().emplace(record, destroy);
}

void UntrackRecord(void* record) {
    TrackedRecords().erase(record);
}

void TrackFreedRecords(void** head) {
    FreedRecordLists().push_back(head);
}

void ReleaseModelRecords() {
    // Exchanging first leaves the map empty even though destroy functions run.
    for (const auto& [record, destroy] : std::exchange(TrackedRecords(), {})) destroy(record);
    // Heads stay registered, so a later release nulls them again.
    for (void** head : FreedRecordLists()) *head = nullptr;
}

}  // namespace NUVKernel::detail
