#pragma once
// The kernel's read of a project made visible: the progress window is repainted on every 15th
// element read, so that the busy display moves and the screen stays painted.
#include "nuvcore/callback.h"

class IDualProgressCallBack;

class ReadPump : public ISimpleCallBack {
public:
    explicit ReadPump(IDualProgressCallBack& progress) : m_progress(progress) {}
    void CallBack() override;

private:
    IDualProgressCallBack& m_progress;
    int m_countdown = 15;
};
