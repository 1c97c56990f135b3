#pragma once

#include <QPushButton>

// The extended floating action button in the theme's cut-corner outline: an icon and a label,
// its width fitted to the label.
class FloatingActionButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr int kHeight = 56;

    FloatingActionButton(const QString& iconName, const QString& text, QWidget* parent);

    // A new label, the width fitted again.
    void setLabel(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_iconName;
};
