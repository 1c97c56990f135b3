#pragma once

#include <memory>

#include <QCoroTask>

#include "db/database_helper.h"
#include "providers/app_state.h"

// As at a start whose read of the persons failed: `state` becomes a new state loaded while the
// persons table was away, which holds none of the persons stored and keeps the failure; the
// table is readable again afterwards.
inline void startWithPersonsUnread(std::unique_ptr<AppState>& state)
{
    SqliteDatabase& db = DatabaseHelper::instance().database();
    db.execute(QStringLiteral("ALTER TABLE employees RENAME TO unread_persons"));
    state = std::make_unique<AppState>();
    QCoro::waitFor(state->load());
    db.execute(QStringLiteral("ALTER TABLE unread_persons RENAME TO employees"));
}
