#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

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

// The subtitle strip of `page` added to `body` as a row, 8 px in from the end, on which the
// page's head actions follow the strip.
QHBoxLayout* addSubtitleRow(QVBoxLayout* body, const QString& text, QWidget* page);
// A flat icon button of a page's head, named `name`, its icon in the text colour of `parent`.
QToolButton* headAction(const QString& icon, const QString& tip, const QString& name,
                        QWidget* parent);
