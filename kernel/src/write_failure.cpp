/*
 * Reports the platform's last failure code as the kernel's last write error.
 */
#include "nuvcore/write_failure.h"

#include "platform/failure.h"

namespace NUVKernel {

int LastWriteError() {
    return platform::LastFailure();
}

}  // namespace NUVKernel
