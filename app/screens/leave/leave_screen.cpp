#include "screens/leave/leave_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/leave_engine.h"
#include "operations/data_changes.h"
#include "operations/deferred_write.h"
#include "operations/leave_operations.h"
#include "screens/leave/leave_add_dialog.h"
#include "screens/persons/worker_rows.h"
#include "screens/satis/swipe_to_delete.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/empty_state.h"
#include "widgets/loading_stack.h"
#include "widgets/record_card_delegate.h"
#include "widgets/record_list_view.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/undoable_deletion.h"

namespace {

constexpr int kLeaveIconSize = 40;

QString leaveDays(const LeaveRecord& record)
{
    return TurkishFormat::formatLongDate(record.start()) + QStringLiteral(" - ") +
           TurkishFormat::formatLongDate(record.end());
}

QPixmap leaveBadge()
{
    QPixmap pixmap(kLeaveIconSize, kLeaveIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = WorkerRows::kTeal;
    tint.setAlphaF(0.15);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(0, 0, kLeaveIconSize, kLeaveIconSize);
    painter.drawPixmap(kLeaveIconSize / 4, kLeaveIconSize / 4,
                       MaterialIcons::pixmap(QStringLiteral("beach_access"), WorkerRows::kTeal,
                                             kLeaveIconSize / 2));
    return pixmap;
}

}  // namespace

LeaveScreen::LeaveScreen(Employee person, QWidget* parent)
    : ShellPage(person.fullName, parent), m_person(std::move(person)), m_badge(leaveBadge())
{
    setObjectName(QStringLiteral("leaveScreen"));
    const auto& theme = AppTheme::current();

    m_model = new RecordTableModel<LeaveRecord>(
        {{QStringLiteral("Tür"),
          [](const LeaveRecord& record) { return LeaveTypes::label(record.type); },
          {},
          Qt::AlignLeft | Qt::AlignVCenter,
          [this](const LeaveRecord&) { return QVariant(m_badge); }},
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

    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);
    m_content = new QWidget(m_body);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(8);

    m_header = new QFrame(m_content);
    m_header->setObjectName(QStringLiteral("leaveHeader"));
    auto* header = new QVBoxLayout(m_header);
    header->setContentsMargins(20, 16, 20, 16);
    header->setSpacing(6);
    m_tenure = new QLabel(m_header);
    m_tenure->setObjectName(QStringLiteral("leaveTenure"));
    m_tenure->setFont(theme.font(14, 500));
    header->addWidget(m_tenure);
    m_remaining = new QLabel(m_header);
    m_remaining->setObjectName(QStringLiteral("leaveRemaining"));
    m_remaining->setFont(theme.font(28, 700));
    header->addWidget(m_remaining);
    m_entitled = new QLabel(m_header);
    m_entitled->setObjectName(QStringLiteral("leaveEntitledUsed"));
    m_entitled->setFont(theme.font(14));
    header->addWidget(m_entitled);
    m_add = new QPushButton(MaterialIcons::icon(QStringLiteral("add"), Qt::white, 18),
                            QStringLiteral("İzin Ekle"), m_header);
    m_add->setObjectName(QStringLiteral("leaveAddButton"));
    m_add->setMinimumHeight(44);
    connect(m_add, &QPushButton::clicked, this, [this] { showAddDialog(); });
    header->addWidget(m_add);
    column->addWidget(m_header);

    m_results = new QStackedWidget(m_content);
    auto* list = new RecordListView(m_results);
    m_list = list;
    m_list->setObjectName(QStringLiteral("leaveRecordList"));
    m_list->setModel(m_model);
    auto* delegate = new RecordCardDelegate(m_list);
    m_swipe = new SwipeToDelete(m_list);
    delegate->setSwipeOffset([this](const QModelIndex& index) { return m_swipe->offsetOf(index); });
    m_list->setItemDelegate(delegate);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_swipe, &SwipeToDelete::swiped, this, [this](const QModelIndex& index) {
        if (const LeaveRecord* record = m_model->recordAt(index)) {
            swipeDelete(record->id.value_or(0));
        }
    });
    // Besides the swipe: Delete on a card, or "Sil" in its menu.
    list->addDeleteAction(QStringLiteral("leaveDeleteAction"), [this](const QModelIndex& index) {
        if (const LeaveRecord* record = m_model->recordAt(index)) {
            swipeDelete(record->id.value_or(0));
        }
    });
    m_results->addWidget(m_list);
    m_empty = new EmptyState(
        QStringLiteral("beach_access"), QStringLiteral("Henüz izin kaydı yok"),
        QStringLiteral("\"İzin Ekle\" ile başlangıç/bitiş tarihi girerek ekleyebilirsin."), nullptr,
        m_results);
    m_empty->setObjectName(QStringLiteral("leaveRecordsEmpty"));
    m_results->addWidget(m_empty);
    column->addWidget(m_results, 1);
    m_body->addWidget(m_content);

    connect(m_model, &QAbstractItemModel::modelReset, this, &LeaveScreen::refresh);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &LeaveScreen::refresh);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &LeaveScreen::refresh);
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                if (tables.contains(QStringLiteral("leave_records"))) {
                    requestLoad();
                }
            });
    refresh();
    requestLoad();
}

LeaveBalance LeaveScreen::balance() const
{
    return LeaveOperations::yearBalance(m_model->rows(), m_person.startDate, Clock::now());
}

QColor LeaveScreen::headerColor() const
{
    return WorkerRows::balanceColor(balance().remainingDays());
}

void LeaveScreen::requestLoad()
{
    if (m_loadQueued) {
        return;
    }
    m_loadQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_loadQueued = false;
        load();
    });
}

QCoro::Task<> LeaveScreen::load()
{
    const QPointer<QWidget> self(this);
    QList<LeaveRecord> records;
    std::exception_ptr failure;
    try {
        records = co_await LeaveOperations::records(m_person.id.value_or(0));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isStillShown(self)) {
        co_return;
    }
    m_loading = false;
    if (failure) {
        m_body->setFailure(friendlyError(failure), QStringLiteral("error_outline"),
                           QStringLiteral("leaveRecordsError"),
                           QStringLiteral("İzin kayıtları okunamadı"));
    } else {
        m_body->clearFailure();
        m_model->setRows(std::move(records));
    }
    refresh();
    emit loaded();
}

void LeaveScreen::refresh()
{
    m_body->showState(m_loading, m_content);
    if (m_loading || m_body->hasFailed()) {
        return;
    }
    const LeaveBalance shown = balance();
    const int years =
        m_person.startDate ? LeaveEngine::tenureYears(*m_person.startDate, Clock::now()) : 0;
    m_tenure->setText(QString::number(years) + QStringLiteral(" yıl kıdem"));
    m_remaining->setText(QStringLiteral("Kalan: %1 gün").arg(shown.remainingDays()));
    m_entitled->setText(QStringLiteral("Hakediş: %1 gün · Kullanılan: %2 gün")
                            .arg(shown.entitledDays)
                            .arg(shown.usedDays));
    const QColor tone = headerColor();
    QColor tint = tone;
    tint.setAlphaF(0.12);
    m_header->setStyleSheet(
        QStringLiteral("#leaveHeader { background: %1; border-radius: 16px; }"
                       "#leaveHeader QLabel { color: %2; }"
                       "#leaveAddButton { background: %2; color: white; border-radius: 10px; }")
            .arg(tint.name(QColor::HexArgb), tone.name()));
    m_results->setCurrentWidget(m_model->rowCount() > 0 ? static_cast<QWidget*>(m_list) : m_empty);
}

QCoro::Task<> LeaveScreen::showAddDialog()
{
    const QPointer<QWidget> self(this);
    std::optional<LeaveRecord> typed;
    {
        LeaveAddDialog dialog(m_person.id.value_or(0), this);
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
