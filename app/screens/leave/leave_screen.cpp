/*
 * Shows one worker's leave records under a header computed from them. The constructor hands the
 * shared records page its texts, the two columns and the functions that add and remove a record.
 * readRecords fetches the rows and returns a closure that puts them into the model; balance() then
 * works from those rows, and both the header texts and the header colour come from balance(). New
 * records come from a LeaveAddDialog through askNew.
 */
#include "screens/leave/leave_screen.h"

#include <QLabel>

#include "engine/leave_engine.h"
#include "operations/leave_operations.h"
#include "screens/leave/leave_add_dialog.h"
#include "theme/app_theme.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/hint_label.h"
#include "widgets/worker_rows.h"

namespace {

QString leaveDays(const LeaveRecord& record)
{
    return TurkishFormat::formatLongDate(record.start()) + QStringLiteral(" - ") +
           TurkishFormat::formatLongDate(record.end());
}

}  // namespace

LeaveScreen::LeaveScreen(Employee person, QWidget* parent)
    : WorkerRecordsOf(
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
          {QStringLiteral("Tür"),
           [](const LeaveRecord& record) { return LeaveTypes::label(record.type); },
           QStringLiteral("Günler"),
           [](const LeaveRecord& record) {
               // Builds one line from the dates, the day count and the note. The note is added
               // only when there is one, so a record without it does not end in a dangling
               // separator.
               QStringList parts{leaveDays(record),
                                 QString::number(record.dayCount()) + QStringLiteral(" gün")};
               if (!record.note.isEmpty()) {
                   parts.append(record.note);
               }
               return parts.join(QStringLiteral("  ·  "));
           },
           &LeaveOperations::add,
           // A record whose days could not be marked shows, to be deleted.
           &LeaveOperations::storedDespite, &LeaveOperations::remove, QStringLiteral("leave_"),
           QStringLiteral("İzin kaydı silindi"), QStringLiteral("İzin kaydı silinemedi")},
          parent)
{
    const auto& theme = AppTheme::current();
    // fillHeader and its labels belong together: it writes to all three without a null check, so
    // they are created before the page is attached to its model.
    m_tenure = namedLabel(QStringLiteral("leaveTenure"), theme.font(14, 500), this);
    headerColumn()->addWidget(m_tenure);
    m_remaining = namedLabel(QStringLiteral("leaveRemaining"), theme.font(28, 700), this);
    headerColumn()->addWidget(m_remaining);
    m_entitled = namedLabel(QStringLiteral("leaveEntitledUsed"), theme.font(14), this);
    headerColumn()->addWidget(m_entitled);
    attach(model());
}

LeaveBalance LeaveScreen::balance() const
{
    // Computed afresh from the model's rows on each call, with nothing cached, so it follows the
    // rows as they change. The start date is passed on as an optional and may be missing.
    return LeaveOperations::yearBalance(model()->rows(), person().startDate, Clock::now());
}

QColor LeaveScreen::headerColor() const
{
    return WorkerRows::balanceColor(balance().remainingDays());
}

QCoro::Task<WorkerRecordsPage::Store> LeaveScreen::readRecords()
{
    // A person without an id is read as id 0. The rows reach the model only when the returned
    // closure runs, and the closure gives its list away, so it serves one call.
    QList<LeaveRecord> records = co_await LeaveOperations::records(person().id.value_or(0));
    Store store = [this, records = std::move(records)]() mutable {
        model()->setRows(std::move(records));
    };
    co_return store;
}

void LeaveScreen::fillHeader()
{
    const LeaveBalance shown = balance();
    // Without a start date the header shows "0 yıl kıdem"; tenureYears needs a real date and is
    // not called then.
    const int years =
        person().startDate ? LeaveEngine::tenureYears(*person().startDate, Clock::now()) : 0;
    m_tenure->setText(QString::number(years) + QStringLiteral(" yıl kıdem"));
    m_remaining->setText(QStringLiteral("Kalan: %1 gün").arg(shown.remainingDays()));
    m_entitled->setText(QStringLiteral("Hakediş: %1 gün · Kullanılan: %2 gün")
                            .arg(shown.entitledDays)
                            .arg(shown.usedDays));
}

LeaveScreen::NewRecord LeaveScreen::askNew()
{
    auto* dialog = new LeaveAddDialog(person().id.value_or(0), this);
    // The second part reads the dialog through a raw pointer, so it may be called only while the
    // dialog exists. It yields nothing until both days are chosen.
    return {dialog, [dialog] { return dialog->record(); }};
}
