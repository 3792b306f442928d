#pragma once
// The progress callbacks that the kernel calls while it reads a project and while it writes a
// store. The caller owns them.
#include <cstdint>

class ISimpleCallBack {
public:
    virtual void CallBack() = 0;
};

class IWriteCallBack {
public:
    // The bytes of the store written so far, after about every megabyte; 0 now and then while
    // the write waits for another program's write of the same store to end.
    virtual void CallBack(std::uint64_t written) = 0;
};
