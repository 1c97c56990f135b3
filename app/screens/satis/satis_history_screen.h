#pragma once

#include <QHash>

#include <QCoroTask>

#include "models/satis.h"
#include "widgets/list_screen_frame.h"
#include "widgets/shell_page.h"

class QListView;

// "Satış Geçmişi": the completed quick sales, newest first, each with its total, where the
// money went and when. A sale is deleted with a few seconds to take it back; the deletion
// returns its stock, money and lines. Read once at opening from this machine's database.
class SatisHistoryScreen : public ShellPage {
    Q_OBJECT
public:
    explicit SatisHistoryScreen(QWidget* parent = nullptr);

    bool isLoading() const { return m_frame->isLoading(); }
    RecordTableModel<Satis>* model() const { return m_model; }
    QListView* list() const { return m_frame->list(); }

    // Takes the sale out of the list and deletes it after the grace period unless taken back.
    void swipeDelete(qint64 saleId);

private:
    QCoro::Task<> load();
    void deleteAt(const QModelIndex& index);
    QString subtitleOf(const Satis& sale) const;

    RecordTableModel<Satis>* m_model;
    ListScreenFrame* m_frame;
    QHash<qint64, QString> m_bookNames;
    QHash<qint64, QString> m_personNames;
};
