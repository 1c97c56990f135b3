#pragma once

#include "widgets/barrier_dialog.h"

class QVBoxLayout;

// A bottom sheet of the dashboard: a drag handle over the content, as high as the content
// needs (at most nine tenths of the window), at most 720 pixels wide.
class DashboardSheet : public BarrierDialog {
    Q_OBJECT
public:
    explicit DashboardSheet(QWidget* context);

protected:
    QVBoxLayout* column() const { return m_column; }
    QRect cardRect(const QSize& area) const override;
    // Takes the height the content needs now.
    void fitContent();

private:
    QVBoxLayout* m_column;
};
