#pragma once

#include <QWidget>

class QVariantAnimation;

// One mark per page: the current one a wide bar in the primary colour, the others grey dots;
// moving to another page slides the width and colour over 200 ms.
class PageMarks : public QWidget {
    Q_OBJECT
public:
    explicit PageMarks(int count, QWidget* parent = nullptr);

    int current() const { return m_current; }
    void setCurrent(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_count;
    int m_current = 0;
    int m_previous = 0;
    // 0 at the start of a change, 1 when the new page's mark is fully drawn.
    double m_progress = 1;
    QVariantAnimation* m_animation;
};
