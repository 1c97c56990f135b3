#pragma once

#include <QObject>
#include <QStringList>

// The screens' view of what this machine's database announces after each committed write: the
// tables it changed, sorted by name. A list reloads on it; it never fires inside a write.
class DataChanges : public QObject {
    Q_OBJECT
public:
    static DataChanges& instance();

signals:
    void changed(const QStringList& tables);

private:
    DataChanges();
};
