/*
 * Drops two capabilities from the calling thread's effective set and restores the saved sets at
 * the end.
 */
#include "support/file_modes_bind.h"

#include <sys/syscall.h>
#include <unistd.h>

FileModesBind::FileModesBind()
{
    if (::syscall(SYS_capget, &m_header, m_saved) != 0) {
        return;
    }
    // Version 3 spreads the capability bits over two structs.
    __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        lowered[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
    }
    m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
}

FileModesBind::~FileModesBind()
{
    if (m_lowered) {
        ::syscall(SYS_capset, &m_header, m_saved);
    }
}
