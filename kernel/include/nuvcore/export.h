#pragma once
// The one export macro of the kernel library. The library is built with hidden visibility,
// so only what carries this mark (and matches the version script) is exported.
#define NUVCORE_API __attribute__((visibility("default")))
