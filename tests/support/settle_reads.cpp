#include "support/settle_reads.h"

#include <QCoreApplication>

#include "db/database_helper.h"

void settleReads()
{
    DatabaseReader& reader = DatabaseHelper::instance().reader();
    // Done once a few turns of the loop in a row start no read.
    for (int quiet = 0; quiet < 3;) {
        const int before = reader.readCount();
        reader.run([] { return 0; }).waitForFinished();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        quiet = reader.readCount() == before + 1 ? quiet + 1 : 0;
    }
}
