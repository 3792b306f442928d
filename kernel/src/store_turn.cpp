/*
 * Locks a store's writers' file for the life of a StoreTurn and lets nested turns in this process
 * reuse that lock. A constructor that finds an outer taken turn for the same file takes nothing.
 * Otherwise it calls Take with the wait StoreWriteWait gives for the store's size. Unless Take
 * answers Busy, the turn joins a process-wide list that HeldStoreTurn searches and the destructor
 * leaves. KeepStore reads the writers, lets KeepOtherStore decide, and writes them back only when
 * it keeps.
 */
#include "store_turn.h"

#include <algorithm>
#include <vector>

#include "kept_stores.h"
#include "nuvcore/store_keeping.h"
#include "platform/file_system.h"
#include "store_stamp.h"

namespace NUVKernel {
namespace detail {

struct HeldTurn {
    std::string storePath;
    StoreWritersFile writersFile;
    bool taken = false;
};

namespace {

std::vector<HeldTurn*>& HeldTurns() {
    static auto* held = new std::vector<HeldTurn*>;
    return *held;
}

}  // namespace

StoreWritersFile* HeldStoreTurn(const std::string& storePath) {
    for (HeldTurn* held : HeldTurns()) {
        if (held->taken && platform::SameFile(held->storePath, storePath))
            return &held->writersFile;
    }
    return nullptr;
}

}  // namespace detail

StoreTurn::StoreTurn(const std::string& storePath, IWriteCallBack* progress)
    : held_(std::make_unique<detail::HeldTurn>()) {
    held_->storePath = storePath;
    // taken stays false here; Taken() still answers true through the outer turn.
    if (detail::HeldStoreTurn(storePath)) return;  // an outer turn of this process holds it
    const auto wait = detail::StoreWriteWait(detail::StampOf(storePath).size);
    held_->taken =
        held_->writersFile.Take(storePath, wait, progress) != detail::StoreWritersFile::Taken::Busy;
    if (held_->taken) detail::HeldTurns().push_back(held_.get());
}

StoreTurn::~StoreTurn() {
    std::erase(detail::HeldTurns(), held_.get());
}

bool StoreTurn::Taken() const {
    return held_->taken || detail::HeldStoreTurn(held_->storePath);
}

bool StoreTurn::KeepStore() {
    detail::StoreWritersFile* file = detail::HeldStoreTurn(held_->storePath);
    if (!file) return false;
    detail::StoreWriters writers = file->Read();
    if (!detail::KeepOtherStore(held_->storePath, detail::StampOf(held_->storePath), writers)) {
        return false;
    }
    file->Write(writers);
    return true;
}

}  // namespace NUVKernel
