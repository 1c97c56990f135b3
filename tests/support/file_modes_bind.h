#pragma once

#include <linux/capability.h>

// Root passes every file permission check. While this lives, root's overrides are out of
// its effective set (still permitted, so they come back), and a file's mode binds it as it
// binds a user; for another user it changes nothing.
class FileModesBind {
public:
    FileModesBind();
    ~FileModesBind();
    FileModesBind(const FileModesBind&) = delete;
    FileModesBind& operator=(const FileModesBind&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_lowered = false;
};
