#pragma once
#include "nuvcore/callback.h"
#include "nuvcore/export.h"
#include "nuvcore/model.h"

extern "C" {

}  // extern "C"
