#pragma once

#include <QString>

#include <functional>

#include <QCoroTask>

class QWidget;

// A record page's "Sil": asks `question` over `detail` with "Sil" as yes, then runs `removal`
// and closes `page` on its stack (the page itself when it stands on none) once the record is
// gone. A refused removal keeps the page up with its reason in a snack bar, so the record that
// is still stored stays in sight.
QCoro::Task<> deleteThenClose(QWidget* page, const QString& question, const QString& detail,
                              std::function<QCoro::Task<>()> removal);
