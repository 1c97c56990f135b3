#pragma once

#include <QDialog>
#include <QList>

#include "models/project.h"
#include "models/teklif.h"

// "Açık Teklifler" or "Devam Eden Projeler" of one person; a tap closes the sheet and reports
// the row's index.
class RelatedSheet : public QDialog {
    Q_OBJECT
public:
    static RelatedSheet* forQuotes(const QList<Teklif>& quotes, QWidget* parent);
    static RelatedSheet* forProjects(const QList<Project>& projects, QWidget* parent);

signals:
    void chosen(int index);

private:
    struct Row {
        QString title;
        QString subtitle;
    };
    RelatedSheet(const QString& title, const QString& icon, const QList<Row>& rows,
                 QWidget* parent);
};
