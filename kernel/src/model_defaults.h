#pragma once
// Shared constant texts that new records point at. Never written through, never freed.
namespace nuvdefaults {
char* Active();  // "active"
char* User();    // "user"
char* Empty();   // ""
}  // namespace nuvdefaults
