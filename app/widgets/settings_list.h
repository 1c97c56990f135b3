#pragma once

#include <QScrollArea>

#include <functional>

#include "widgets/settings_row.h"

class QVBoxLayout;
struct ColorScheme;

// A scrolling column of settings rows, in sections under headers where the page has them: the
// settings page, program management and the tools list. The rows are made in their place: every
// later move of a widget under the application's style sheet re-polishes it with all its
// children.
class SettingsList : public QScrollArea {
    Q_OBJECT
public:
    using PageMaker = std::function<QWidget*()>;

    SettingsList(const QMargins& margins, int spacing, QWidget* parent);

    QWidget* content() const { return m_content; }
    QVBoxLayout* column() const { return m_column; }

    SettingsRow* addRow(const char* name, const QString& icon, const QString& title,
                        const QString& subtitle, SettingsRow::Trailing trailing);
    // A chevron row that opens the page `make` builds on the nearest page stack.
    SettingsRow* addPageRow(const char* name, const QString& icon, const QString& title,
                            const QString& subtitle, PageMaker make);
    // A divider and a section title over the rows that follow.
    void addHeader(const QString& title);
    // The headers in the primary colour, the dividers in the outline's.
    void paintHeaders(const ColorScheme& scheme);

private:
    QWidget* m_content;
    QVBoxLayout* m_column;
};
