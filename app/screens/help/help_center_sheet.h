#pragma once

#include "widgets/barrier_dialog.h"

class HelpCenterModel;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;

// The help centre: the topics by category, or those found for the typed question; choosing
// one closes the centre and opens the topic. Its handle drags it between 40 % and 95 % of the
// window's height; it opens at 75 %.
class HelpCenterSheet : public BarrierDialog {
    Q_OBJECT
public:
    static constexpr qreal kOpenHeight = 0.75;
    static constexpr qreal kLowestHeight = 0.4;
    static constexpr qreal kHighestHeight = 0.95;

    explicit HelpCenterSheet(QWidget* context);

    // Opens the centre over the window of `context`; it deletes itself when closed.
    static HelpCenterSheet* showOver(QWidget* context);

    HelpCenterModel* model() const { return m_model; }
    QListView* list() const { return m_list; }
    QWidget* handle() const { return m_handle; }

protected:
    // A bottom sheet as high as the handle was dragged.
    QRect cardRect(const QSize& area) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(const QString& text);
    void open(const QModelIndex& index);

    HelpCenterModel* m_model;
    QLineEdit* m_search;
    QListView* m_list;
    QLabel* m_empty;
    QStackedWidget* m_body;
    QWidget* m_handle;
    QWidget* m_context;
    qreal m_height = kOpenHeight;
    // Where the press on the handle fell below the card's top edge.
    int m_grip = -1;
};
