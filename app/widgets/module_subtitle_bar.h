#pragma once

#include <QColor>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

// The strip under a module's title: one line of text, 26 high, full width.
class ModuleSubtitleBar : public QWidget {
    Q_OBJECT
public:
    explicit ModuleSubtitleBar(const QString& text, QWidget* parent = nullptr);
    QString text() const;

private:
    QLabel* m_label;
};

ModuleSubtitleBar* moduleSubtitleBar(const QString& text, QWidget* parent = nullptr);

// The strip in a row with room for the page's buttons at its end, 8 px in from the edge; the
// caller adds the row to its page.
QHBoxLayout* moduleSubtitleRow(const QString& text, QWidget* parent);
// An icon button of a page's head: raised under the mouse, tipped, its icon in `color` (the
// parent's text colour when none is given).
QToolButton* headToolButton(const QString& name, const QString& icon, const QString& tip,
                            QWidget* parent, const QColor& color = {}, int size = 24);
