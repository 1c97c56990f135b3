#include "utils/work_pool.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

int WorkPool::maxThreads()
{
    return std::clamp(QThread::idealThreadCount() - 1, 2, 4);
}

QThreadPool& WorkPool::instance()
{
    // Never destroyed: jobs still queued at exit would otherwise be waited for after the
    // objects they use are gone.
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool;
        made->setObjectName(QStringLiteral("WorkPool"));
        made->setMaxThreadCount(maxThreads());
        return made;
    }();
    return *pool;
}
