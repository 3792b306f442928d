#pragma once
// The progress callback that the kernel calls while it reads a project. The caller owns it.
class ISimpleCallBack {
public:
    virtual void CallBack() = 0;
};
