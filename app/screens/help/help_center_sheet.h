#pragma once

#include "widgets/barrier_dialog.h"

class HelpCenterModel;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;

// The help centre: the topics by category, or those found for the typed question; choosing
// one closes the centre and opens the topic.
class HelpCenterSheet : public BarrierDialog {
    Q_OBJECT
public:
    explicit HelpCenterSheet(QWidget* context);

    // Opens the centre over the window of `context`; it deletes itself when closed.
    static HelpCenterSheet* showOver(QWidget* context);

    HelpCenterModel* model() const { return m_model; }
    QListView* list() const { return m_list; }

protected:
    // A bottom sheet over three quarters of the window's height.
    QRect cardRect(const QSize& area) const override;

private:
    void search(const QString& text);
    void open(const QModelIndex& index);

    HelpCenterModel* m_model;
    QLineEdit* m_search;
    QListView* m_list;
    QLabel* m_empty;
    QStackedWidget* m_body;
    QWidget* m_context;
};
