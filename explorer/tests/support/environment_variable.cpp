/*
 * The constructor records the variable's earlier value, if there is one, before overwriting it.
 * The destructor puts that value back, or unsets the variable when there was none, and both sides
 * then call tzset.
 */
#include "environment_variable.h"

#include <cstdlib>
#include <ctime>

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, const std::string& value)
    : m_name(std::move(name)) {
    if (const char* before = std::getenv(m_name.c_str())) m_before = before;
    setenv(m_name.c_str(), value.c_str(), 1);
    tzset();
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
    if (m_before) {
        setenv(m_name.c_str(), m_before->c_str(), 1);
    } else {
        unsetenv(m_name.c_str());
    }
    tzset();
}
