#pragma once

#include <string>

namespace platform {

// The login name of the user running the program, from the password
// database; "" when it has no entry.
std::string currentUserName();

} // namespace platform
