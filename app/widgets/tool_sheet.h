#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include "widgets/cut_corner_dialog.h"

// The bottom sheet of the tools pages: a drag handle, an optional headline with a green tick
// ("Dönüştürüldü"), then one entry per choice, each an icon, a text and an optional second
// line. A tap on an entry closes the sheet with that entry's id; any other way of closing it
// chooses nothing.
class ToolSheet : public CutCornerDialog {
    Q_OBJECT
public:
    struct Entry {
        // Also the entry's object name.
        QString id;
        QString icon;
        QString text;
        QString subtitle;
        // The icon's and the text's colour; the theme's text colour when not given.
        QColor color = {};
    };

    ToolSheet(const QString& headline, const QList<Entry>& entries, QWidget* parent = nullptr);

    QString headline() const { return m_headline; }
    // The chosen entry's id; empty when the sheet was dismissed.
    QString chosen() const { return m_chosen; }

private:
    QString m_headline;
    QString m_chosen;
};
