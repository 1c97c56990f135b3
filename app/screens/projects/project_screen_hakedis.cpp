#include "screens/projects/project_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "modules/business_type_service.h"
#include "operations/deferred_write.h"
#include "operations/hakedis_operations.h"
#include "operations/proje_sablon_operations.h"
#include "screens/projects/hakedis_dialogs.h"
#include "screens/projects/poz_listesi_screen.h"
#include "screens/projects/proje_sablon_dialogs.h"
#include "screens/projects/project_page_parts.h"
#include "screens/projects/project_rows_view.h"
#include "screens/teklif/teklif_editor.h"
#include "services/undo_service.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "widgets/page_stack.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/tap_row.h"
#include "widgets/undoable_deletion.h"
#include "widgets/write_feedback.h"

namespace {

using namespace ProjectPageParts;

QString hakedisDay(qint64 ms)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey)
        .toString(QDateTime::fromMSecsSinceEpoch(ms).date(), QStringLiteral("dd MMM yyyy"));
}

std::optional<double> quoteAmountOf(const ProjectPageData& data)
{
    if (!data.kabulEdilenTeklif) {
        return std::nullopt;
    }
    return data.kabulEdilenTeklif->amount;
}

}  // namespace

QString ProjectScreen::hakedisHeader() const
{
    return HakedisMetrajService::headerText(m_data.hakedisler, quoteAmountOf(m_data));
}

QWidget* ProjectScreen::buildHakedisSection(QWidget* parent)
{
    const auto& scheme = AppTheme::current().scheme;
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("hakedisSection"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);

    // Against an accepted quote the header opens it; the count form does nothing.
    const std::optional<double> quote = quoteAmountOf(m_data);
    const bool opensQuote = quote && Money::kurus(*quote) > 0;
    auto* header = new TapRow(box);
    header->setObjectName(QStringLiteral("hakedisHeaderTap"));
    header->setTappable(opensQuote);
    auto* headerLine = new QHBoxLayout(header);
    headerLine->setContentsMargins(0, 12, 0, 4);
    QLabel* title = heading(hakedisHeader(), "hakedisHeader", header);
    title->setWordWrap(true);
    headerLine->addWidget(title, 1);
    if (opensQuote) {
        auto* arrow = new QLabel(header);
        arrow->setPixmap(
            MaterialIcons::pixmap(QStringLiteral("chevron_right"), scheme.onSurfaceVariant, 20));
        headerLine->addWidget(arrow);
        connect(header, &TapRow::clicked, this, [this, teklif = *m_data.kabulEdilenTeklif] {
            auto* editor = new TeklifEditor(m_state, teklif);
            const QPointer<QWidget> self(this);
            connect(editor, &QObject::destroyed, this, [this, self] {
                if (isStillShown(self)) {
                    load();
                }
            });
            PageStack::pushOver(this, editor);
        });
    }
    column->addWidget(header);

    const QList<Hakedis> payments = m_data.hakedisler;
    if (payments.isEmpty()) {
        column->addWidget(text(QStringLiteral("Henüz hakediş kaydı yok."), "noHakedis", box,
                               scheme.onSurfaceVariant));
    } else {
        auto* view = new ProjectRowsView(QStringLiteral("hakedisRows"), box);
        view->setRecords<Hakedis>(
            payments,
            [primary = scheme.primary](const Hakedis& payment) {
                return ProjectRowsModel::Row{
                    QStringLiteral("receipt"), primary, TurkishFormat::formatMoney(payment.amount),
                    hakedisDay(payment.date),  {},      {ProjectRowsModel::deleteAction()}};
            },
            this,
            [this](const Hakedis& payment, const QString& action) {
                if (action == QStringLiteral("delete")) {
                    deleteHakedis(payment);
                }
            });
        column->addWidget(view);
    }
    auto* add =
        textButton(QStringLiteral("add"), QStringLiteral("Hakediş Ekle"), "addHakedisButton", box);
    connect(add, &QPushButton::clicked, this, [this] { showHakedisDialog(); });
    column->addWidget(add, 0, Qt::AlignLeft);
    return box;
}

QCoro::Task<> ProjectScreen::showHakedisDialog()
{
    if (m_data.pozKalemleri.isEmpty()) {
        co_await showManualHakedisDialog();
    } else {
        co_await showMetrajHakedisDialog();
    }
}

QCoro::Task<> ProjectScreen::showManualHakedisDialog()
{
    const QPointer<QWidget> self(this);
    const std::optional<Hakedis> payment =
        askDialog<HakedisDialog>(this, &HakedisDialog::record, m_project.id.value_or(0));
    if (!payment) {
        co_return;
    }
    if (co_await awaitWrite(self, HakedisOperations::addHakedis(*payment))) {
        load();
    }
}

QCoro::Task<> ProjectScreen::showMetrajHakedisDialog()
{
    const QPointer<QWidget> self(this);
    const qint64 projectId = m_project.id.value_or(0);
    const QList<PozKalemi> items = m_data.pozKalemleri;
    HakedisOperations::MetrajBaseline baseline;
    try {
        baseline = co_await HakedisOperations::metrajBaseline(projectId, m_data.hakedisler);
    } catch (...) {
        reportFailure(self, std::current_exception());
        co_return;
    }
    if (!isStillShown(self)) {
        co_return;
    }
    const auto typed = askDialog<MetrajHakedisDialog>(
        this,
        [](const MetrajHakedisDialog& dialog) {
            return std::pair(dialog.record(), dialog.current());
        },
        projectId, items, baseline);
    if (!typed) {
        co_return;
    }
    const auto& [payment, current] = *typed;
    if (co_await awaitWrite(
            self, HakedisOperations::addMetrajHakedis(payment, items, baseline, current))) {
        load();
    }
}

void ProjectScreen::deleteHakedis(Hakedis payment)
{
    const qint64 id = payment.id.value_or(0);
    m_data.hakedisler.removeIf([id](const Hakedis& held) { return held.id.value_or(0) == id; });
    rebuild();
    const QPointer<ProjectScreen> self(this);
    UndoableDeletion::schedule(
        this, HakedisOperations::hakedisKey(id),
        [id] {
            DeferredWrite::run(HakedisOperations::deleteHakedis(id),
                               QStringLiteral("Hakediş silinemedi"));
        },
        QStringLiteral("Hakediş silindi"),
        [self, payment] {
            if (self) {
                self->m_data.hakedisler.append(payment);
                self->rebuild();
            }
        });
}

void ProjectScreen::openPozListesi()
{
    if (!m_pozListesi) {
        return;
    }
    auto* screen = new PozListesiScreen(m_project.id.value_or(0), m_project.name);
    const QPointer<QWidget> self(this);
    connect(screen, &QObject::destroyed, this, [this, self] {
        if (isStillShown(self)) {
            load();
        }
    });
    PageStack::pushOver(this, screen);
}

QCoro::Task<> ProjectScreen::uygulaSablon()
{
    const QPointer<QWidget> self(this);
    QList<ProjeSablonu> templates;
    try {
        templates = co_await ProjeSablonOperations::sablonlar(std::nullopt);
    } catch (...) {
        reportFailure(self, std::current_exception());
        co_return;
    }
    if (!isStillShown(self)) {
        co_return;
    }
    if (templates.isEmpty()) {
        SnackBar::show(this, QStringLiteral("Henüz hiç Proje Şablonu yok — Program Yönetimi > "
                                            "Proje Şablonları'ndan ekleyebilirsin."));
        co_return;
    }
    const std::optional<ProjeSablonu> chosen = askDialog<SablondanEkleDialog>(
        this, &SablondanEkleDialog::chosen, templates, BusinessTypeService::current());
    if (!chosen || !chosen->id) {
        co_return;
    }
    if (co_await awaitWrite(
            self, ProjeSablonOperations::applyToProject(*chosen->id, m_project.id.value_or(0)))) {
        load();
    }
}

QCoro::Task<> ProjectScreen::sablonOlarakKaydet()
{
    const QPointer<QWidget> self(this);
    if (m_data.butceKalemleri.isEmpty() && m_data.pozKalemleri.isEmpty()) {
        SnackBar::show(this, QStringLiteral("Önce en az bir malzeme ya da poz kalemi ekleyin."));
        co_return;
    }
    const auto typed = askDialog<ProjeSablonDialog>(
        this,
        [](const ProjeSablonDialog& dialog) { return std::pair(dialog.name(), dialog.sector()); },
        QStringLiteral("Şablon Olarak Kaydet"), m_project.name,
        BusinessTypeService::current().value_or(BusinessType::insaat));
    if (!typed || typed->first.isEmpty()) {
        co_return;
    }
    const auto& [name, sector] = *typed;
    try {
        co_await ProjeSablonOperations::saveProjectAsSablon(name, sector, m_data.butceKalemleri,
                                                            m_data.pozKalemleri);
    } catch (...) {
        reportFailure(self, std::current_exception());
        co_return;
    }
    if (isStillShown(self)) {
        SnackBar::show(this,
                       QLatin1Char('"') + name + QStringLiteral("\" şablon olarak kaydedildi."));
    }
}
