#pragma once
// The view class the document template names; the main frame builds its own panes instead,
// so no window of this class is made.
#include "framework/view.h"

class CNuvView : public CView {};
