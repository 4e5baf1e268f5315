/*
 * Looks up the effective user id with getpwuid_r, which puts its strings in the local buffer.
 */
#include "UserName.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform {

std::string currentUserName() {
    long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no size to suggest.
    std::vector<char> buffer(hint > 0 ? static_cast<size_t>(hint) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return "";
    return found->pw_name ? found->pw_name : "";
}

} // namespace platform
