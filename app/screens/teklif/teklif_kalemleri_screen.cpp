#include "screens/teklif/teklif_kalemleri_screen.h"

#include <QAction>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "operations/deferred_write.h"
#include "operations/teklif_operations.h"
#include "screens/teklif/teklif_kalemi_dialog.h"
#include "services/teklif_amounts.h"
#include "services/undo_service.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/empty_state.h"
#include "widgets/loading_stack.h"
#include "widgets/record_card_delegate.h"
#include "widgets/record_table_model.h"
#include "widgets/snack_bar.h"
#include "widgets/undoable_deletion.h"

namespace {

QString subtitleOf(const TeklifKalemi& line)
{
    return TeklifAmounts::wholeQuantity(line.quantity) + QLatin1Char(' ') + line.unit +
           QStringLiteral(" × ") + TurkishFormat::formatMoney(line.unitPrice);
}

}  // namespace

TeklifKalemleriScreen::TeklifKalemleriScreen(qint64 teklifId, QWidget* parent)
    // Nothing read yet, "Kalem eklenmedi" would be a guess: the reason takes the page. A failed
    // read later keeps what was there and says why it may be out of date.
    : LineListPage({.name = QStringLiteral("teklifKalemleriScreen"),
                    .title = QStringLiteral("Teklif Kalemleri"),
                    .subtitle = QStringLiteral("Kalem eklerseniz toplam tutar otomatik hesaplanır"),
                    .failureName = QStringLiteral("kalemlerError"),
                    .later = ListRead::Later::snackOverContent,
                    .snackLead = QStringLiteral("Kalemler okunamadı: "),
                    .spinnerOnEachRead = true},
                   parent),
      m_teklifId(teklifId)
{
    auto* firstLine = new QPushButton(MaterialIcons::icon(QStringLiteral("add"), Qt::white, 18),
                                      QStringLiteral("Kalem Ekle"));
    firstLine->setObjectName(QStringLiteral("firstKalemButton"));
    firstLine->setProperty("variant", QStringLiteral("filled"));
    connect(firstLine, &QPushButton::clicked, this, [this] { showEditor(std::nullopt); });
    m_empty = new EmptyState(
        QStringLiteral("list_alt"), QStringLiteral("Kalem eklenmedi"),
        QStringLiteral("Kalem eklemezseniz teklif tutarını elle girmeye devam edebilirsiniz. "
                       "Kalem eklerseniz toplam otomatik hesaplanır ve proje oluşunca Poz "
                       "Listesi'ne aktarılır."),
        firstLine, body());
    m_empty->setObjectName(QStringLiteral("kalemlerEmpty"));
    body()->addWidget(m_empty);

    m_content = new QWidget(body());
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 8, 16, 16);
    m_total = addTotalCard(column, QStringLiteral("kalemTotalCard"), QStringLiteral("Toplam"),
                           QStringLiteral("kalemToplam"));

    m_model = new RecordTableModel<TeklifKalemi>(
        {{QStringLiteral("Açıklama"), [](const TeklifKalemi& k) { return k.description; }},
         {QStringLiteral("Miktar"), [](const TeklifKalemi& k) { return subtitleOf(k); }},
         {QStringLiteral("Tutar"),
          [](const TeklifKalemi& k) { return TurkishFormat::formatKurus(k.amountKurus()); }}},
        this);
    m_list = new QListView(m_content);
    m_list->setObjectName(QStringLiteral("kalemList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new RecordCardDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    column->addWidget(m_list, 1);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (const TeklifKalemi* line = m_model->recordAt(index)) {
            showEditor(*line);
        }
    });
    // The desktop's swipe: Delete on a line, or the line's menu.
    auto* remove = new QAction(QStringLiteral("Sil"), m_list);
    remove->setObjectName(QStringLiteral("kalemDeleteAction"));
    remove->setShortcut(QKeySequence::Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    m_list->addAction(remove);
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(remove, &QAction::triggered, this, [this] {
        if (const TeklifKalemi* line = m_model->recordAt(m_list->currentIndex())) {
            deleteLine(line->id.value_or(0));
        }
    });

    addRoundAdd(column, QStringLiteral("kalemAddFab"), QStringLiteral("Kalem Ekle"),
                Qt::AlignHCenter);
    body()->addWidget(m_content);

    // A deletion, its "Geri Al" and a reload: the total and the empty view follow the rows.
    for (const auto signal :
         {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(m_model, signal, this, &TeklifKalemleriScreen::showLines);
    }
}

void TeklifKalemleriScreen::addLine()
{
    showEditor(std::nullopt);
}

TeklifKalemleriScreen::~TeklifKalemleriScreen()
{
    for (auto it = m_scheduled.cbegin(); it != m_scheduled.cend(); ++it) {
        if (!UndoService::isPending(it.key())) {
            continue;
        }
        UndoService::cancel(it.key());
        // Its "Geri Al" could no longer take anything back.
        if (m_lastMessage) {
            m_lastMessage->dismiss();
        }
        try {
            DeferredWrite::run(TeklifOperations::deleteKalem(it.value()),
                               QStringLiteral("Kalem silinemedi"));
        } catch (...) {
            qWarning().noquote() << QStringLiteral("Kalem silinemedi: ") +
                                        friendlyError(std::current_exception());
        }
    }
}

qint64 TeklifKalemleriScreen::toplamKurus() const
{
    return TeklifAmounts::toplamKurus(m_model->rows());
}

QCoro::Task<> TeklifKalemleriScreen::load()
{
    const bool shown = co_await read<QList<TeklifKalemi>>(
        TeklifOperations::kalemler(m_teklifId),
        [this](QList<TeklifKalemi> lines) { m_model->setRows(std::move(lines)); });
    if (shown) {
        showLines();
    }
}

void TeklifKalemleriScreen::showLines()
{
    if (isLoading()) {
        return;
    }
    const bool any = m_model->rowCount() > 0;
    m_total->setText(TurkishFormat::formatKurus(toplamKurus()));
    showState(any ? m_content : static_cast<QWidget*>(m_empty));
}

QCoro::Task<> TeklifKalemleriScreen::showEditor(std::optional<TeklifKalemi> existing)
{
    return editLine<TeklifKalemi>(
        existing.value_or(TeklifKalemi()),
        [this, existing](const TeklifKalemi&) -> std::optional<TeklifKalemi> {
            TeklifKalemiDialog dialog(existing, this);
            if (dialog.exec() != QDialog::Accepted) {
                return std::nullopt;
            }
            return dialog.record();
        },
        [this, isNew = !existing](TeklifKalemi line) {
            if (isNew) {
                line.teklifId = m_teklifId;
                line.sira = m_model->rowCount();
                line.createdAt = Clock::nowMs();
            }
            return line;
        },
        &TeklifOperations::saveKalem);
}

void TeklifKalemleriScreen::deleteLine(qint64 lineId)
{
    const QString key = QStringLiteral("teklif_kalemi_") + QString::number(lineId);
    const QPointer<TeklifKalemleriScreen> self(this);
    UndoableDeletion::removeOne<TeklifKalemi>(
        this, m_model, lineId, key,
        [](const TeklifKalemi& line) {
            DeferredWrite::run(TeklifOperations::deleteKalem(line.id.value_or(0)),
                               QStringLiteral("Kalem silinemedi"));
        },
        QStringLiteral("Kalem silindi"),
        {UndoableDeletion::Placement::AtRememberedPlace, SnackBar::Duration::Timed});
    m_scheduled.insert(key, lineId);
    m_lastMessage = SnackBar::current(this);
}
