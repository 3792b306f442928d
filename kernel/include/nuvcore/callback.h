#pragma once
// The progress callbacks that the kernel calls while it reads a project and while it writes a
// store. The caller owns them.
#include <cstdint>

class ISimpleCallBack {
public:
    virtual void CallBack() = 0;
};

// The progress of work on many things (documents removed): done of total so far.
class ICountCallBack {
public:
    virtual void Counted(std::uint64_t done, std::uint64_t total) = 0;
};

// The space of a large file being given back to the file system in steps (the session backup
// removed at the close): released bytes of total so far, last with released equal to total.
class IReleaseCallBack {
public:
    virtual void Released(std::uint64_t released, std::uint64_t total) = 0;
};

class IWriteCallBack {
public:
    // The bytes of the store written so far, after about every megabyte and after each step of
    // putting the last of them on the disk; 0 now and then while the write waits for another
    // program's write of the same store to end.
    virtual void CallBack(std::uint64_t written) = 0;
    // Once every byte is written, while the store and its write copy are put on the disk and
    // take the place of the files they replace, whose space is given back in steps: released
    // bytes of those files' total, first with 0 and last with released equal to total.
    virtual void Finishing(std::uint64_t released, std::uint64_t total) {
        (void)released;
        (void)total;
    }
};
