#pragma once

#include <QWidget>

class ExposedOpacityEffect;
class QVariantAnimation;

// Lets a card come in: the first time it is shown, its child fades from transparent to opaque
// and slides up 14 pixels into place along an ease-out cubic curve. It asks for the size its
// child asks for, the height at a given width too, and tells its own parent when that changes.
class FadeIn : public QWidget {
    Q_OBJECT
public:
    explicit FadeIn(QWidget* child, int durationMs = 380, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    double progress() const { return m_progress; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setProgress(double value);
    void place();

    QWidget* m_child;
    ExposedOpacityEffect* m_effect;
    QVariantAnimation* m_animation;
    double m_progress = 0;
    bool m_started = false;
};
