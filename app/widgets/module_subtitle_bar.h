#pragma once

#include <QWidget>

class QLabel;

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
