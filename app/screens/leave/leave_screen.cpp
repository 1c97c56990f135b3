#include "screens/leave/leave_screen.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "engine/leave_engine.h"
#include "operations/deferred_write.h"
#include "operations/leave_operations.h"
#include "screens/leave/leave_add_dialog.h"
#include "screens/persons/worker_rows.h"
#include "theme/app_theme.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/undoable_deletion.h"

namespace {

QString leaveDays(const LeaveRecord& record)
{
    return TurkishFormat::formatLongDate(record.start()) + QStringLiteral(" - ") +
           TurkishFormat::formatLongDate(record.end());
}

}  // namespace

LeaveScreen::LeaveScreen(Employee person, QWidget* parent)
    : WorkerRecordsPage(
          std::move(person),
          {QStringLiteral("leave"),
           QStringLiteral("leaveRecordList"),
           QStringLiteral("İzin Ekle"),
           QStringLiteral("beach_access"),
           WorkerRows::kTeal,
           QStringLiteral("Henüz izin kaydı yok"),
           QStringLiteral("\"İzin Ekle\" ile başlangıç/bitiş tarihi girerek ekleyebilirsin."),
           QStringLiteral("leaveRecordsEmpty"),
           QStringLiteral("leaveRecordsError"),
           QStringLiteral("İzin kayıtları okunamadı"),
           {QStringLiteral("leave_records")}},
          parent)
{
    const auto& theme = AppTheme::current();
    m_model = new RecordTableModel<LeaveRecord>(
        {{QStringLiteral("Tür"),
          [](const LeaveRecord& record) { return LeaveTypes::label(record.type); },
          {},
          Qt::AlignLeft | Qt::AlignVCenter,
          [this](const LeaveRecord&) { return QVariant(badge()); }},
         {QStringLiteral("Günler"),
          [](const LeaveRecord& record) {
              QStringList parts{leaveDays(record),
                                QString::number(record.dayCount()) + QStringLiteral(" gün")};
              if (!record.note.isEmpty()) {
                  parts.append(record.note);
              }
              return parts.join(QStringLiteral("  ·  "));
          }},
         {QString(), [](const LeaveRecord&) { return QString(); }}},
        this);

    m_tenure = new QLabel(this);
    m_tenure->setObjectName(QStringLiteral("leaveTenure"));
    m_tenure->setFont(theme.font(14, 500));
    headerColumn()->addWidget(m_tenure);
    m_remaining = new QLabel(this);
    m_remaining->setObjectName(QStringLiteral("leaveRemaining"));
    m_remaining->setFont(theme.font(28, 700));
    headerColumn()->addWidget(m_remaining);
    m_entitled = new QLabel(this);
    m_entitled->setObjectName(QStringLiteral("leaveEntitledUsed"));
    m_entitled->setFont(theme.font(14));
    headerColumn()->addWidget(m_entitled);
    attach(m_model);
}

LeaveBalance LeaveScreen::balance() const
{
    return LeaveOperations::yearBalance(m_model->rows(), person().startDate, Clock::now());
}

QColor LeaveScreen::headerColor() const
{
    return WorkerRows::balanceColor(balance().remainingDays());
}

QCoro::Task<WorkerRecordsPage::Store> LeaveScreen::readRecords()
{
    QList<LeaveRecord> records = co_await LeaveOperations::records(person().id.value_or(0));
    Store store = [this, records = std::move(records)]() mutable {
        m_model->setRows(std::move(records));
    };
    co_return store;
}

void LeaveScreen::fillHeader()
{
    const LeaveBalance shown = balance();
    const int years =
        person().startDate ? LeaveEngine::tenureYears(*person().startDate, Clock::now()) : 0;
    m_tenure->setText(QString::number(years) + QStringLiteral(" yıl kıdem"));
    m_remaining->setText(QStringLiteral("Kalan: %1 gün").arg(shown.remainingDays()));
    m_entitled->setText(QStringLiteral("Hakediş: %1 gün · Kullanılan: %2 gün")
                            .arg(shown.entitledDays)
                            .arg(shown.usedDays));
}

QCoro::Task<> LeaveScreen::showAddDialog()
{
    const QPointer<QWidget> self(this);
    std::optional<LeaveRecord> typed;
    {
        LeaveAddDialog dialog(person().id.value_or(0), this);
        if (dialog.exec() == QDialog::Accepted) {
            typed = dialog.record();
        }
    }
    if (!typed || !isStillShown(self)) {
        co_return;
    }
    co_await addLeave(std::move(*typed));
}

QCoro::Task<> LeaveScreen::addLeave(LeaveRecord record)
{
    const QPointer<QWidget> self(this);
    std::exception_ptr failure;
    try {
        co_await LeaveOperations::add(std::move(record));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isStillShown(self)) {
        co_return;
    }
    if (failure) {
        SnackBar::show(this, friendlyError(failure));
    }
    // Also after a failure: a record whose days could not be marked shows, to be deleted.
    co_await load();
}

void LeaveScreen::deleteAt(const QModelIndex& index)
{
    if (const LeaveRecord* record = m_model->recordAt(index)) {
        swipeDelete(record->id.value_or(0));
    }
}

void LeaveScreen::swipeDelete(qint64 recordId)
{
    UndoableDeletion::removeOne<LeaveRecord>(
        this, m_model, recordId, QStringLiteral("leave_") + QString::number(recordId),
        &LeaveScreen::deleteStored, QStringLiteral("İzin kaydı silindi"));
}

void LeaveScreen::deleteStored(const LeaveRecord& record)
{
    DeferredWrite::run(LeaveOperations::remove(record), QStringLiteral("İzin kaydı silinemedi"));
}
